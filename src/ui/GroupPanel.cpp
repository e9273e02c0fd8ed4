#include "ui/GroupPanel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/editing/AideColonnes.h"
#include "core/editing/PeintureCellules.h"
#include "core/files/ProgramPaths.h"
#include "core/files/TextFile.h"
#include "core/groups/Clusters.h"
#include "core/groups/Grouper.h"
#include "core/groups/Legendes.h"
#include "core/messages/Dialogs.h"
#include "core/messages/MessageTable.h"
#include "ui/AnalysisTableModel.h"
#include "ui/CommandControls.h"
#include "ui/EditingControls.h"
#include "ui/GradientPainter.h"
#include "ui/GridModel.h"
#include "ui/MainWindow.h"
#include "ui/QtText.h"

namespace ionaras::ui {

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

using C = CommandeId;

QColor couleur(Rgb c) { return QColor(c.r, c.g, c.b); }

/// Messages of the panel that are no commands.
constexpr int kGroupeCourant = 1302;  // "Groupe courant"

}  // namespace

GroupPanel::GroupPanel(MainWindow& main, QWidget* area) : QObject(&main), main_(main) {
  Document& doc = main.document();
  auto* l = new QVBoxLayout(area);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(3);

  auto* head = new QHBoxLayout;
  compte_ = new QLabel(area);
  compte_->setObjectName("groupCountLabel");
  compte_->setStyleSheet("QLabel { color: rgb(0, 0, 90); }");
  courant_ = new QLabel(area);
  courant_->setObjectName("labelGroupeCourant");
  courant_->setStyleSheet("QLabel { color: rgb(0, 0, 90); font-weight: bold; }");
  head->addWidget(compte_);
  head->addStretch(1);
  head->addWidget(courant_);
  l->addLayout(head);

  // The group table: number, legend (editable), fill and border colours as painted
  // cells; the current group's legend stands out.
  table_ = new CommittingTableView(area);
  main.enregistrerControle(C::TableGroupes, table_);
  model_ = new GridModel(doc.groups.grid(), this);
  model_->editable = [](int col, int) { return col == 1; };
  model_->edited = [this](int, int) {
    main_.document().modified = true;
    main_.propagerGroupes();  // the legend reaches the diagram windows
  };
  model_->background = [this](int col, int g) -> QVariant {
    return couleur(style_table_groupes(main_.document().groups, col, g, groupeCourant_).fond);
  };
  model_->foreground = [this](int col, int g) -> QVariant {
    const auto t = style_table_groupes(main_.document().groups, col, g, groupeCourant_).texte;
    return t ? QVariant(couleur(*t)) : QVariant(QColor(Qt::black));
  };
  table_->setModel(model_);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setFixedHeight(18);
  for (int c = 0; c < 4; ++c) table_->setColumnWidth(c, doc.groups.grid().columnWidth(c));
  table_->setFixedWidth(44 + 250 + 30 + 30 + 24);
  table_->setEditTriggers(QAbstractItemView::AllEditTriggers);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->installEventFilter(this);
  table_->viewport()->installEventFilter(this);
  table_->viewport()->setMouseTracking(true);
  connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& cur) {
    if (!cur.isValid()) return;
    groupeCourant_ = std::clamp(cur.row() + 1, 1, kMaxGroupes);
    table_->viewport()->update();  // the current legend stands out
    afficherGroupeCourant();
  });
  l->addWidget(table_, 1);

  // The legend commands.
  auto* buttons = new QGridLayout;
  buttons->setSpacing(3);
  int i = 0;
  for (C id : {C::NomsVersLegendes, C::EchantillonsVersLegendes, C::GroupesCycliques, C::Grouper, C::CollerLegendes,
               C::CopierLegendes, C::TrierLegendes, C::EffacerLegendes, C::ClustersVersGroupes}) {
    QPushButton* b = main.boutonCommande(area, id);
    if (id == C::Grouper) b->setCheckable(true);  // looks pressed while the panel shows
    buttons->addWidget(b, i / 2, i % 2);
    ++i;
  }
  l->addLayout(buttons);

  // The grouping panel, centred over the main window when shown.
  QWidget* mainArea = main.findChild<QWidget*>("mainArea");
  grouper_ = new QGroupBox(mainArea);
  grouper_->setObjectName("panelGrouper");
  grouper_->setAutoFillBackground(true);
  grouper_->setStyleSheet(QStringLiteral("QGroupBox#panelGrouper { background: %1; border: 2px solid rgb(120, 90, 0);"
                                         " margin-top: 1.4em; font-weight: bold; }"
                                         "QGroupBox#panelGrouper::title { subcontrol-origin: margin; left: 8px; }")
                              .arg(couleurs::kPanneauJaune.name()));
  auto* g = new QGridLayout(grouper_);
  auto choix = [this](const char* name, std::initializer_list<const char*> radios, QButtonGroup*& group) {
    auto* box = new QGroupBox(grouper_);
    box->setObjectName(QLatin1String(name));
    auto* bl = new QVBoxLayout(box);
    bl->setContentsMargins(6, 2, 6, 2);
    group = new QButtonGroup(box);
    int id = 0;
    for (const char* r : radios) {
      auto* b = new QRadioButton(box);
      b->setObjectName(QLatin1String(r));
      group->addButton(b, id++);
      bl->addWidget(b);
    }
    group->button(0)->setChecked(true);
    return box;
  };
  g->addWidget(choix("groupSourceGrouper", {"radioNoms", "radioLibelles"}, source_), 0, 0);
  majuscules_ = new QCheckBox(grouper_);
  majuscules_->setObjectName("checkMajusculeMinuscule");
  majuscules_->setChecked(true);
  g->addWidget(majuscules_, 1, 0);
  g->addWidget(choix("groupCibleGrouper", {"radioTousEchantillons", "radioNonAffectes"}, cible_), 2, 0);
  g->addWidget(
      choix("groupComparaison", {"radioEgaliteComplete", "radioEgaliteDebut", "radioLegendeIncluse"}, comparaison_), 0,
      1, 2, 1);
  auto* note = new QLabel(grouper_);
  note->setObjectName("labelLegendesMultiples");
  g->addWidget(note, 2, 1);
  auto* actions = new QHBoxLayout;
  for (C id : {C::TraiterGroupes, C::AnnulerAffectation, C::DesaffecterTout})
    actions->addWidget(main.boutonCommande(grouper_, id));
  g->addLayout(actions, 3, 0, 1, 2);
  grouper_->hide();
}

