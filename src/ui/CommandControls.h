// The controls of the main window's commands: a button and a menu entry that know
// whether something is connected to them. A command whose window or exchange is not
// built yet has nothing connected and shows disabled with a hint; a module that
// connects to the control's signal (clicked, toggled, triggered) makes it available at
// once, wherever the connection is made.
#pragma once

#include <QAction>
#include <QColor>
#include <QPushButton>
#include <QString>
#include <functional>

namespace ionaras::ui {

/// The look of a command button of the given colour (pressed or checked: darker).
QString styleBouton(const QColor& colour);
/// The look of a button without a colour family of its own.
QString styleBoutonDefaut();
/// The cell-editing captions ("Valeur courante"...): white on RGB (21, 95, 185).
QString styleLegendeEdition();

class CommandButton : public QPushButton {
  Q_OBJECT
 public:
  using QPushButton::QPushButton;
  /// True once something connected to the button after `ecouter()`.
  bool branche() const { return branche_; }
  /// From now on, a connection to clicked/toggled/pressed/released wires the command
  /// (the connections made by button groups before are not counted).
  void ecouter() { ecoute_ = true; }
  /// Called when the button becomes wired.
  std::function<void()> quandBranche;

 protected:
  void connectNotify(const QMetaMethod& signal) override;

 private:
  bool ecoute_ = false;
  bool branche_ = false;
};

class CommandAction : public QAction {
  Q_OBJECT
 public:
  using QAction::QAction;
  bool branche() const { return branche_; }
  /// From now on, a connection to triggered/toggled wires the command (the menu and
  /// the action group connect to it before and are not counted).
  void ecouter() { ecoute_ = true; }
  std::function<void()> quandBranche;

 protected:
  void connectNotify(const QMetaMethod& signal) override;

 private:
  bool ecoute_ = false;
  bool branche_ = false;
};

}  // namespace ionaras::ui
