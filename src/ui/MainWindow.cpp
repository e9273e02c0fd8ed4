#include "ui/MainWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStorageInfo>
#include <QTableView>
#include <QVBoxLayout>

#include "core/files/CommandLine.h"
#include "core/files/Correspondance.h"
#include "core/files/ParameterFile.h"
#include "core/files/ProgramPaths.h"
#include "core/files/TextFile.h"
#include "core/messages/Dialogs.h"
#include "core/messages/MessageNumbers.h"
#include "core/messages/MessageTable.h"
#include "core/table/NumberText.h"
#include "ui/AnalysisTableModel.h"
#include "ui/AnalysisTableView.h"
#include "ui/Captions.h"
#include "ui/EngineControls.h"
#include "ui/GradientPainter.h"
#include "ui/GridModel.h"
#include "ui/MouseTracking.h"
#include "ui/Product.h"
#include "ui/QtText.h"
#include "ui/ShellServices.h"

namespace ionaras::ui {

namespace {

/// The central area of the main window, painted with the vertical gradient.
class GradientArea : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    peindre_degrade(p, rect(), couleurs::kDegradeHaut, couleurs::kDegradeBas);
  }
};

QString buttonStyle(const QColor& c) {
  return QStringLiteral(
             "QPushButton { background: %1; color: black; border: 1px solid rgb(90, 90, 90); border-radius: 3px;"
             " padding: 2px 6px; }"
             "QPushButton:pressed, QPushButton:checked { background: %2; }"
             "QPushButton:disabled { color: rgb(130, 130, 130); }")
      .arg(c.name(), c.darker(115).name());
}

}  // namespace

/// A table view whose open editor can be committed from outside (the group table is
/// committed when the main window loses the focus or the bare window is clicked).
class CommittingTableView : public QTableView {
 public:
  using QTableView::QTableView;
  void commitEdit() {
    if (state() != EditingState) return;
    QWidget* editor = QApplication::focusWidget();
    if (editor && isAncestorOf(editor)) {
      commitData(editor);
      closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
  }
};

namespace {

void setPanelColour(QWidget* w, const QColor& c) {
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, c);
  pal.setColor(QPalette::Base, c);
  w->setPalette(pal);
}

}  // namespace

MainWindow::MainWindow(MainWindowContext context, QWidget* parent)
    : QMainWindow(parent), ctx_(std::move(context)), recent_(ctx_.recentFile) {
  setObjectName("mainWindow");
  // Settings first: the language, the layout and the options they choose.
  reglages_ = lireReglages(ctx_.parameterFile, ctx_.programDir);
  setDecimalSeparator(reglages_.decimalSeparator ? reglages_.decimalSeparator
                                                 : QLocale::system().decimalPoint().at(0).toLatin1());
  initialisation();
  buildMenus();
  buildCentral();
  applyColours();
  setWindowTitle(legende_produit());
  doc_.modified = false;

  reglages_.langage = langue_de_depart(reglages_.langage);
  refreshLanguageChecks();

  // Dedication: "ionaras.~ded" beside the program, first line with "di" at its third character.
  dedicationLabel_->hide();
  if (auto lines = readTextLines(fichier_programme("ionaras.~ded"))) {
    if (!lines->empty() && (*lines)[0].size() >= 4 && (*lines)[0].compare(2, 2, "di") == 0) {
      QStringList shown;
      for (std::size_t i = 0; i < std::min<std::size_t>(3, lines->size()); ++i) shown << qs((*lines)[i]);
      dedicationLabel_->setText(shown.join('\n'));
      dedicationLabel_->show();
    }
  }

  recent_.lire_fichiers_recents();
  init_menu_anc_fic_nom();
  nomLigneCommande_ = nom_fichier_ligne_commande(ctx_.arguments);

  // Group table row height: small screens get 15 pixels, large ones 19.
  const QScreen* s = QGuiApplication::primaryScreen();
  const int screenWidth = s ? s->geometry().width() : 1400;
  groupTable_->verticalHeader()->setDefaultSectionSize(screenWidth < 1401 ? 15 : 19);
  traite_alignement_ecran();
}

// The table views read the document when they are hidden; the document is a member,
// gone before the base class hides a window that is still shown: hide it first.
MainWindow::~MainWindow() { hide(); }

