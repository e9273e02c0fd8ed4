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

/// Whether a command's control is wired: from `ecouter()` on, the first connection to
/// one of its command signals (clicked, toggled, pressed, released, triggered) wires it
/// (the connections that menus, button and action groups make before are not counted).
class SuiviBranchement {
 public:
  bool branche() const { return branche_; }
  void ecouter() { ecoute_ = true; }
  /// Called when the control becomes wired.
  std::function<void()> quandBranche;

 protected:
  /// From the control's connectNotify.
  void signalConnecte(const QMetaMethod& signal);

 private:
  bool ecoute_ = false;
  bool branche_ = false;
};

class CommandButton : public QPushButton, public SuiviBranchement {
  Q_OBJECT
 public:
  using QPushButton::QPushButton;

 protected:
  void connectNotify(const QMetaMethod& signal) override {
    QPushButton::connectNotify(signal);
    signalConnecte(signal);
  }
};

class CommandAction : public QAction, public SuiviBranchement {
  Q_OBJECT
 public:
  using QAction::QAction;

 protected:
  void connectNotify(const QMetaMethod& signal) override {
    QAction::connectNotify(signal);
    signalConnecte(signal);
  }
};

}  // namespace ionaras::ui
