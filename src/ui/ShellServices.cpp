#include "ui/ShellServices.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "core/messages/Dialogs.h"
#include "ui/QtText.h"

namespace ionaras::ui {

namespace {
ShellServices g_system;
ShellServices* g_shell = &g_system;
}  // namespace

bool ShellServices::openFile(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
bool ShellServices::openUrl(const QString& url) { return QDesktopServices::openUrl(QUrl(url)); }

ShellServices& shell() { return *g_shell; }
void setShell(ShellServices* services) { g_shell = services ? services : &g_system; }

bool blocnote(const QString& dir, const QString& file) {
  QFileInfo info(QDir(dir), file);
  const QString path = info.absoluteFilePath();
  if (shell().openFile(path)) return true;
  dialogs().inform(u8(msg(1240) + "\n" + QDir::toNativeSeparators(path)));
  return false;
}

}  // namespace ionaras::ui
