#include "ui/Captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QWidget>

#include "ui/QtText.h"

namespace ionaras::ui {

QObject* trouver_controle(QObject* root, const char* name) {
  if (root->objectName() == QLatin1String(name)) return root;
  // Only the window's own controls: not those of windows it is the parent of.
  auto* rootWidget = qobject_cast<QWidget*>(root);
  for (QObject* o : root->findChildren<QObject*>(QLatin1String(name))) {
    // Actions and menus (a menu is a window of its own): the widget that owns them.
    QObject* owner = o;
    while (owner && (!owner->isWidgetType() || qobject_cast<QMenu*>(owner))) owner = owner->parent();
    auto* w = qobject_cast<QWidget*>(owner);
    if (!rootWidget || !w || w->window() == rootWidget->window()) return o;
  }
  return nullptr;
}

void appliquer_legendes(QObject* root, const std::vector<Legende>& table) {
  for (const Legende& l : table) {
    QObject* o = trouver_controle(root, l.objet);
    if (!o) continue;
    const QString text = l.texte ? msg(l.texte) : QString();
    if (auto* menu = qobject_cast<QMenu*>(o)) {
      menu->setTitle(text);
    } else if (auto* action = qobject_cast<QAction*>(o)) {
      if (l.texte) action->setText(text);
      if (l.infobulle) action->setToolTip(msg(l.infobulle));
    } else if (auto* button = qobject_cast<QAbstractButton*>(o)) {
      if (l.texte) button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(o)) {
      if (l.texte) label->setText(text);
    }
    if (auto* w = qobject_cast<QWidget*>(o)) {
      if (l.infobulle) w->setToolTip(msg(l.infobulle));
      if (l.aide[0] || l.aide[1] || l.aide[2]) {
        QStringList lines;
        for (int n : l.aide) lines << (n ? msg(n) : QString());
        w->setProperty("aide", lines);
      }
    }
  }
}

// Message numbers of the main window's controls that are no commands: the menus, the
// decimal separator entries, the working panel. The commands take theirs from the
// command table (core/editing/Commandes.h).
const std::vector<Legende>& legendesFenetrePrincipale() {
  static const std::vector<Legende> t = {
      // Menus
      {"menuFichier", 1202, {}},
      {"menuAffichage", 1203, {}},
      {"menuEdition", 1204, {}},
      {"menuDiagrammes", 1205, {}},
      {"menuConstantes", 1206, {}},
      {"menuAPropos", 1207, {}},
      {"menuLangue", 1208, {}},
      {"menuOptions", 1209, {}},
      {"menuQuitter", 1210, {}},
      {"menuManuels", 1211, {}},
      {"menuRouvrir", 1212, {}},
      {"menuSeparateurDecimal", 1241, {}},
      {"actionSeparateurSysteme", 1242, {}},
      {"actionSeparateurPoint", 1243, {}},
      {"actionSeparateurVirgule", 1244, {}},
      {"actionAnnulerSaisie", 1303, {}},
      // Labels and the working panel
      {"labelTitre", 1301, {1304, 0, 0}},
      {"editTitre", 0, {1304, 0, 0}},
      {"buttonEsc", 1232, {}},
  };
  return t;
}

}  // namespace ionaras::ui
