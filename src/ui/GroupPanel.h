// The group panel of the main window: the group table (30 legends with their fill and
// border colours; its current row is the current group), the legend commands, the
// grouping panel "Grouper les échantillons", the clipboard exchange of the legends and
// the groups from the R clusters. The rules are the core's (core/groups); legends
// reach the diagram windows' symbol grid as soon as they are committed.
#pragma once

#include <QObject>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QWidget;

namespace ionaras {
struct EffetGroupes;
}

namespace ionaras::ui {

class CommittingTableView;
class GridModel;
class MainWindow;

class GroupPanel : public QObject {
  Q_OBJECT
 public:
  GroupPanel(MainWindow& main, QWidget* area);

  /// The current group: the current row of the group table (1..30).
  int groupeCourant() const { return groupeCourant_; }
  void setGroupeCourant(int g);
  /// After the legends or the colours changed.
  void recharger();
  /// Commits the legend being edited (the window lost the focus, the bare window was
  /// clicked).
  void commitEdit();
  void legendes();
  void setHauteurLignes(int pixels);

  // --- commands ----------------------------------------------------------------------
  void nomsVersLegendes();
  void echantillonsVersLegendes();
  void groupesCycliques();
  void basculerPanneauGrouper();
  void traiter();
  void annulerAffectation();
  void desaffecterTout();
  void coller();
  void copier();
  void trier();
  void effacer();
  void clusters();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void appliquer(const EffetGroupes& e);
  /// The "Groupe" cells changed: the analysis table repaints.
  void groupesModifies();
  void afficherGroupeCourant();

  MainWindow& main_;
  GridModel* model_ = nullptr;
  CommittingTableView* table_ = nullptr;
  QLabel* courant_ = nullptr;
  QLabel* compte_ = nullptr;
  int groupeCourant_ = 1;
  QGroupBox* grouper_ = nullptr;
  QButtonGroup* source_ = nullptr;
  QButtonGroup* cible_ = nullptr;
  QButtonGroup* comparaison_ = nullptr;
  QCheckBox* majuscules_ = nullptr;
};

}  // namespace ionaras::ui
