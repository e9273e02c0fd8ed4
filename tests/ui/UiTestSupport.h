// Helpers of the window tests: a temporary program directory with the shipped data
// behind it, and scripted dialogs installed for the test's lifetime.
#pragma once

#include <QPoint>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/ProgramPaths.h"
#include "core/messages/Dialogs.h"

namespace ionaras {
class AnalysisTable;
enum class CommandeId;
}  // namespace ionaras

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

/// A shown, active main window (1400 x 900) on its own program directory, whose table
/// holds one sample per name (numbered, "Nom" filled), and the ways the window tests
/// reach its table, its commands and the notices it gave.
class TableWindow {
 public:
  explicit TableWindow(const std::vector<std::string>& names, bool minimumStored = false);
  /// The names "E1".."En".
  static std::vector<std::string> names(int n);

  AnalysisTable& table();
  int col(std::string_view header);
  std::string cell(std::string_view header, int row);
  void set(std::string_view header, int row, std::string value);
  /// The cells of a column, samples 1..n.
  std::vector<std::string> column(std::string_view header);
  /// The centre of a cell of the analysis table (scrolled into view), in its viewport.
  QPoint centre(int column, int row);
  /// Clicks a command's button or triggers its menu entry.
  void click(CommandeId id);
  /// The text of the last notice, and the last question asked.
  std::string lastNotice() const;
  const ScriptedDialogs::Entry* lastAsk() const;

  UiHome home;
  std::unique_ptr<ui::MainWindow> w;
};

}  // namespace ionaras::test