// Resets the analysis table and the group table to their start-up state.
void MainWindow::initialisation() {
  doc_.groups.resetLegends();
  doc_.groups.loadDefaultColours();
  doc_.table.reinitialiser(lire_colonnes_supplementaires());
}

QAction* MainWindow::addAction(QMenu* menu, const char* objectName, std::function<void()> handler, bool checkable) {
  auto* a = new QAction(this);
  a->setObjectName(objectName);
  a->setCheckable(checkable);
  connect(a, &QAction::triggered, this, [handler = std::move(handler)] {
    if (handler) handler();
  });
  menu->addAction(a);
  return a;
}

QPushButton* MainWindow::addButton(QWidget* parent, const char* objectName, const QColor& colour,
                                   std::function<void()> handler) {
  auto* b = new QPushButton(parent);
  b->setObjectName(objectName);
  b->setStyleSheet(buttonStyle(colour));
  b->setFocusPolicy(Qt::NoFocus);
  connect(b, &QPushButton::clicked, this, [handler = std::move(handler)] {
    if (handler) handler();
  });
  return b;
}

void MainWindow::buildMenus() {
  QMenuBar* bar = menuBar();
  fileMenu_ = bar->addMenu(QString());
  fileMenu_->setObjectName("menuFichier");
  addAction(fileMenu_, "actionOuvrirComplet", [this] { if (ouvrirComplet) ouvrirComplet(); });
  addAction(fileMenu_, "actionOuvrirDonnees", [this] { if (ouvrirDonnees) ouvrirDonnees(); });
  addAction(fileMenu_, "actionEnregistrer", [this] { if (enregistrer) enregistrer(); });
  fileMenu_->addSeparator();
  addAction(fileMenu_, "actionQuitterFichier", [this] { sortie(); });

  QMenu* view = bar->addMenu(QString());
  view->setObjectName("menuAffichage");
  QMenu* edit = bar->addMenu(QString());
  edit->setObjectName("menuEdition");
  QMenu* diagrams = bar->addMenu(QString());
  diagrams->setObjectName("menuDiagrammes");
  QMenu* constants = bar->addMenu(QString());
  constants->setObjectName("menuConstantes");
  addAction(constants, "actionConstantes", [this] { if (constantes) constantes(); });
  (void)view;
  (void)edit;
  (void)diagrams;

  QMenu* about = bar->addMenu(QString());
  about->setObjectName("menuAPropos");
  addAction(about, "actionAPropos", [this] { showAbout(); });

  QMenu* language = bar->addMenu(QString());
  language->setObjectName("menuLangue");
  auto* group = new QActionGroup(this);
  const std::pair<const char*, std::string_view> languages[] = {{"actionFrancais", kLangueFrancais},
                                                               {"actionAnglais", kLangueAnglais},
                                                               {"actionAllemand", kLangueAllemand},
                                                               {"actionPortugais", kLanguePortugais}};
  for (const auto& [name, file] : languages) {
    std::string f(file);
    QAction* a = addAction(language, name, [this, f] { choisirLangue(f); }, true);
    group->addAction(a);
    languageActions_[f] = a;
  }
  QAction* other = addAction(language, "actionAutres", [this] { languageOther(); }, true);
  group->addAction(other);
  languageActions_[""] = other;
  language->addSeparator();
  QAction* numbers = addAction(language, "actionAvecNumero", nullptr, true);
  connect(numbers, &QAction::toggled, this, [this](bool on) {
    avecNumero_ = on;
    appliquer_langue();
  });
  addAction(language, "actionEditerLangue", [this] { editLanguageFile(); });

  QMenu* options = bar->addMenu(QString());
  options->setObjectName("menuOptions");
  auto bindOption = [this, options](const char* name, bool* value) {
    QAction* a = addAction(options, name, nullptr, true);
    a->setChecked(*value);
    connect(a, &QAction::toggled, this, [value](bool on) { *value = on; });
    return a;
  };
  bindOption("actionQuitterSansConfirmation", &reglages_.quitDirect);
  QAction* floating = bindOption("actionAideFlottante", &reglages_.aideFlottante);
  connect(floating, &QAction::toggled, this, [this](bool on) {
    if (floatingHelpBox_ && floatingHelpBox_->isChecked() != on) floatingHelpBox_->setChecked(on);
    if (!on && floatingHelp_) floatingHelp_->hide();
  });
  options->addSeparator();
  bindOption("actionFeuille1Only", &reglages_.feuille1Only);
  bindOption("actionNePasViderGroupe", &reglages_.nePasViderGroupe);
  bindOption("actionFacteurConcentration", &reglages_.calculFacteurConcentration);
  bindOption("actionTdsSansSiO2", &reglages_.tdsSansSiO2);
  options->addSeparator();
  QMenu* decimal = options->addMenu(QString());
  decimal->setObjectName("menuSeparateurDecimal");
  auto* decimalGroup = new QActionGroup(this);
  const std::pair<const char*, char> separators[] = {
      {"actionSeparateurSysteme", 0}, {"actionSeparateurPoint", '.'}, {"actionSeparateurVirgule", ','}};
  for (const auto& [name, sep] : separators) {
    const char value = sep;
    QAction* a = addAction(decimal, name, [this, value] {
      reglages_.decimalSeparator = value;
      setDecimalSeparator(value ? value : QLocale::system().decimalPoint().at(0).toLatin1());
      ecrire_parametre(ctx_.parameterFile, "separateur_decimal",
                       value == ',' ? "," : value == '.' ? "." : "locale");
      model_->reload();
    }, true);
    a->setChecked(reglages_.decimalSeparator == sep);
    decimalGroup->addAction(a);
  }
  options->addSeparator();
  addAction(options, "actionEditerParametres", [this] { editParameterFile(); });

  QMenu* quit = bar->addMenu(QString());
  quit->setObjectName("menuQuitter");
  addAction(quit, "actionQuitter", [this] { sortie(); });

  QMenu* manuals = bar->addMenu(QString());
  manuals->setObjectName("menuManuels");
  (void)manuals;

  reopenMenu_ = bar->addMenu(QString());
  reopenMenu_->setObjectName("menuRouvrir");
}

