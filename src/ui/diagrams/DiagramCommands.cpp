#include "ui/diagrams/DiagramCommands.h"

#include <QAbstractButton>
#include <QAction>
#include <QItemSelectionModel>
#include <QPointer>

#include "ui/AnalysisTableView.h"
#include "ui/MainWindow.h"
#include "ui/Program.h"
#include "ui/diagrams/DiagramContext.h"
#include "ui/diagrams/DiagramServices.h"
#include "ui/diagrams/GroupChoiceWindow.h"
#include "ui/diagrams/ImageExportDialog.h"
#include "ui/diagrams/PiperWindow.h"

namespace ionaras::ui {

namespace {

/// Chains a hook after the one already set (another part of the program may use it).
template <class... A>
void chainer(std::function<void(A...)>& hook, std::function<void(A...)> ajout) {
  auto avant = hook;
  hook = [avant, ajout](A... a) {
    if (avant) avant(a...);
    ajout(a...);
  };
}

}  // namespace

Diagrammes* brancherDiagrammes(MainWindow& main) {
  auto* d = new Diagrammes(main);
  // The windows in their order of creation.
  d->piper = new PiperWindow(*d);
  d->exportImage = new ImageExportDialog(*d);
  d->choixGroupe = new GroupChoiceWindow(*d);
  PiperWindow* piper = d->piper;

  // The hooks outlive the context when it is deleted first: they check it is there.
  QPointer<Diagrammes> p(d);
  // Legends left in the main window's group table go to the symbol grid.
  chainer(main.propagerGroupesVersDiagrammes, std::function<void()>([p] {
            if (p) p->groupesVersSymboles();
          }));
  // After a file is opened or saved: the captions, and the diagram state read with it.
  chainer(main.titresDiagrammes, std::function<void(const std::string&)>([p](const std::string& path) {
            if (!p) return;
            p->piper->chargerEtat();
            p->piper->titreFenetre(path);
            p->redessinerVisibles();
          }));
  // Every recalculation follows a read or an edit: the windows show the new values.
  chainer(main.apresRecalcul, std::function<void(const ResultatRecalcul&)>([p](const ResultatRecalcul&) {
            if (!p) return;
            p->piper->chargerEtat();
            p->redessinerVisibles();
          }));
  chainer(main.avantFin, std::function<void()>([p] {
            if (!p) return;
            for (DiagramWindow* f : p->fenetres) f->hide();
            if (p->choixGroupe) p->choixGroupe->hide();
          }));
  main.ajouterLegendes([p] {
    if (!p) return;
    for (DiagramWindow* f : p->fenetres) f->appliquerLegendes();
    p->exportImage->appliquerLegendes();
    p->choixGroupe->appliquerLegendes();
  });
  // The current sample of the table is highlighted on the Piper diagram.
  if (main.tableView() && main.tableView()->selectionModel())
    QObject::connect(main.tableView()->selectionModel(), &QItemSelectionModel::currentRowChanged, piper,
                     [piper](const QModelIndex& cur) {
                       if (cur.isValid() && piper->isVisible()) piper->surligner(cur.row() + 1);
                     });
  // The commands, when the main window has them.
  for (auto [nom, ternaire] : {std::pair{"buttonPiper", false}, std::pair{"buttonTernaires", true}})
    if (auto* b = main.findChild<QAbstractButton*>(QLatin1String(nom)))
      QObject::connect(b, &QAbstractButton::clicked, d, [d, ternaire = ternaire] { ouvrirPiper(*d, ternaire); });
  for (auto [nom, ternaire] : {std::pair{"actionPiper", false}, std::pair{"actionTernaires", true}})
    if (auto* a = main.findChild<QAction*>(QLatin1String(nom)))
      QObject::connect(a, &QAction::triggered, d, [d, ternaire = ternaire] { ouvrirPiper(*d, ternaire); });
  // Without a printer the print buttons are hidden.
  const bool imprimante = !diagramServices().imprimantes().isEmpty();
  for (DiagramWindow* f : d->fenetres) f->montrerImpression(imprimante);
  // The captions of windows created after the language was applied.
  for (DiagramWindow* f : d->fenetres) f->appliquerLegendes();
  d->exportImage->appliquerLegendes();
  d->choixGroupe->appliquerLegendes();
  piper->chargerEtat();
  return d;
}

Diagrammes& brancherDiagrammes(MainWindow& main, Windows& w) {
  Diagrammes* d = brancherDiagrammes(main);
  w.diagrammes = d;
  w.piper = d->piper;
  w.exportImage = d->exportImage;
  w.choixGroupe = d->choixGroupe;
  return *d;
}

void ouvrirPiper(Diagrammes& d, bool ternaire) {
  MainWindow& m = d.principale();
  // The main window waits while the diagram is shown; the table is saved first.
  m.setEnabled(false);
  if (m.sauvegardeAutoAvantGraphe) m.sauvegardeAutoAvantGraphe();
  taille_dessin().rendreCarre();
  d.piper->ouvrir(ternaire);
}

}  // namespace ionaras::ui
