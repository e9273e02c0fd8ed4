// Helpers of the window tests: a temporary program directory with the shipped data
// behind it, and scripted dialogs installed for the test's lifetime.
#pragma once

#include <QTemporaryDir>
#include <filesystem>
#include <memory>

#include "core/files/ProgramPaths.h"
#include "core/messages/Dialogs.h"

namespace ionaras::ui {
class MainWindow;
}

namespace ionaras::test {

class UiHome {
 public:
  UiHome();
  ~UiHome();
  std::filesystem::path dir() const;
  std::filesystem::path file(const char* name) const { return dir() / name; }
  /// A main window on this program directory (with the given command-line words).
  std::unique_ptr<ui::MainWindow> mainWindow(std::vector<std::string> arguments = {});

  ScriptedDialogs dialogs;

 private:
  QTemporaryDir tmp_;
  ProgramPaths saved_;
  ScopedDialogs scope_{dialogs};
};

std::string readAll(const std::filesystem::path& p);

}  // namespace ionaras::test