void MainWindow::buildCentral() {
  auto* area = new GradientArea(this);
  area->setObjectName("mainArea");
  area->setMouseTracking(true);
  setCentralWidget(area);
  auto* layout = new QGridLayout(area);
  layout->setContentsMargins(10, 6, 10, 6);
  layout->setHorizontalSpacing(10);
  layout->setVerticalSpacing(6);

  // Command buttons: the file buttons first, then the diagrams and tools.
  buttonArea_ = new QWidget(area);
  buttonArea_->setObjectName("buttonArea");
  auto* buttons = new QHBoxLayout(buttonArea_);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(6);
  buttons->addWidget(addButton(buttonArea_, "buttonLireFichier", couleurs::kBoutonFichier,
                               [this] { if (ouvrirComplet) ouvrirComplet(); }));
  buttons->addWidget(addButton(buttonArea_, "buttonLireDonnees", couleurs::kBoutonOutil,
                               [this] { if (ouvrirDonnees) ouvrirDonnees(); }));
  buttons->addWidget(addButton(buttonArea_, "buttonEnregistrer", couleurs::kBoutonFichier,
                               [this] { if (enregistrer) enregistrer(); }));
  buttons->addStretch(1);
  floatingHelpBox_ = new QCheckBox(buttonArea_);
  floatingHelpBox_->setObjectName("checkAideFlottante");
  floatingHelpBox_->setChecked(reglages_.aideFlottante);
  setPanelColour(floatingHelpBox_, QColor(34, 112, 192));
  floatingHelpBox_->setStyleSheet("QCheckBox { color: white; padding: 2px 6px; }");
  connect(floatingHelpBox_, &QCheckBox::toggled, this, [this](bool on) {
    reglages_.aideFlottante = on;
    if (auto* a = findChild<QAction*>("actionAideFlottante"); a && a->isChecked() != on) a->setChecked(on);
    if (!on) floatingHelp_->hide();
  });
  buttons->addWidget(floatingHelpBox_);
  buttons->addWidget(addButton(buttonArea_, "buttonQuitter", couleurs::kBoutonOutil, [this] { sortie(); }));
  layout->addWidget(buttonArea_, 0, 0, 1, 2);

  // The path of the file (a click reads it again) and the analysis count.
  auto* pathRow = new QHBoxLayout;
  pathLabel_ = new QLabel(area);
  pathLabel_->setObjectName("pathLabel");
  pathLabel_->setCursor(Qt::PointingHandCursor);
  pathLabel_->setStyleSheet("QLabel { color: rgb(0, 0, 90); font-weight: bold; }");
  pathLabel_->installEventFilter(this);
  countLabel_ = new QLabel(area);
  countLabel_->setObjectName("countLabel");
  countLabel_->setStyleSheet("QLabel { color: rgb(0, 0, 90); }");
  dedicationLabel_ = new QLabel(area);
  dedicationLabel_->setObjectName("dedicationLabel");
  pathRow->addWidget(pathLabel_, 1);
  pathRow->addWidget(countLabel_);
  pathRow->addWidget(dedicationLabel_);
  layout->addLayout(pathRow, 1, 0, 1, 2);

  // The analysis table.
  table_ = new AnalysisTableView(area);
  model_ = new AnalysisTableModel(doc_.table, this);
  table_->setModel(model_);
  table_->applyGeometry([this](int c) { return doc_.table.columnWidth(c); });
  connect(model_, &QAbstractItemModel::modelReset, this,
          [this] { table_->applyGeometry([this](int c) { return doc_.table.columnWidth(c); }); });
  auto* tableColumn = new QVBoxLayout;
  tableColumn->setSpacing(2);
  tableColumn->addWidget(table_, 1);
  factorArea_ = new QWidget(area);
  factorArea_->setObjectName("factorArea");
  tableColumn->addWidget(factorArea_);
  layout->addLayout(tableColumn, 2, 0);

  // The group table and its count.
  auto* groupBox = new QVBoxLayout;
  groupCountLabel_ = new QLabel(area);
  groupCountLabel_->setObjectName("groupCountLabel");
  groupCountLabel_->setStyleSheet("QLabel { color: rgb(0, 0, 90); }");
  groupTable_ = new CommittingTableView(area);
  groupTable_->setObjectName("groupTable");
  // The group table: number, legend (editable), fill and border colours as painted
  // cells; the current group's legend stands out.
  groupModel_ = new GridModel(doc_.groups.grid(), this);
  groupModel_->editable = [](int col, int) { return col == 1; };
  groupModel_->edited = [this](int, int) { doc_.modified = true; };
  groupModel_->background = [this](int col, int g) -> QVariant {
    auto colour = [](const Rgb& c) { return QColor(c.r, c.g, c.b); };
    if (col == 0) return couleurs::kBoutonOutil;
    if (col == 2) return colour(doc_.groups.colours(g).fill);
    if (col == 3) return colour(doc_.groups.colours(g).border);
    return g == groupeCourant_ ? QColor(122, 223, 248) : couleurs::kTableau;
  };
  groupModel_->foreground = [](int, int) -> QVariant { return QColor(Qt::black); };
  groupTable_->setModel(groupModel_);
  groupTable_->verticalHeader()->hide();
  groupTable_->horizontalHeader()->setFixedHeight(18);
  for (int c = 0; c < 4; ++c) groupTable_->setColumnWidth(c, doc_.groups.grid().columnWidth(c));
  groupTable_->setFixedWidth(44 + 250 + 30 + 30 + 24);
  groupTable_->setEditTriggers(QAbstractItemView::AllEditTriggers);
  connect(groupTable_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& cur) {
            groupeCourant_ = cur.row() + 1;
            groupModel_->reload();
          });
  groupBox->addWidget(groupCountLabel_);
  groupBox->addWidget(groupTable_, 1);
  layout->addLayout(groupBox, 2, 1);
  layout->setRowStretch(2, 1);
  layout->setColumnStretch(0, 1);

  // The help panel: three lines about the control under the mouse.
  helpPanel_ = new QFrame(area);
  helpPanel_->setObjectName("helpPanel");
  helpPanel_->setFrameShape(QFrame::StyledPanel);
  auto* helpLayout = new QVBoxLayout(helpPanel_);
  helpLayout->setContentsMargins(8, 2, 8, 2);
  helpLayout->setSpacing(0);
  for (int i = 0; i < 3; ++i) {
    helpLabels_[static_cast<std::size_t>(i)] = new QLabel(helpPanel_);
    helpLabels_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("helpLine%1").arg(i + 1));
    helpLabels_[static_cast<std::size_t>(i)]->setStyleSheet("QLabel { color: white; }");
    helpLayout->addWidget(helpLabels_[static_cast<std::size_t>(i)]);
  }
  helpPanel_->setMinimumHeight(3 * fontMetrics().height() + 8);
  lowerArea_ = new QWidget(area);
  lowerArea_->setObjectName("lowerArea");
  layout->addWidget(lowerArea_, 3, 0, 1, 2);
  layout->addWidget(helpPanel_, 4, 0, 1, 2);

  // The floating help panel follows the mouse when "aide flottante" is on.
  floatingHelp_ = new QFrame(area);
  floatingHelp_->setObjectName("floatingHelp");
  floatingHelp_->setFrameShape(QFrame::Box);
  setPanelColour(floatingHelp_, couleurs::kAideFlottante);
  auto* fl = new QVBoxLayout(floatingHelp_);
  fl->setContentsMargins(6, 3, 6, 3);
  fl->setSpacing(0);
  for (int i = 0; i < 3; ++i) {
    floatingLabels_[static_cast<std::size_t>(i)] = new QLabel(floatingHelp_);
    fl->addWidget(floatingLabels_[static_cast<std::size_t>(i)]);
  }
  floatingHelp_->hide();

  // The working panel with its "ESC" button, shown during long operations.
  workingPanel_ = new QFrame(area);
  workingPanel_->setObjectName("workingPanel");
  workingPanel_->setFrameShape(QFrame::Box);
  setPanelColour(workingPanel_, couleurs::kTravail);
  auto* wl = new QHBoxLayout(workingPanel_);
  workingLabel_ = new QLabel(workingPanel_);
  workingLabel_->setObjectName("workingLabel");
  auto* esc = addButton(workingPanel_, "buttonEsc", couleurs::kTravail, [this] { f_stop_svp(); });
  wl->addWidget(workingLabel_, 1);
  wl->addWidget(esc);
  workingPanel_->resize(360, 44);
  workingPanel_->hide();

  // The loading placard takes the table's place while a file is read.
  placard_ = new QPlainTextEdit(area);
  placard_->setObjectName("loadingPlacard");
  placard_->setReadOnly(true);
  setPanelColour(placard_, couleurs::kTableau);
  placard_->hide();

  engine_ = new EngineControls(*this, lowerArea_, factorArea_);
  suivre_souris(this, this);
}

