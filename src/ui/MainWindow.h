// The main window: the analysis table, the group table and every command of the
// program. It owns the document (there is no other copy of the data) and the settings
// it shows, and writes them back when the program ends.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <map>

#include "core/app/Document.h"
#include "core/files/RecentFiles.h"
#include "core/engine/Recalcul.h"
#include "core/files/Settings.h"

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QCheckBox;
class QTableView;

namespace ionaras::ui {

class AnalysisTableModel;
class EngineControls;
class CommittingTableView;
class AnalysisTableView;
class GridModel;
class MessageDialog;

/// What the main window needs from the program around it.
struct MainWindowContext {
  std::filesystem::path parameterFile;  // "~ionaras.~prm" of the program directory
  std::filesystem::path recentFile;     // "~ionaras.~rvr"
  std::filesystem::path programDir;
  std::vector<std::string> arguments;   // command line after the program's own options
};

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(MainWindowContext context, QWidget* parent = nullptr);
  ~MainWindow() override;

  // --- state -------------------------------------------------------------------
  Document& document() { return doc_; }
  Reglages& reglages() { return reglages_; }
  const RecentFiles& recentFiles() const { return recent_; }
  AnalysisTableModel* tableModel() const { return model_; }
  AnalysisTableView* tableView() const { return table_; }
  bool modifie() const { return doc_.modified; }
  void setModifie(bool on) { doc_.modified = on; }
  /// True once the quit procedure decided that the program ends.
  bool fin() const { return fin_; }
  /// The file named on the command line ("" when none, "z_exe.dia" for none at all).
  const std::string& nomLigneCommande() const { return nomLigneCommande_; }

  // --- start-up ------------------------------------------------------------------
  /// The last start-up step, once the window is shown: the command-line file, or else
  /// the offer to reload the autosave of a run that did not end normally.
  void Traite_parametre();

  // --- language ------------------------------------------------------------------
  /// Loads the chosen language file and assigns every caption of every window.
  void appliquer_langue();
  /// Windows created after the main window register what they need to re-caption.
  void ajouterLegendes(std::function<void()> apply) { otherCaptions_.push_back(std::move(apply)); }
  void choisirLangue(const std::string& file);

  // --- files ---------------------------------------------------------------------
  /// After a successful open or save: path label, caption, recent files, count label,
  /// folders, and the titles of the diagram windows.
  void finalise_lecture(const std::string& path);
  void af_nb_analyse();
  void memo3_stringgrid1(const QString& dir, const QString& name, bool show);
  void basculer_placard(bool show);
  /// Shows the path (shortened to the path-label width) and the window caption.
  void afficherChemin(const std::string& path);
  int largeurChemin() const { return largeurChemin_; }
  void init_menu_anc_fic_nom();
  /// Hooks for the data-file commands (open, save, reopen), wired by the file module.
  std::function<void(const std::string& path)> rouvrir;
  std::function<bool()> enregistrer;
  std::function<void()> sauvegardeAutoSortie;
  std::function<void()> sauvegardeAutoEntree;
  std::function<void()> sauvegardeAutoAvantGraphe;  // before a diagram or tool window opens
  std::function<void(const std::string& path)> ouvrirLigneCommande;
  std::function<void()> ouvrirComplet;   // "Lire un fichier de données"
  std::function<void()> ouvrirDonnees;   // "Lire uniquement les données"
  std::function<void()> relireChemin;    // click on the path label
  /// Titles of the diagram windows after a file is opened or saved.
  std::function<void(const std::string& path)> titresDiagrammes;
  /// Chooses an "Autres..." language file; returns its bare name or "".
  std::function<std::string()> languageOtherChooser;
  /// Called after the settings were re-read from the parameter file.
  std::function<void()> reglagesRelus;
  /// Called when the program is about to end (hide the other windows).
  std::function<void()> avantFin;
  std::function<void()> aPropos;
  std::function<void()> constantes;  // the constants and equations window, modal
  /// After each recalculation (the summary labels, the diagram windows).
  std::function<void(const ResultatRecalcul&)> apresRecalcul;

  // --- long operations -------------------------------------------------------------
  /// Shows the working panel (aqua, with its "ESC" button) during a long operation.
  void afficherTravail(bool on, const QString& text = {});
  void f_stop_svp();

