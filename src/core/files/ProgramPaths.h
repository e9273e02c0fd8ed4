// Where the program's files are.
//
// The program directory holds the files that lie beside the program: the parameter
// file, the recent-files list, the autosave file, the language overlays the user
// adds, the correspondence lists... The shipped data folders hold what the program
// ships (language files, databases, models, examples); a file is looked up in the
// program directory first, then in each shipped data folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ionaras {

struct ProgramPaths {
  std::filesystem::path programDir;
  std::vector<std::filesystem::path> dataDirs;
  std::filesystem::path tempDir;  // the system's temporary folder (program dir if none)
};

const ProgramPaths& programPaths();
void setProgramPaths(ProgramPaths paths);

/// A file of the program directory (it may not exist).
std::filesystem::path fichier_programme(std::string_view name);

/// A shipped file: the program directory's copy when there is one, else the first
/// shipped data folder that holds it.
std::optional<std::filesystem::path> trouver_fichier(std::string_view name);

/// "~ionaras.~prm" in the program directory.
std::filesystem::path fichier_parametres();

/// Chooses the program directory: `explicitDir` (--home) when given, else the
/// environment variable IONARAS_HOME, else the executable's folder when it is
/// writable, else `userDataDir`. The folder is created when missing.
std::filesystem::path choisir_repertoire_programme(const std::filesystem::path& explicitDir,
                                                   const std::filesystem::path& exeDir,
                                                   const std::filesystem::path& userDataDir);

/// The shipped data folders for an executable in `exeDir`: "data" beside it (build
/// tree), then "../share/ionaras" (installed).
std::vector<std::filesystem::path> dossiers_donnees(const std::filesystem::path& exeDir);

/// True when a file can be created in `dir`.
bool dossier_inscriptible(const std::filesystem::path& dir);

}  // namespace ionaras