void MainWindow::applyColours() {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, couleurs::kDegradeBas);
  setPalette(pal);
  helpPanel_->setStyleSheet("QFrame#helpPanel { background: rgba(21, 95, 185, 200); border-radius: 4px; }");
}

// --- start-up ----------------------------------------------------------------

void MainWindow::Traite_parametre() {
  doc_.modified = false;
  if (nomLigneCommande_ == kZExe) {
    nomLigneCommande_.clear();
    return;
  }
  if (nomLigneCommande_.empty()) {
    if (sauvegardeAutoEntree) sauvegardeAutoEntree();
    return;
  }
  std::string name = enlever_guillemets(nomLigneCommande_);
  nomLigneCommande_.clear();
  std::error_code ec;
  if (!std::filesystem::exists(pathFromUtf8(name), ec)) {
    dialogs().inform(message(msg::kFichierIntrouvable) + "\n" + name);
    return;
  }
  doc_.table.setCreateMissingColumns(est_fichier_dia(name));
  if (ouvrirLigneCommande) ouvrirLigneCommande(name);
}

// --- language ----------------------------------------------------------------

void MainWindow::choisirLangue(const std::string& file) {
  reglages_.langage = file;
  refreshLanguageChecks();
  appliquer_langue();
}

void MainWindow::refreshLanguageChecks() {
  auto it = languageActions_.find(reglages_.langage);
  QAction* a = it != languageActions_.end() ? it->second : languageActions_[""];
  if (a) a->setChecked(true);
}

