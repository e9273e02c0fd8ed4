// The constants window ("Constantes et équations"): the species grid the engine takes
// its molar masses, charges, conductivities, ion sizes and b coefficients from, the
// equilibrium-constant table with log K at the window's temperature, the text of the
// calculation methods, and the reference documents. Created once at start-up, shown
// modally by the main window's "Constantes" command.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "core/table/Grid.h"
#include "ui/Captions.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace ionaras::ui {

class GridModel;
class MainWindow;

class ConstantsWindow : public QDialog {
  Q_OBJECT
 public:
  /// Builds the window. With `chargerMaintenant`, also fills the two tables
  /// (`charger`); the program does it after the language is loaded, so that the
  /// notices of a damaged database are readable.
  explicit ConstantsWindow(QWidget* parent = nullptr, bool chargerMaintenant = true);
  ~ConstantsWindow() override;

  /// Fills the species grid with the default species and copies it into the engine's
  /// records, then the constant table (saved table, else database, else built-in
  /// rows) and log K at the window's temperature.
  void charger();
  /// Shows the window, modal ("Constantes" of the main window).
  void afficher();
  /// Captions, hints and help lines from the language file.
  void appliquerLegendes();

  // --- temperature ---------------------------------------------------------------
  QString temperature() const;
  /// The recalculation of the main window copies its temperature here first.
  void prendreTemperature(const QString& text);
  /// "--> Calcul": log K and K of every row at the box's temperature.
  void calculer();

  // --- commands --------------------------------------------------------------------
  /// "suivant" / "précédent": the next (previous) row holding the search text; false
  /// when there is none (the current row stays).
  bool chercher(bool suivant);
  /// Makes a row of the constant table current (column "équilibre").
  void allerLigne(int gridRow);
  /// "presse-papier": asks, then copies the header and the selected rows and columns
  /// of the grid shown (the periodic table when shown, else the constant table).
  void copier();
  /// "Enregistrer": asks, then writes "wateq4f_comma.dat".
  bool enregistrer();
  /// "Tableau périodique (masse...)" / "Constantes WATEQ".
  void afficherTableauPeriodique(bool on);
  /// "Constantes physiques": shows or hides the picture "Cst.jpg".
  void basculerImage();
  /// The species grid taken into the engine's records; with `avertir`, the notice.
  void prendreEnCompteEspeces(bool avertir);

  // --- hooks, set by the program ---------------------------------------------------
  /// "Quitter": the quit procedure of the main window; true when the program ends.
  std::function<bool()> quitter;
  /// Enter in the temperature box copies its text into the main window's Tc field.
  std::function<void(const QString&)> temperatureVersPrincipale;
  /// Opens one of the user's workbooks by its name without extension; by default
  /// the first of name.xls, .xlsx, .ods found beside the program, else it tells
  /// "<path> introuvable".
  std::function<bool(std::string_view nom)> ouvrirClasseur;

  // --- state (for the program and the tests) ---------------------------------------
  QTableView* vueConstantes() const { return constantsView_; }
  QTableView* vueEspeces() const { return speciesView_; }
  QTableView* vueAtomes() const { return atomsView_; }
  GridModel* modeleConstantes() const { return constantsModel_; }
  GridModel* modeleEspeces() const { return speciesModel_; }
  Grid& grilleEspeces() { return especes_; }
  bool modifiable() const;
  bool tableauPeriodiqueAffiche() const;
  bool imageAffichee() const;
  std::array<QString, 3> lignesAide() const;

  /// The caption table of the window (object name -> messages).
  static const std::vector<Legende>& legendes();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void construire();
  void aide(const QString& l1, const QString& l2, const QString& l3);
  void afficherNombreLignes();
  void afficherPlafonnes(const std::vector<int>& rows);
  void afficherSeparateur();
  void rafraichirConstantes();
  void largeursColonnes();
  void quitterEspeces(QWidget* old, QWidget* now);
  bool toucheFenetre(QObject* watched, QKeyEvent* key);
  int ligneCourante() const;
  double temperatureLue() const;  // the box's value; 25 when unreadable

  Grid especes_;
  Grid especesAppliquees_;  // the grid as last taken into the engine's records
  bool especesModifiees_ = false;
  Grid atomes_;
  int nombreLignes_ = 0;
  int pageAvantImage_ = 0;

  GridModel* constantsModel_ = nullptr;
  GridModel* speciesModel_ = nullptr;
  GridModel* atomsModel_ = nullptr;
  QTableView* constantsView_ = nullptr;
  QTableView* speciesView_ = nullptr;
  QTableView* atomsView_ = nullptr;
  QLabel* pictureLabel_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QLineEdit* temperatureBox_ = nullptr;
  QLineEdit* searchBox_ = nullptr;
  QCheckBox* editableBox_ = nullptr;
  QLabel* fileLabel_ = nullptr;
  QLabel* countLabel_ = nullptr;
  QLabel* separatorLabel_ = nullptr;
  QLabel* cappedLabel_ = nullptr;
  QPlainTextEdit* methodsText_ = nullptr;
  std::array<QLabel*, 3> helpLabels_{};
};

/// Connects the window to the main window: its "Constantes" command opens it, its
/// language change re-captions it, "Quitter" runs its quit procedure, and the
/// temperatures are copied both ways ("Recalculer" and Enter in Tc copy Tc here first;
/// Enter in the window's temperature box copies it into Tc).
void brancherFenetreConstantes(MainWindow& main, ConstantsWindow& window);

/// Opens a reference document of the program folder (or of the shipped files) with
/// the program the system associates with it: a text file for editing, a PDF or a
/// picture for reading. A missing file is told as "<" + path + "> introuvable";
/// a file no program could open, with message 1240. Used for the documents of the
/// constants window and the user manuals of the main window's "Manuels" menu.
bool ouvrir_document_reference(std::string_view nom);

/// The user's workbook `nom` (no extension): the first of nom.xls, nom.xlsx, nom.ods
/// beside the program or among the shipped files, opened with the spreadsheet
/// program; "<" + path + ".xls> introuvable" when there is none.
bool ouvrir_classeur_utilisateur(std::string_view nom);

}  // namespace ionaras::ui