void GroupPanel::setHauteurLignes(int pixels) { table_->verticalHeader()->setDefaultSectionSize(pixels); }

void GroupPanel::legendes() {
  compte_->setText(QStringLiteral("%1 %2").arg(kMaxGroupes).arg(msg(1234)));
  compte_->setToolTip(msg(1235));
  afficherGroupeCourant();
  grouper_->adjustSize();
}

void GroupPanel::afficherGroupeCourant() {
  courant_->setText(QStringLiteral("%1 = %2   (%3)")
                        .arg(msg(kGroupeCourant))
                        .arg(groupeCourant_)
                        .arg(qs(main_.document().groups.legend(groupeCourant_))));
}

void GroupPanel::setGroupeCourant(int g) {
  g = std::clamp(g, 1, kMaxGroupes);
  table_->setCurrentIndex(model_->index(g - 1, 1));
  groupeCourant_ = g;
  afficherGroupeCourant();
}

void GroupPanel::recharger() {
  model_->refresh();
  afficherGroupeCourant();
}

void GroupPanel::commitEdit() { table_->commitEdit(); }

// --- events --------------------------------------------------------------------------------

bool GroupPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F9) {
    table_->commitEdit();
    appliquer(recopier_legende(main_.document(), groupeCourant_));
    return true;
  }
  if (watched == table_ && event->type() == QEvent::FocusOut) {
    // Leaving the group table commits its legends to the diagram windows.
    main_.propagerGroupes();
  }
  if (watched == table_->viewport()) {
    if (event->type() == QEvent::MouseMove) {
      const int col = table_->columnAt(static_cast<QMouseEvent*>(event)->position().toPoint().x());
      const AideLignes l = aide_table_groupes(main_.document().groups, col, groupeCourant_);
      main_.aide(qs(l[0]), qs(l[1]), qs(l[2]));
    } else if (event->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
      // Colours are changed in the diagram windows' symbol grids.
      const int col = table_->columnAt(static_cast<QMouseEvent*>(event)->position().toPoint().x());
      if (col == 2 || col == 3) {
        afficher_message(935);
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

// --- commands --------------------------------------------------------------------------------

void GroupPanel::appliquer(const EffetGroupes& e) {
  if (e.groupes) groupesModifies();
  if (e.legendes) main_.propagerGroupes();
  afficherGroupeCourant();
  main_.actualiserCommandes();
}

void GroupPanel::groupesModifies() {
  const int n = main_.document().table.analysisCount();
  if (n > 0) main_.tableModel()->rowsChanged(1, n);
}

void GroupPanel::nomsVersLegendes() {
  table_->commitEdit();
  appliquer(noms_vers_legendes(main_.document()));
}

void GroupPanel::echantillonsVersLegendes() {
  table_->commitEdit();
  appliquer(echantillons_vers_legendes(main_.document(), groupeCourant_));
}

void GroupPanel::groupesCycliques() {
  table_->commitEdit();
  appliquer(groupes_cycliques(main_.document(), main_.edition()->ligneCourante()));
}

void GroupPanel::basculerPanneauGrouper() {
  const bool montrer = !grouper_->isVisible();
  if (montrer) {
    QWidget* area = grouper_->parentWidget();
    grouper_->adjustSize();
    grouper_->move((area->width() - grouper_->width()) / 2, (area->height() - grouper_->height()) / 2);
    grouper_->show();
    grouper_->raise();
  } else {
    grouper_->hide();
  }
  if (auto* b = qobject_cast<QPushButton*>(main_.controleCommande(C::Grouper))) b->setChecked(montrer);
}

void GroupPanel::traiter() {
  table_->commitEdit();
  OptionsGrouper o;
  o.source = source_->checkedId() == 1 ? OptionsGrouper::Source::Libelles : OptionsGrouper::Source::Noms;
  o.majusculeMinuscule = majuscules_->isChecked();
  o.cible = cible_->checkedId() == 1 ? OptionsGrouper::Cible::NonAffectes : OptionsGrouper::Cible::Tous;
  o.comparaison = comparaison_->checkedId() == 1   ? OptionsGrouper::Comparaison::Debut
                  : comparaison_->checkedId() == 2 ? OptionsGrouper::Comparaison::Inclus
                                                   : OptionsGrouper::Comparaison::Complete;
  const ResultatGrouper r = traiter_groupes(main_.document(), o);
  EffetGroupes e;
  e.groupes = r.fait;
  appliquer(e);
}

void GroupPanel::annulerAffectation() {
  EffetGroupes e;
  e.groupes = annuler_affectation(main_.document());
  appliquer(e);
}

void GroupPanel::desaffecterTout() {
  EffetGroupes e;
  e.groupes = desaffecter_tout(main_.document());
  appliquer(e);
}

void GroupPanel::coller() {
  table_->commitEdit();
  // Text only: a picture on the clipboard reads as no text.
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  const QString text = data && data->hasText() ? data->text() : QString();
  appliquer(coller_legendes(main_.document(), u8(text), groupeCourant_));
}

void GroupPanel::copier() {
  table_->commitEdit();
  const std::string text = copier_legendes(main_.document());
  QGuiApplication::clipboard()->setText(qs(text));
  main_.document().modified = true;
}

void GroupPanel::trier() {
  table_->commitEdit();
  appliquer(trier_legendes(main_.document(), groupeCourant_));
}

void GroupPanel::effacer() {
  table_->commitEdit();
  appliquer(effacer_legendes(main_.document(), groupeCourant_));
}

void GroupPanel::clusters() {
  table_->commitEdit();
  // The folder of the clipboard exchange with R (the program directory when the one
  // set does not exist).
  std::filesystem::path dir = programPaths().programDir;
  const std::string set = main_.reglages().repertoirePressePapier;
  std::error_code ec;
  if (!set.empty() && std::filesystem::is_directory(pathFromUtf8(set), ec)) dir = pathFromUtf8(set);
  const ResultatClusters r = clusters_vers_groupes(main_.document(), dir, groupeCourant_);
  EffetGroupes e;
  e.groupes = r.fait;
  e.legendes = r.fait;
  appliquer(e);
}

}  // namespace ionaras::ui
