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

// Message numbers of the main window's controls.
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
      // "Fichier"
      {"actionOuvrirComplet", 1220, {}},
      {"actionOuvrirDonnees", 1221, {}},
      {"actionEnregistrer", 1222, {}},
      {"actionQuitterFichier", 1223, {}},
      {"actionQuitter", 1223, {}},
      {"actionAPropos", 1236, {}},
      {"actionConstantes", 1259, {}},
      // "Langue"
      {"actionFrancais", 1213, {}},
      {"actionAnglais", 1214, {}},
      {"actionAllemand", 1215, {}},
      {"actionPortugais", 1216, {}},
      {"actionAutres", 1217, {}},
      {"actionAvecNumero", 1218, {}},
      {"actionEditerLangue", 1219, {}},
      // "Options"
      {"actionQuitterSansConfirmation", 1228, {}},
      {"actionAideFlottante", 1229, {}},
      {"actionFeuille1Only", 1255, {}},
      {"actionNePasViderGroupe", 1256, {}},
      {"actionFacteurConcentration", 1257, {}},
      {"actionTdsSansSiO2", 1258, {}},
      {"actionSeparateurSysteme", 1242, {}},
      {"actionSeparateurPoint", 1243, {}},
      {"actionSeparateurVirgule", 1244, {}},
      {"actionEditerParametres", 1231, {}},
      // Buttons and labels
      {"buttonLireFichier", 1224, {1247, 0, 0}},
      {"buttonLireDonnees", 1225, {1248, 0, 0}},
      {"buttonEnregistrer", 1226, {1249, 0, 0}},
      {"buttonQuitter", 1227, {1251, 0, 0}},
      {"checkAideFlottante", 1230, {1252, 0, 0}},
      {"buttonEsc", 1232, {}},
      {"pathLabel", 0, {0, 0, 773}},
      {"groupTable", 0, {239, 240, 0}},
  };
  return t;
}

}  // namespace ionaras::ui
