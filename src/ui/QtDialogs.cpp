#include "ui/QtDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "core/messages/MessageTable.h"
#include "ui/MessageDialog.h"
#include "ui/QtText.h"

namespace ionaras::ui {

QtDialogs::QtDialogs(QWidget* parent, MessageDialog* messageDialog) : parent_(parent), dialog_(messageDialog) {}

char QtDialogs::ask(const Question& question) {
  dialog_->prepare(question);
  QApplication::restoreOverrideCursor();
  return MessageDialog::answerLetter(dialog_->exec());
}

void QtDialogs::inform(std::string_view text) {
  QMessageBox box(QMessageBox::Information, QStringLiteral("Ionaras"), qs(text), QMessageBox::Ok, parent_);
  box.exec();
}

bool QtDialogs::confirm(std::string_view text) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Ionaras"), qs(text), QMessageBox::Yes | QMessageBox::No,
                  parent_);
  box.button(QMessageBox::Yes)->setText(msg(286));
  box.button(QMessageBox::No)->setText(msg(287));
  return box.exec() == QMessageBox::Yes;
}

void QtDialogs::processEvents() { QApplication::processEvents(QEventLoop::AllEvents, 30); }

void QtDialogs::progress(std::string_view text) {
  if (onProgress) onProgress(std::string(text));
}

}  // namespace ionaras::ui
