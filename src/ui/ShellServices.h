// Opening files and links with the programs of the system (a text editor for text
// files, the PDF reader, the mail client, the web browser). Behind an interface so
// that tests record what would have been opened.
#pragma once

#include <QString>
#include <QStringList>

namespace ionaras::ui {

class ShellServices {
 public:
  virtual ~ShellServices() = default;
  /// Opens a local file with the program the system associates with it. False when no
  /// program could be started.
  virtual bool openFile(const QString& path);
  /// Opens a link (mailto:, https:).
  virtual bool openUrl(const QString& url);
};

/// Records the requests instead of opening anything.
class RecordingShellServices : public ShellServices {
 public:
  bool openFile(const QString& path) override {
    opened << path;
    return result;
  }
  bool openUrl(const QString& url) override {
    opened << url;
    return result;
  }
  QStringList opened;
  bool result = true;
};

/// The process-wide services (the system's by default).
ShellServices& shell();
void setShell(ShellServices* services);

/// Opens a text file for editing (`dir` is the working folder); tells the user when
/// no program could be started.
bool blocnote(const QString& dir, const QString& file);

}  // namespace ionaras::ui