void MainWindow::appliquer_langue() {
  charger_langue(reglages_.langage, avecNumero_);
  applyCaptions();
  for (const auto& apply : otherCaptions_) apply();
}

void MainWindow::applyCaptions() {
  appliquer_legendes(this, legendesFenetrePrincipale());
  if (engine_) engine_->legendes();
  // Composed captions.
  groupCountLabel_->setText(QStringLiteral("%1 %2").arg(kMaxGroupes).arg(msg(1234)));
  groupCountLabel_->setToolTip(msg(1235));
  doc_.groups.grid().setCell(0, 0, "Groupe");
  af_nb_analyse();
  afficherChemin(cheminAffiche_);
  init_menu_anc_fic_nom();
}

void MainWindow::languageOther() {
  if (languageOtherChooser) {
    std::string name = languageOtherChooser();
    if (!name.empty()) choisirLangue(name);
  }
  refreshLanguageChecks();
}

void MainWindow::editLanguageFile() {
  auto path = trouver_fichier(reglages_.langage);
  blocnote(qs(pathToUtf8(ctx_.programDir)), qs(pathToUtf8(path ? *path : fichier_programme(reglages_.langage))));
}

void MainWindow::editParameterFile() {
  blocnote(qs(pathToUtf8(ctx_.programDir)), qs(pathToUtf8(ctx_.parameterFile)));
  lire_variable_fichier_parametre();
}

