#include "core/files/ProgramPaths.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "core/files/TextFile.h"

namespace ionaras {

namespace {
ProgramPaths g_paths = [] {
  ProgramPaths p;
  std::error_code ec;
  p.programDir = std::filesystem::current_path(ec);
  p.tempDir = std::filesystem::temp_directory_path(ec);
  if (ec) p.tempDir = p.programDir;
  return p;
}();
}  // namespace

const ProgramPaths& programPaths() { return g_paths; }

void setProgramPaths(ProgramPaths paths) {
  if (paths.tempDir.empty()) {
    std::error_code ec;
    paths.tempDir = std::filesystem::temp_directory_path(ec);
    if (ec || paths.tempDir.empty()) paths.tempDir = paths.programDir;
  }
  g_paths = std::move(paths);
}

std::filesystem::path fichier_programme(std::string_view name) { return g_paths.programDir / pathFromUtf8(name); }

std::optional<std::filesystem::path> trouver_fichier(std::string_view name) {
  std::error_code ec;
  auto local = fichier_programme(name);
  if (std::filesystem::is_regular_file(local, ec)) return local;
  for (const auto& dir : g_paths.dataDirs) {
    auto p = dir / pathFromUtf8(name);
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

std::filesystem::path fichier_parametres() { return fichier_programme("~ionaras.~prm"); }

bool dossier_inscriptible(const std::filesystem::path& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return false;
  auto probe = dir / ".ionaras-write-test";
  {
    std::ofstream f(probe, std::ios::binary);
    if (!f) return false;
    f << 'x';
    if (!f) return false;
  }
  std::filesystem::remove(probe, ec);
  return true;
}

std::filesystem::path choisir_repertoire_programme(const std::filesystem::path& explicitDir,
                                                   const std::filesystem::path& exeDir,
                                                   const std::filesystem::path& userDataDir) {
  std::error_code ec;
  std::filesystem::path dir = explicitDir;
  if (dir.empty()) {
    if (const char* env = std::getenv("IONARAS_HOME"); env && *env) dir = pathFromUtf8(env);
  }
  if (dir.empty()) dir = dossier_inscriptible(exeDir) ? exeDir : userDataDir;
  std::filesystem::create_directories(dir, ec);
  return std::filesystem::absolute(dir, ec);
}

std::vector<std::filesystem::path> dossiers_donnees(const std::filesystem::path& exeDir) {
  return {exeDir / "data", exeDir / ".." / "share" / "ionaras"};
}

}  // namespace ionaras
