#include "UiTestSupport.h"

#include <fstream>

#include "ui/MainWindow.h"

namespace ionaras::test {

UiHome::UiHome() : saved_(programPaths()) {
  ProgramPaths p;
  p.programDir = tmp_.path().toStdString();
  p.dataDirs = {IONARAS_SHIPPED_DATA};
  setProgramPaths(p);
}

UiHome::~UiHome() { setProgramPaths(saved_); }

std::filesystem::path UiHome::dir() const { return tmp_.path().toStdString(); }

std::unique_ptr<ui::MainWindow> UiHome::mainWindow(std::vector<std::string> arguments) {
  ui::MainWindowContext ctx;
  ctx.programDir = dir();
  ctx.parameterFile = fichier_parametres();
  ctx.recentFile = fichier_programme("~ionaras.~rvr");
  ctx.arguments = std::move(arguments);
  auto w = std::make_unique<ui::MainWindow>(ctx);
  w->appliquer_langue();
  return w;
}

std::string readAll(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

}  // namespace ionaras::test