void MainWindow::lire_variable_fichier_parametre() {
  relireReglagesModifiables(ctx_.parameterFile, reglages_);
  auto check = [this](const char* name, bool on) {
    if (auto* a = findChild<QAction*>(name)) a->setChecked(on);
  };
  check("actionQuitterSansConfirmation", reglages_.quitDirect);
  check("actionAideFlottante", reglages_.aideFlottante);
  check("actionFeuille1Only", reglages_.feuille1Only);
  check("actionNePasViderGroupe", reglages_.nePasViderGroupe);
  check("actionFacteurConcentration", reglages_.calculFacteurConcentration);
  check("actionTdsSansSiO2", reglages_.tdsSansSiO2);
  if (reglagesRelus) reglagesRelus();
}

// --- files -------------------------------------------------------------------

void MainWindow::af_nb_analyse() {
  const QString line = doc_.derniereLigneEntete >= 0 ? QString::number(doc_.derniereLigneEntete) : QStringLiteral("-");
  countLabel_->setText(QStringLiteral("%1 %2    (\"%3\" %4 %5 L%6)")
                           .arg(doc_.table.analysisCount())
                           .arg(msg(97), msg(345), msg(47), msg(48), line));
}

void MainWindow::afficherChemin(const std::string& path) {
  cheminAffiche_ = path;
  const QString shown = qs(chemin_court(path, largeurChemin_));
  pathLabel_->setText(shown);
  setWindowTitle(legende_produit() + shown);
}

void MainWindow::finalise_lecture(const std::string& path) {
  doc_.currentFile = path;
  afficherChemin(path);
  recent_.ajouter_fichier_recent(path);
  init_menu_anc_fic_nom();
  af_nb_analyse();
  const std::string dir = pathToUtf8(pathFromUtf8(path).parent_path());
  if (!dir.empty()) {
    reglages_.repDia = dir;
    reglages_.repXls = dir;
    ecrire_parametre(ctx_.parameterFile, "rep_dia", dir);
    ecrire_parametre(ctx_.parameterFile, "rep_xls", dir);
  }
  if (titresDiagrammes) titresDiagrammes(path);
}

void MainWindow::init_menu_anc_fic_nom() {
  // The recent files: five entries at the end of "Fichier" and in "Rouvrir".
  for (QAction* a : recentActions_) delete a;
  for (QAction* a : reopenActions_) delete a;
  recentActions_.clear();
  reopenActions_.clear();
  if (recent_.entries()[0].empty()) return;
  recentActions_.push_back(fileMenu_->addSeparator());
  for (int i = 0; i < kFichiersRecents; ++i) {
    const QString caption = qs(chemin_court(recent_.entries()[static_cast<std::size_t>(i)], 100));
    for (QMenu* menu : {fileMenu_, reopenMenu_}) {
      QAction* a = menu->addAction(caption);
      a->setObjectName(QStringLiteral("actionRecent%1").arg(i + 1));
      a->setVisible(!caption.isEmpty());
      connect(a, &QAction::triggered, this, [this, i] {
        const std::string path = recent_.pathAt(i);
        if (!path.empty() && rouvrir) rouvrir(path);
      });
      (menu == fileMenu_ ? recentActions_ : reopenActions_).push_back(a);
    }
  }
}

void MainWindow::memo3_stringgrid1(const QString& dir, const QString& name, bool show) {
  QStorageInfo volume(dir);
  QString label = volume.isValid() ? volume.name() + QStringLiteral(" (") + volume.rootPath() + QStringLiteral(")")
                                   : QStringLiteral("nom invalide");
  if (volume.isValid() && volume.name().isEmpty()) label = QStringLiteral("(") + volume.rootPath() + QStringLiteral(")");
  const QString indent(20, ' ');
  placard_->setPlainText(QStringLiteral("\n%1%2\n\n%1%3\n\n%1%4").arg(indent, label, QDir::toNativeSeparators(dir), name));
  basculer_placard(show);
}

