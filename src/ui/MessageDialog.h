// The message dialog window through which questions reach the user: borderless, with
// rounded corners, a gradient, a title, a message, a picture (shown with the quit
// question), a hidden "modulo" field used by a group command, and the buttons Oui,
// Non, Annuler and OK chosen per question by a button set ("O", "N", "E", "K").
#pragma once

#include <QDialog>
#include <QPoint>

#include "core/messages/Dialogs.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ionaras::ui {

class MessageDialog : public QDialog {
  Q_OBJECT
 public:
  enum Answer { Yes = 10, No, Cancel, Ok };

  explicit MessageDialog(QWidget* parent = nullptr);

  /// Fills the window for a question; call before exec() or show().
  void prepare(const Question& question);
  /// 'O' for Oui, 'N' for Non, 'E' for anything else.
  static char answerLetter(int result);

  /// The "modulo" field (group commands): shown with a caption and an initial text.
  void showModulo(const QString& caption, const QString& text);
  void hideModulo();
  QString moduloText() const;

  /// Text shown beside the window while a question is asked (the clipboard legends).
  QLabel* titleLabel() const { return title_; }
  QLabel* messageLabel() const { return message_; }
  QLabel* pictureLabel() const { return picture_; }
  QPushButton* button(char letter) const;

  /// The confirming key of the quit word: the character just before its "&", or 0.
  static QChar confirmingKey(const QString& quitWord);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void layoutButtons();
  bool isQuitQuestion() const;

  QLabel* title_;
  QLabel* message_;
  QLabel* picture_;
  QLabel* moduloCaption_;
  QLineEdit* modulo_;
  QPushButton* yes_;
  QPushButton* no_;
  QPushButton* cancel_;
  QPushButton* ok_;
  QString buttons_;
  QPoint dragStart_;
};

}  // namespace ionaras::ui
