// The data-file commands of the main window: open (complete or data only), save,
// reopen a recent file, read the shown file again, the command-line file, the
// autosave cycle, and the unit question of text files.
#pragma once

#include <QString>

class QWidget;

namespace ionaras::ui {

class MainWindow;

/// The file dialogs, behind an interface so that tests answer them.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  /// An existing file to open, or "" when cancelled. `filter` in Qt's form.
  virtual QString open(QWidget* parent, const QString& title, const QString& dir, const QString& filter);
  /// A file name to save to, or "" when cancelled.
  virtual QString save(QWidget* parent, const QString& title, const QString& dir, const QString& proposed,
                       const QString& filter);
  /// The unit of the ion columns of a text file without a usable "#unit=" line:
  /// 0 mg/L, 1 meq/L, 2 mmol/L, -1 cancelled.
  virtual int unit(QWidget* parent, const QString& file);
};

FileDialogs& fileDialogs();
void setFileDialogs(FileDialogs* dialogs);

/// A filter written as "label|patterns|label|patterns" to Qt's "label (patterns);;...".
QString filtreQt(const QString& delphiFilter);

/// Connects the file commands of `main` to the readers and writers.
void brancherCommandesFichiers(MainWindow& main);

}  // namespace ionaras::ui