  // --- quit ----------------------------------------------------------------------
  /// The quit procedure. Returns true when the program ends.
  bool sortie();

  // --- help ----------------------------------------------------------------------
  /// The three-line context help (help panel and, when on, the floating panel).
  void aide(const QString& l1, const QString& l2, const QString& l3);
  QFrame* aideFlottante() const { return floatingHelp_; }
  std::array<QString, 3> lignesAide() const;

  /// Re-reads the settings the user may have edited in the parameter file.
  void lire_variable_fichier_parametre();

  /// The table changed in bulk: refresh the view and the count.
  void tableauModifie();
  /// Rows read so far while a file is read (the count label, every 10 rows).
  void afficherCompteLecture(int rows);
  /// The group table's legends go to the diagram windows (as when the user leaves it).
  void propagerGroupes();
  std::function<void()> propagerGroupesVersDiagrammes;

  // --- recalculation ----------------------------------------------------------------
  /// Recalculates every analysis with the settings of the window, in the current H+
  /// mode ("avec H+" at start-up), or after setting the mode.
  ResultatRecalcul recalculer();
  ResultatRecalcul recalculer(ModeHplus mode);
  void setModeH(ModeHplus mode) { modeH_ = mode; }
  ModeHplus modeH() const { return modeH_; }
  EngineControls* controlesCalcul() const { return engine_; }
  /// The settings of the recalculation that the window's controls choose.
  OptionsRecalcul& optionsRecalcul() { return optionsRecalcul_; }
  const ResultatRecalcul& dernierRecalcul() const { return dernierRecalcul_; }

 signals:
  void quitRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  void buildCentral();
  void applyColours();
  void traite_alignement_ecran();
  void initialisation();
  void saveTablePosition();
  void restoreTablePosition();
  void applyCaptions();
  void refreshLanguageChecks();
  void languageOther();
  void editLanguageFile();
  void editParameterFile();
  void showAbout();
  QAction* addAction(QMenu* menu, const char* objectName, std::function<void()> handler, bool checkable = false);
  QPushButton* addButton(QWidget* parent, const char* objectName, const QColor& colour, std::function<void()> handler);
  void terminer();
  void commitGroupEdit();

  MainWindowContext ctx_;
  Document doc_;
  Reglages reglages_;
  RecentFiles recent_;
  std::string nomLigneCommande_;
  bool fin_ = false;
  bool avecNumero_ = false;
  int largeurChemin_ = 100;
  std::string cheminAffiche_;
  OptionsRecalcul optionsRecalcul_;
  ModeHplus modeH_ = ModeHplus::AvecH;
  EngineControls* engine_ = nullptr;
  QWidget* lowerArea_ = nullptr;
  QWidget* factorArea_ = nullptr;
  ResultatRecalcul dernierRecalcul_;
  struct TablePosition {
    int leftColumn = 0, column = 2, row = 0;
  } positionTable_;

  AnalysisTableModel* model_ = nullptr;
  AnalysisTableView* table_ = nullptr;
  GridModel* groupModel_ = nullptr;
  int groupeCourant_ = 1;
  CommittingTableView* groupTable_ = nullptr;
  QLabel* pathLabel_ = nullptr;
  QLabel* countLabel_ = nullptr;
  QLabel* groupCountLabel_ = nullptr;
  QLabel* dedicationLabel_ = nullptr;
  QFrame* helpPanel_ = nullptr;
  std::array<QLabel*, 3> helpLabels_{};
  QFrame* floatingHelp_ = nullptr;
  std::array<QLabel*, 3> floatingLabels_{};
  QFrame* workingPanel_ = nullptr;
  QLabel* workingLabel_ = nullptr;
  QPlainTextEdit* placard_ = nullptr;
  QWidget* buttonArea_ = nullptr;
  QCheckBox* floatingHelpBox_ = nullptr;
  QMenu* fileMenu_ = nullptr;
  QMenu* reopenMenu_ = nullptr;
  std::vector<QAction*> recentActions_;
  std::vector<QAction*> reopenActions_;
  std::map<std::string, QAction*> languageActions_;
  std::vector<std::function<void()>> otherCaptions_;
  QPointer<QWidget> cursorOwner_;
};

}  // namespace ionaras::ui