void MainWindow::basculer_placard(bool show) {
  if (show) {
    placard_->setGeometry(table_->geometry());
    placard_->show();
    placard_->raise();
    table_->hide();
  } else {
    table_->show();
    placard_->hide();
  }
}

void MainWindow::tableauModifie() {
  doc_.table.refreshCachedColumns();
  model_->reload();
  groupModel_->reload();
  af_nb_analyse();
}

void MainWindow::afficherCompteLecture(int rows) {
  countLabel_->setText(QStringLiteral("%1 %2").arg(rows).arg(msg(97)));
  countLabel_->repaint();
}

void MainWindow::propagerGroupes() {
  groupModel_->reload();
  if (propagerGroupesVersDiagrammes) propagerGroupesVersDiagrammes();
}

// --- recalculation -----------------------------------------------------------------

ResultatRecalcul MainWindow::recalculer(ModeHplus mode) {
  modeH_ = mode;
  return recalculer();
}

ResultatRecalcul MainWindow::recalculer() {
  if (engine_) engine_->appliquerOptions();
  OptionsRecalcul options = optionsRecalcul_;
  options.modeH = modeH_;
  appliquer_reglages(options, reglages_);  // menus, BCa settings (taken over on Enter), tritium
  effacer_arret();
  const bool panel = workingPanel_->isVisible();
  afficherTravail(true, msg(1027));
  dernierRecalcul_ = recalculer_analyses(doc_.table, options, &doc_.groups);
  if (!panel) afficherTravail(false);
  tableauModifie();
  optionsRecalcul_.apresCommandeRecalculer = false;
  if (engine_) engine_->afficherResultat(dernierRecalcul_);
  if (apresRecalcul) apresRecalcul(dernierRecalcul_);
  return dernierRecalcul_;
}

// --- long operations -----------------------------------------------------------

void MainWindow::afficherTravail(bool on, const QString& text) {
  if (on) {
    workingLabel_->setText(text);
    workingPanel_->move(centralWidget()->width() - workingPanel_->width() - 10, 10);
    workingPanel_->show();
    workingPanel_->raise();
    cursorOwner_ = this;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    workingPanel_->hide();
    if (cursorOwner_) QApplication::restoreOverrideCursor();
    cursorOwner_ = nullptr;
  }
}

void MainWindow::f_stop_svp() {
  if (!workingPanel_->isVisible()) return;
  if (QApplication::overrideCursor()) QApplication::changeOverrideCursor(Qt::ArrowCursor);
  if (dialogs().confirm(message(1026) + "\n")) {
    demander_arret();
    basculer_placard(false);
    afficherTravail(false);
  } else if (QApplication::overrideCursor()) {
    QApplication::changeOverrideCursor(Qt::WaitCursor);
  }
}

// --- quit ------------------------------------------------------------------------

bool MainWindow::sortie() {
  if (QScreen* s = screen()) QCursor::setPos(s->geometry().center() - QPoint(150, 0));
  if (doc_.modified && doc_.table.analysisCount() > 0 && !reglages_.quitDirect) {
    const char answer = demander(message(98), "ONE", "\r\r" + message(99), message(101), message(100));
    if (answer == 'O') {
      if (enregistrer) enregistrer();
    } else if (answer == 'N') {
      if (sauvegardeAutoSortie) sauvegardeAutoSortie();
      terminer();
      return true;
    }
  }
  if (!ecrireReglagesSortie(ctx_.parameterFile, reglages_)) {
    dialogs().inform(message(msg::kParametresNonEcrits) + "\n" + parametres_non_ecrits());
  }
  if (reglages_.quitDirect) {
    terminer();
    return true;
  }
  if (demander(message(102), "ON+", message(101), {}, message(101)) == 'O') {
    if (sauvegardeAutoSortie) sauvegardeAutoSortie();
    terminer();
    return true;
  }
  return false;
}

void MainWindow::terminer() {
  fin_ = true;
  if (avantFin) avantFin();
  emit quitRequested();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The main window never closes by itself: closing it is the quit command.
  if (fin_) {
    event->accept();
    return;
  }
  event->ignore();
  sortie();
}

// --- activation and alignment ---------------------------------------------------

void MainWindow::saveTablePosition() {
  QModelIndex cur = table_->currentIndex();
  positionTable_.row = cur.isValid() ? cur.row() : 0;
  positionTable_.column = cur.isValid() ? cur.column() : 2;
  positionTable_.leftColumn = table_->columnAt(table_->viewport()->width() > 0 ? 1 : 0);
}

