// Editing the analysis table in the main window: the two editing modes and their
// fields ("Valeur courante", "Nouvelle valeur", "="), typing into cells, Delete, the
// fill-down key F9, inserting and deleting samples, the four sorts, the column
// navigation, the search in "Nom"/"Libellé", the conductivity copy panel, the
// interpolation workbook, the list of reserved words, the painting of the cells, the
// mouse wheel, and the undo of cell edits (Ctrl+Z). The mouse on the cells (the
// selection columns, the "Groupe" cells, the header, the per-column help) is handled
// here too. Every rule is the core's (core/editing, core/groups); this class wires
// them to the widgets.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

#include "core/editing/EditionCellules.h"
#include "core/editing/HistoriqueSaisies.h"
#include "core/editing/Lignes.h"
#include "core/editing/Navigation.h"
#include "core/editing/PeintureCellules.h"
#include "core/editing/Tri.h"

class QButtonGroup;
class QKeyEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QModelIndex;
class QRadioButton;
class QTableView;
class QWidget;

namespace ionaras::ui {

class AnalysisTableModel;
class AnalysisTableView;
class MainWindow;

class EditingControls : public QObject {
  Q_OBJECT
 public:
  /// Builds the editing and navigation controls into `area` and takes over the
  /// behaviour of the main window's analysis table.
  EditingControls(MainWindow& main, QWidget* area);

  // --- modes and position ---------------------------------------------------------
  ModeEdition mode() const { return mode_; }
  /// "Modification par cellule" / "Saisie globale".
  void setMode(ModeEdition mode);
  /// The current sample row (1..) and column of the table.
  int ligneCourante() const { return ligne_; }
  int colonneCourante() const { return colonne_; }
  /// Makes (col, row) the current cell (table coordinates).
  void setCourante(int col, int row);
  /// The first column shown right of the fixed ones.
  int colonneGauche() const;

  // --- commands ------------------------------------------------------------------
  /// Enter in "Nouvelle valeur": the text goes into the current cell.
  void validerNouvelleValeur();
  void inserer();
  void supprimer(SensSuppression sens);
  /// Delete, "Effacer" and the menu entry: the selected cells are emptied.
  void effacer();
  /// F9: the current cell is copied into every row below.
  void recopier();
  void trier(ModeTri mode);
  void naviguer(NavigationColonne nav);
  void rechercher(bool suivant);
  void basculerCopieConductivite();
  void copierConductivite();
  void interpolation();
  /// "Colonnes supplémentaires": the reserved words to the clipboard and the editor,
  /// then the supplementary-column file in the editor.
  void motsReserves();
  /// Ctrl+Z: undoes the last cell edit; with nothing to undo, puts back the current
  /// cell's "Valeur courante" (as Esc does).
  void annuler();
  void viderHistorique() { historique_.vider(); }
  const HistoriqueSaisies& historique() const { return historique_; }

  /// Captions that are no commands (the copy choices, "=").
  void legendes();
  /// The fields' captions, the result field and the search caption hide in the
  /// minimum layout.
  void setMinimum(bool minimum);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class CellDelegate;
  void buildControls(QWidget* area);
  void buildCopyPanel();
  void brancherTable();
  void courantChange(const QModelIndex& current, const QModelIndex& previous);
  /// Typed into a cell's editor: through the core's entry rules, undoable.
  void saisir(int col, int row, const QString& text);
  /// Brings the current cell back into view when it scrolled out (before a key moves it).
  void ramenerCourante();
  bool remplacerSeparateurChamp(QEvent* event);
  bool toucheTable(QKeyEvent* e);
  bool relacheTable(QKeyEvent* e);
  void doubleClic(int col, int row);
  void clicDroit(int col, int row);
  void aideColonne(int col);
  void enteteDoubleClic(int col);
  /// Repaints rows first..last of the table (table rows), and the count label.
  void lignesModifiees(int first, int last);
  void commencer(int col0, int col1, int row0, int row1);
  void terminer();
  SelectionCellules selection() const;

  MainWindow& main_;
  AnalysisTableView* table_;
  AnalysisTableModel* model_;
  ModeEdition mode_ = ModeEdition::ParCellule;
  int ligne_ = 1, colonne_ = 2;
  PeintreTable peintre_;
  HistoriqueSaisies historique_;

  QRadioButton* parCellule_ = nullptr;
  QRadioButton* globale_ = nullptr;
  QLineEdit* valeurCourante_ = nullptr;
  QLineEdit* nouvelleValeur_ = nullptr;
  QLineEdit* resultat_ = nullptr;
  QLineEdit* recherche_ = nullptr;
  QFrame* copiePanel_ = nullptr;
  QButtonGroup* copieChoix_ = nullptr;
  QButtonGroup* copieCondition_ = nullptr;
  std::vector<QWidget*> cachesEnMinimum_;
};

}  // namespace ionaras::ui