void MainWindow::restoreTablePosition() {
  if (doc_.table.analysisCount() <= 1) return;
  const int row = std::min(positionTable_.row, model_->rowCount() - 1);
  const int col = std::min(positionTable_.column, model_->columnCount() - 1);
  if (row >= 0 && col >= 0) table_->setCurrentIndex(model_->index(row, col));
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) {
    if (isActiveWindow()) {
      restoreTablePosition();
      traite_alignement_ecran();
      table_->show();
    } else {
      saveTablePosition();
      commitGroupEdit();
    }
  }
  QMainWindow::changeEvent(event);
}

void MainWindow::traite_alignement_ecran() {
  // The path label allows (window width - its left edge - its width) / 4 characters,
  // and never fewer than 100.
  const int chars = static_cast<int>(std::lround((width() - pathLabel_->x() - pathLabel_->width()) / 4.0));
  const int limit = std::max(100, chars);
  if (limit != largeurChemin_) {
    largeurChemin_ = limit;
    if (!cheminAffiche_.empty()) afficherChemin(cheminAffiche_);
  }
  if (placard_->isVisible()) placard_->setGeometry(table_->geometry());
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  traite_alignement_ecran();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && workingPanel_->isVisible()) {
    f_stop_svp();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

// --- help --------------------------------------------------------------------------

std::array<QString, 3> MainWindow::lignesAide() const {
  return {helpLabels_[0]->text(), helpLabels_[1]->text(), helpLabels_[2]->text()};
}

void MainWindow::aide(const QString& l1, const QString& l2, const QString& l3) {
  const QString lines[3] = {l1, l2, l3};
  for (int i = 0; i < 3; ++i) {
    QLabel* l = helpLabels_[static_cast<std::size_t>(i)];
    if (l->text() != lines[i]) l->setText(lines[i]);  // no flicker while the mouse moves
  }
  if (!reglages_.aideFlottante) return;
  if (l1.isEmpty() && l2.isEmpty() && l3.isEmpty()) {
    floatingHelp_->hide();
    return;
  }
  const int margin = floatingHelp_->layout()->contentsMargins().left();
  int width = 10;
  for (int i = 0; i < 3; ++i) {
    QLabel* l = floatingLabels_[static_cast<std::size_t>(i)];
    if (l->text() != lines[i]) l->setText(lines[i]);
    l->setVisible(!lines[i].isEmpty());
    if (!lines[i].isEmpty()) width = std::max(width, l->fontMetrics().horizontalAdvance(lines[i]) + 2 * margin);
  }
  floatingHelp_->adjustSize();
  floatingHelp_->resize(width + 4, floatingHelp_->sizeHint().height());
  QWidget* area = centralWidget();
  const QPoint mouse = area->mapFromGlobal(QCursor::pos());
  int left = mouse.x();
  const int screenWidth = screen() ? screen()->geometry().width() : area->width();
  const int globalLeft = area->mapToGlobal(QPoint(left, 0)).x();
  if (globalLeft + floatingHelp_->width() > screenWidth) left -= globalLeft + floatingHelp_->width() - screenWidth;
  floatingHelp_->move(std::max(0, left), std::max(0, mouse.y() - 20 - floatingHelp_->height()));
  floatingHelp_->show();
  floatingHelp_->raise();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w == centralWidget()) {
      // A move that a child did not take reaches the window too: only the bare
      // background clears the help.
      const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
      if (!centralWidget()->childAt(pos)) aide({}, {}, {});
    } else if (w) {
      // The nearest widget (or parent) carrying help lines.
      for (QWidget* p = w; p && p != this; p = p->parentWidget()) {
        const QVariant lines = p->property("aide");
        if (lines.isValid()) {
          const QStringList l = lines.toStringList();
          aide(l.value(0), l.value(1), l.value(2));
          break;
        }
        if (p == centralWidget()) break;
      }
    }
  } else if (event->type() == QEvent::MouseButtonPress && watched == pathLabel_) {
    if (relireChemin) relireChemin();
    return true;
  } else if (event->type() == QEvent::MouseButtonPress && watched == centralWidget()) {
    commitGroupEdit();
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::commitGroupEdit() { groupTable_->commitEdit(); }

void MainWindow::showAbout() {
  if (aPropos) aPropos();
}

}  // namespace ionaras::ui
