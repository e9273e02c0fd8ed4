// The constants window on a program directory with the shipped database: its grids,
// the temperature, the species edits reaching the engine, the search, the copy, the
// documents, the save and the keys that close it.
#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <fstream>

#include "UiTestSupport.h"
#include "core/constants/Constantes.h"
#include "core/constants/Especes.h"
#include "core/files/TextFile.h"
#include "core/messages/MessageTable.h"
#include "core/table/NumberText.h"
#include "ui/ConstantsWindow.h"
#include "ui/GridModel.h"
#include "ui/MainWindow.h"
#include "ui/QtText.h"
#include "ui/ShellServices.h"

using namespace ionaras;
using namespace ionaras::ui;
using ionaras::test::readAll;
using ionaras::test::UiHome;

namespace {

/// The shipped files behind a temporary program directory, the French texts, and the
/// process-wide species and constants restored afterwards.
struct Fixture {
  Fixture() { charger_langue(kLangueFrancais, false); }
  UiHome home;
  ScopedEspeces especes{TableEspeces()};
  ScopedConstantes constantes{TableConstantes()};
  RecordingShellServices shell;
  struct ShellScope {
    explicit ShellScope(ShellServices* s) { setShell(s); }
    ~ShellScope() { setShell(nullptr); }
  } shellScope{&shell};
};

/// Grid row of the constant `cste`, through the window's model (-1 when absent).
int rowOf(ConstantsWindow& w, const char* cste) {
  GridModel* m = w.modeleConstantes();
  for (int r = 0; r < m->rowCount(); ++r)
    if (m->data(m->index(r, 3), Qt::DisplayRole).toString() == QLatin1String(cste)) return r + 1;
  return -1;
}

QString cell(ConstantsWindow& w, int gridRow, int col) {
  GridModel* m = w.modeleConstantes();
  return m->data(m->index(gridRow - 1, col), Qt::DisplayRole).toString();
}

bool informed(const ScriptedDialogs& d, const std::string& text) {
  for (const auto& e : d.log)
    if (e.kind == ScriptedDialogs::Entry::Inform && e.question.text.find(text) != std::string::npos) return true;
  return false;
}

void writeFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary);
  f << text;
}

void moveMouseOver(QWidget* w, QPoint pos) {
  QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(w, &move);
}

void showActive(QWidget& w) {
  w.show();
  QApplication::setActiveWindow(&w);
  QVERIFY(QTest::qWaitForWindowActive(&w));
}

}  // namespace

class ConstantsWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void gridsShowTheShippedDatabase();
  void temperatureUpdatesLogK_data();
  void temperatureUpdatesLogK();
  void enterInTheTemperatureBoxCopiesItToTheMainWindow();
  void unreadableTemperatureIsToldAndComputedAt25();
  void speciesEditReachesTheEngine();
  void speciesEditIsTakenWhenTheGridLosesTheFocus();
  void constantEditsOnlyWhenModifiable();
  void searchFindsAConstant();
  void copyAsksThenCopiesTheSelection();
  void missingDocumentIsReported_data();
  void missingDocumentIsReported();
  void presentDocumentIsOpened();
  void periodicTableFromAtomesTxt();
  void pictureOfThePhysicalConstants();
  void saveWritesTheTableReadAtTheNextStart();
  void escAndTableauClose();
  void quitterCallsTheQuitProcedure();
  void captionsAndHintsFromTheLanguageFiles();
  void wiredToTheMainWindow();
  void look();
};

void ConstantsWindowTest::gridsShowTheShippedDatabase() {
  Fixture f;
  ConstantsWindow w;
  for (const char* cste : {"K0", "K1", "K2", "Kc", "Kr", "Kd", "Kg", "Ka", "Ki13", "Ki14"})
    QVERIFY2(rowOf(w, cste) > 0, cste);
  QCOMPARE(w.findChild<QLabel*>("cstFileLabel")->text(), QStringLiteral("de wateq4f.dat"));
  QVERIFY(w.findChild<QLabel*>("cstCountLabel")->text().startsWith(QString::number(constantes().rowCount() - 1) + " "));
  QCOMPARE(w.modeleConstantes()->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(),
           QStringLiteral("Log(K(T))"));

  // The species grid: 31 species under the six headers, copied into the engine's records.
  GridModel* s = w.modeleEspeces();
  QCOMPARE(s->rowCount(), kNombreEspeces);
  QCOMPARE(s->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("espèce"));
  QCOMPARE(s->data(s->index(0, 0), Qt::DisplayRole).toString(), QString::fromStdString(especes().espece(1).nom));
  QVERIFY(espece_index("Ca") > 0);

  // Colours: van 't Hoff rows aqua in Log(K(T)) and dH, the species section aqua in
  // its first three columns.
  const int kd = rowOf(w, "Kd");
  const auto bg = [&](int row, int col) {
    return w.modeleConstantes()->data(w.modeleConstantes()->index(row - 1, col), Qt::BackgroundRole);
  };
  QCOMPARE(bg(kd, 4).value<QColor>(), QColor(0, 255, 255));
  QCOMPARE(bg(kd, 7).value<QColor>(), QColor(0, 255, 255));
  QVERIFY(!bg(rowOf(w, "Kc"), 4).isValid());
  QCOMPARE(bg(rowOf(w, "Ki13"), 1).value<QColor>(), QColor(0, 255, 255));
  QVERIFY(!w.findChild<QPlainTextEdit*>("cstMethodsText")->toPlainText().isEmpty());
}

void ConstantsWindowTest::temperatureUpdatesLogK_data() {
  QTest::addColumn<char>("separator");
  QTest::addColumn<QString>("temperature");
  QTest::addColumn<QString>("logK");  // "Kc", 4 decimals
  QTest::newRow("25 °C, point") << '.' << "25"
                                << "-8.4798";
  QTest::newRow("10 °C, point") << '.' << "10"
                                << "-8.4105";
  QTest::newRow("10 °C, comma") << ',' << "10,0"
                                << "-8,4105";
  QTest::newRow("-300 °C is computed at 25 °C") << '.' << "-300"
                                                << "-8.4798";
}

void ConstantsWindowTest::temperatureUpdatesLogK() {
  QFETCH(char, separator);
  QFETCH(QString, temperature);
  QFETCH(QString, logK);
  ScopedDecimalSeparator sep(separator);
  Fixture f;
  ConstantsWindow w;
  w.prendreTemperature(QStringLiteral("40"));
  const int kc = rowOf(w, "Kc");
  const QString at40 = cell(w, kc, 4);
  w.findChild<QLineEdit*>("cstEditTemperature")->setText(temperature);
  QTest::mouseClick(w.findChild<QPushButton*>("cstButtonCalcul"), Qt::LeftButton);
  QCOMPARE(cell(w, kc, 4), logK);
  QVERIFY(cell(w, kc, 4) != at40);
  // log K rounds to -8.48 at 25 °C, the value of the database.
  if (temperature == "25") QCOMPARE(std::round(lire_nombre(u8(cell(w, kc, 4))) * 100) / 100, -8.48);
  // K(T) = 10^log K (K0, log K about -1.5: K has enough digits to compare).
  const int k0 = rowOf(w, "K0");
  QVERIFY(std::fabs(std::log10(lire_nombre(u8(cell(w, k0, 6)))) - lire_nombre(u8(cell(w, k0, 4)))) < 1e-3);
  QVERIFY(f.home.dialogs.log.empty());
}

void ConstantsWindowTest::enterInTheTemperatureBoxCopiesItToTheMainWindow() {
  Fixture f;
  ConstantsWindow w;
  QString copied;
  w.temperatureVersPrincipale = [&](const QString& t) { copied = t; };
  auto* box = w.findChild<QLineEdit*>("cstEditTemperature");
  box->setText("10");
  QTest::keyClick(box, Qt::Key_Return);
  QCOMPARE(copied, QStringLiteral("10"));
  QCOMPARE(cell(w, rowOf(w, "Kc"), 4), QStringLiteral("-8.4105"));
  // "--> Calcul" computes without copying; the recalculation's copy comes the other way.
  copied.clear();
  w.prendreTemperature("25");
  QCOMPARE(w.temperature(), QStringLiteral("25"));
  QCOMPARE(cell(w, rowOf(w, "Kc"), 4), QStringLiteral("-8.4798"));
  QVERIFY(copied.isEmpty());
}

void ConstantsWindowTest::unreadableTemperatureIsToldAndComputedAt25() {
  Fixture f;
  ConstantsWindow w;
  w.prendreTemperature("abc");
  QVERIFY(informed(f.home.dialogs, message(1677)));
  QCOMPARE(w.temperature(), QStringLiteral("25"));
  QCOMPARE(cell(w, rowOf(w, "Kc"), 4), QStringLiteral("-8.4798"));
}

void ConstantsWindowTest::speciesEditReachesTheEngine() {
  Fixture f;
  ConstantsWindow w;
  showActive(w);
  QTableView* view = w.vueEspeces();
  const int ca = espece_index("Ca");
  QVERIFY(ca > 0);
  const QModelIndex mass = w.modeleEspeces()->index(ca - 1, 1);
  view->setFocus();
  view->setCurrentIndex(mass);
  view->edit(mass);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  QVERIFY(editor);
  editor->selectAll();
  QTest::keyClicks(editor, "50");
  QTest::keyClick(editor, Qt::Key_Return);
  QTRY_COMPARE(espece_donnee('M', "Ca"), 50.0);
  QVERIFY(informed(f.home.dialogs, "les modifications éventuelles sont prises en compte"));

  // Enter in the grid itself takes it into account again, with the notice.
  f.home.dialogs.log.clear();
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Return);
  QVERIFY(informed(f.home.dialogs, "les modifications éventuelles sont prises en compte"));

  // A species without a usable molar mass is named in the notice.
  f.home.dialogs.log.clear();
  w.modeleEspeces()->setData(w.modeleEspeces()->index(ca - 1, 1), "x", Qt::EditRole);
  QTest::keyClick(view, Qt::Key_Return);
  QVERIFY(informed(f.home.dialogs, "Ca (g/Mol)"));
}

void ConstantsWindowTest::speciesEditIsTakenWhenTheGridLosesTheFocus() {
  Fixture f;
  ConstantsWindow w;
  showActive(w);
  const int mg = espece_index("Mg");
  w.vueEspeces()->setFocus();
  QVERIFY(w.vueEspeces()->hasFocus());
  w.modeleEspeces()->setData(w.modeleEspeces()->index(mg - 1, 3), "99", Qt::EditRole);
  QCOMPARE(espece_donnee('X', "Mg") == 99.0, false);  // not yet
  w.findChild<QLineEdit*>("cstEditTemperature")->setFocus();
  QTRY_COMPARE(espece_donnee('X', "Mg"), 99.0);
  QVERIFY(informed(f.home.dialogs, "les modifications éventuelles sont prises en compte"));

  // Leaving the grid without a change tells nothing.
  f.home.dialogs.log.clear();
  w.vueEspeces()->setFocus();
  w.findChild<QLineEdit*>("cstEditTrouve")->setFocus();
  QApplication::processEvents();
  QVERIFY(f.home.dialogs.log.empty());
}

void ConstantsWindowTest::constantEditsOnlyWhenModifiable() {
  Fixture f;
  ConstantsWindow w;
  GridModel* m = w.modeleConstantes();
  const int kd = rowOf(w, "Kd");
  const QModelIndex dh = m->index(kd - 1, 7);
  QVERIFY(!(m->flags(dh) & Qt::ItemIsEditable));
  w.findChild<QCheckBox*>("cstCheckModifiable")->setChecked(true);
  QVERIFY(m->flags(dh) & Qt::ItemIsEditable);
  QVERIFY(!(m->flags(m->index(kd - 1, 4)) & Qt::ItemIsEditable));  // Log(K(T)) is a result
  // Dolomite follows van 't Hoff: without dH its log K becomes the constant log K25.
  const QString logK25 = cell(w, kd, 5);
  w.prendreTemperature("10");
  QVERIFY(cell(w, kd, 4) != logK25);
  m->setData(dh, "", Qt::EditRole);
  QCOMPARE(cell(w, kd, 4), logK25);
  QCOMPARE(m->data(m->index(kd - 1, 4), Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
  QCOMPARE(constantes().logK("Kd", 283.15), lire_nombre(u8(logK25)));  // the engine sees it
}

void ConstantsWindowTest::searchFindsAConstant() {
  Fixture f;
  ConstantsWindow w;
  auto* box = w.findChild<QLineEdit*>("cstEditTrouve");
  QCOMPARE(box->text(), QStringLiteral("ca"));
  box->setText("Mg(CO3)");
  QTest::mouseClick(w.findChild<QPushButton*>("cstButtonSuivant"), Qt::LeftButton);
  QModelIndex cur = w.vueConstantes()->currentIndex();
  QVERIFY(cur.isValid());
  QCOMPARE(cur.column(), 2);
  QVERIFY(cell(w, cur.row() + 1, 1).toUpper().contains("MG(CO3)") ||
          cell(w, cur.row() + 1, 2).toUpper().contains("MG(CO3)"));
  const int first = cur.row();
  // Enter (and PageDown) in the box go on, PageUp comes back.
  QTest::keyClick(box, Qt::Key_Return);
  const int second = w.vueConstantes()->currentIndex().row();
  QVERIFY(second > first);
  QTest::keyClick(box, Qt::Key_PageUp);
  QCOMPARE(w.vueConstantes()->currentIndex().row(), first);
  // Not found: the current row stays.
  box->setText("zzzz");
  QVERIFY(!w.chercher(true));
  QCOMPARE(w.vueConstantes()->currentIndex().row(), first);
  // End and Home in the table: last and first rows.
  w.vueConstantes()->setFocus();
  QTest::keyClick(w.vueConstantes(), Qt::Key_End);
  QCOMPARE(w.vueConstantes()->currentIndex().row(), w.modeleConstantes()->rowCount() - 1);
  QTest::keyClick(w.vueConstantes(), Qt::Key_Home);
  QCOMPARE(w.vueConstantes()->currentIndex().row(), 0);
}

void ConstantsWindowTest::copyAsksThenCopiesTheSelection() {
  Fixture f;
  ConstantsWindow w;
  QApplication::clipboard()->setText("avant");
  QTableView* v = w.vueConstantes();
  const int kc = rowOf(w, "Kc");
  v->selectionModel()->select(
      QItemSelection(w.modeleConstantes()->index(kc - 1, 1), w.modeleConstantes()->index(kc - 1, 3)),
      QItemSelectionModel::ClearAndSelect);
  f.home.dialogs.answerConfirm(false);
  QTest::mouseClick(w.findChild<QPushButton*>("cstButtonPressePapier"), Qt::LeftButton);
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("avant"));
  QCOMPARE(f.home.dialogs.log.back().question.text, message(513));
  f.home.dialogs.answerConfirm(true);
  w.copier();
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("minéral_ions\téquilibre\tcste\t\r\n") + cell(w, kc, 1) +
                                                  "\t" + cell(w, kc, 2) + "\tKc\t\r\n");
  // Alt and a key in the table: the same question.
  f.home.dialogs.answerConfirm(false);
  v->setFocus();
  QTest::keyClick(v, Qt::Key_C, Qt::AltModifier);
  QCOMPARE(f.home.dialogs.log.size(), std::size_t(3));
}

void ConstantsWindowTest::missingDocumentIsReported_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("file");
  QTest::newRow("black and white") << "cstButtonTableauNoirBlanc"
                                   << "fr-black.pdf";
  QTest::newRow("colour") << "cstButtonTableauCouleur"
                          << "fr-color25.pdf";
  QTest::newRow("isotopes") << "cstButtonIsotopes"
                            << "isotopes.txt";
  QTest::newRow("C14") << "cstButtonFormulesC14"
                       << "C14_Formules.pdf";
  QTest::newRow("physical constants") << "cstButtonConstantesPhysiques"
                                      << "Cst.jpg";
  QTest::newRow("personal workbook") << "cstButtonTableauPerso"
                                     << "Tableau_périodique_ncoul.xls";
  QTest::newRow("interpolations") << "cstButtonInterpolations"
                                  << "correction de dérive linéaire entre 2 points.xls";
}

void ConstantsWindowTest::missingDocumentIsReported() {
  QFETCH(QString, button);
  QFETCH(QString, file);
  Fixture f;
  ConstantsWindow w;
  QTest::mouseClick(w.findChild<QPushButton*>(button), Qt::LeftButton);
  QCOMPARE(f.home.dialogs.log.size(), std::size_t(1));
  std::string expected(1, '<');
  expected += pathToUtf8(f.home.dir() / u8(file));
  expected += "> introuvable";
  QCOMPARE(f.home.dialogs.log[0].question.text, expected);
  QVERIFY(f.shell.opened.isEmpty());
  QVERIFY(!w.tableauPeriodiqueAffiche() && !w.imageAffichee());
}

void ConstantsWindowTest::presentDocumentIsOpened() {
  Fixture f;
  ConstantsWindow w;
  writeFile(f.home.file("fr-black.pdf"), "%PDF-1.4\n");
  writeFile(f.home.file("isotopes.txt"), "H\t1H 99.98\n");
  QTest::mouseClick(w.findChild<QPushButton*>("cstButtonTableauNoirBlanc"), Qt::LeftButton);
  QTest::mouseClick(w.findChild<QPushButton*>("cstButtonIsotopes"), Qt::LeftButton);
  QCOMPARE(f.shell.opened.size(), 2);
  QVERIFY(f.shell.opened[0].endsWith("fr-black.pdf"));
  QVERIFY(f.shell.opened[1].endsWith("isotopes.txt"));
  QVERIFY(f.home.dialogs.log.empty());
  // No program to open it: told with the path.
  f.shell.result = false;
  QVERIFY(!ouvrir_document_reference("fr-black.pdf"));
  QVERIFY(informed(f.home.dialogs, message(1240)));
}

void ConstantsWindowTest::periodicTableFromAtomesTxt() {
  Fixture f;
  ConstantsWindow w;
  writeFile(f.home.file("atomes.txt"), "Z\tSymbole\tMasse\r\n1\tH\t1.008\r\n2\tHe\t4.0026\r\n");
  QTest::mouseClick(w.findChild<QPushButton*>("cstButtonTableauPeriodique"), Qt::LeftButton);
  QVERIFY(w.tableauPeriodiqueAffiche());
  QCOMPARE(w.vueAtomes()->model()->rowCount(), 2);
  QCOMPARE(w.vueAtomes()->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
           QStringLiteral("Symbole"));
  // The copy takes the grid shown.
  w.vueAtomes()->selectionModel()->select(w.vueAtomes()->model()->index(1, 1), QItemSelectionModel::ClearAndSelect);
  f.home.dialogs.answerConfirm(true);
  w.copier();
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Symbole\t\r\nHe\t\r\n"));
  QTest::mouseClick(w.findChild<QPushButton*>("cstButtonConstantesWateq"), Qt::LeftButton);
  QVERIFY(!w.tableauPeriodiqueAffiche());
}

void ConstantsWindowTest::pictureOfThePhysicalConstants() {
  Fixture f;
  ConstantsWindow w;
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  // An unreadable picture is told; nothing shows.
  writeFile(f.home.file("Cst.jpg"), "not a picture");
  w.basculerImage();
  QVERIFY(informed(f.home.dialogs, message(1690)));
  QVERIFY(!w.imageAffichee());
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  QVERIFY(picture.save(QString::fromStdString(pathToUtf8(f.home.file("Cst.jpg"))), "JPG"));
  QTest::mouseClick(w.findChild<QPushButton*>("cstButtonConstantesPhysiques"), Qt::LeftButton);
  QVERIFY(w.imageAffichee());
  // A click on the picture closes it, back to the constants.
  QTest::mouseClick(w.findChild<QLabel*>("cstPicturePanel"), Qt::LeftButton);
  QVERIFY(!w.imageAffichee());
  QVERIFY(w.vueConstantes()->isVisible());
  // The button toggles it; a click on the bare window closes it too.
  w.basculerImage();
  QVERIFY(w.imageAffichee());
  w.basculerImage();
  QVERIFY(!w.imageAffichee());
  w.basculerImage();
  QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(w.width() - 3, w.height() / 2));
  QVERIFY(!w.imageAffichee());
}

void ConstantsWindowTest::saveWritesTheTableReadAtTheNextStart() {
  Fixture f;
  {
    ConstantsWindow w;
    w.findChild<QCheckBox*>("cstCheckModifiable")->setChecked(true);
    const int kc = rowOf(w, "Kc");
    w.modeleConstantes()->setData(w.modeleConstantes()->index(kc - 1, 1), "calcite modifiée", Qt::EditRole);
    f.home.dialogs.answer('N');
    QTest::mouseClick(w.findChild<QPushButton*>("cstButtonEnregistrer"), Qt::LeftButton);
    QVERIFY(!std::filesystem::exists(f.home.file("wateq4f_comma.dat")));
    QCOMPARE(f.home.dialogs.log[0].question.title, message(524));
    f.home.dialogs.answer('O');
    QVERIFY(w.enregistrer());
    QVERIFY(readAll(f.home.file("wateq4f_comma.dat")).find("calcite modifiée") == std::string::npos);  // Windows-1252
    QVERIFY(readAll(f.home.file("wateq4f_comma.dat"))
                .find("calcite modifi\xE9"
                      "e") != std::string::npos);
  }
  ConstantsWindow again;
  QCOMPARE(again.findChild<QLabel*>("cstFileLabel")->text(), QStringLiteral("de wateq4f_comma.dat"));
  QCOMPARE(cell(again, rowOf(again, "Kc"), 1), QStringLiteral("calcite modifiée"));
  QVERIFY(rowOf(again, "Ki13") > 0);
}

void ConstantsWindowTest::escAndTableauClose() {
  Fixture f;
  ConstantsWindow w;
  w.afficher();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QVERIFY(w.isModal() || w.windowModality() == Qt::ApplicationModal);
  QTest::keyClick(&w, Qt::Key_Escape);
  QVERIFY(!w.isVisible());
  // Esc with the focus in the constant table closes too.
  w.afficher();
  w.vueConstantes()->setFocus();
  QTest::keyClick(w.vueConstantes(), Qt::Key_Escape);
  QVERIFY(!w.isVisible());
  w.afficher();
  QTest::mouseClick(w.findChild<QPushButton*>("cstPanelTableau"), Qt::LeftButton);
  QVERIFY(!w.isVisible());
}

void ConstantsWindowTest::quitterCallsTheQuitProcedure() {
  Fixture f;
  ConstantsWindow w;
  int calls = 0;
  bool ends = false;
  w.quitter = [&] {
    ++calls;
    return ends;
  };
  w.afficher();
  QTest::mouseClick(w.findChild<QPushButton*>("cstButtonQuitter"), Qt::LeftButton);
  QCOMPARE(calls, 1);
  QVERIFY(w.isVisible());  // the user stayed
  ends = true;
  QTest::mouseClick(w.findChild<QPushButton*>("cstButtonQuitter"), Qt::LeftButton);
  QCOMPARE(calls, 2);
  QVERIFY(!w.isVisible());
}

void ConstantsWindowTest::captionsAndHintsFromTheLanguageFiles() {
  Fixture f;
  ConstantsWindow w;
  for (const Legende& l : ConstantsWindow::legendes()) {
    QObject* o = w.findChild<QObject*>(QLatin1String(l.objet));
    QVERIFY2(o, l.objet);
    for (int n : {l.texte, l.aide[0], l.aide[1], l.aide[2], l.infobulle}) {
      if (!n) continue;
      QVERIFY2(!msg(n).startsWith("ww(") && msg(n) != "-", l.objet);
    }
  }
  QCOMPARE(w.windowTitle(), QStringLiteral("Constantes et équations"));
  QCOMPARE(w.findChild<QPushButton*>("cstButtonCalcul")->text(), QStringLiteral("--> Calcul"));
  QCOMPARE(w.findChild<QPushButton*>("cstButtonEnregistrer")->toolTip(),
           QStringLiteral("des éventuelles modifications dans wateq4f_comma.dat"));
  QCOMPARE(w.findChild<QLabel*>("cstSeparatorLabel")->text(), msg(decimalSeparator() == ',' ? 516 : 517));

  // Hints: over "Enregistrer" messages 528-530, over Log(K(T)) 519-521, over the
  // bare window nothing.
  moveMouseOver(w.findChild<QPushButton*>("cstButtonEnregistrer"), {3, 3});
  QCOMPARE(w.lignesAide()[0], msg(528));
  QCOMPARE(w.lignesAide()[2], msg(530));
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QTableView* v = w.vueConstantes();
  const QRect r = v->visualRect(w.modeleConstantes()->index(5, 4));
  moveMouseOver(v->viewport(), r.center());
  QCOMPARE(w.lignesAide()[0], msg(519));
  const QRect carbonate = v->visualRect(w.modeleConstantes()->index(0, 5));
  moveMouseOver(v->viewport(), carbonate.center());
  QCOMPARE(w.lignesAide()[1], QStringLiteral(" K0=#CO2   137  Ligne 588    K1=#H2CO3 35   Ligne 338"));
  moveMouseOver(&w, {1, 1});
  QCOMPARE(w.lignesAide()[0], QString());

  // English.
  charger_langue(kLangueAnglais, false);
  w.appliquerLegendes();
  QCOMPARE(w.windowTitle(), QStringLiteral("Constants and equations"));
  QCOMPARE(w.findChild<QCheckBox*>("cstCheckModifiable")->text(), QStringLiteral("Editable"));
  charger_langue(kLangueFrancais, false);
}

void ConstantsWindowTest::wiredToTheMainWindow() {
  Fixture f;
  auto main = f.home.mainWindow();
  ConstantsWindow w(main.get());
  brancherFenetreConstantes(*main, w);
  main->findChild<QAction*>("actionConstantes")->trigger();
  QVERIFY(w.isVisible());
  QCOMPARE(w.windowModality(), Qt::ApplicationModal);

  // "Recalculer" copies Tc into the window's temperature first.
  auto* tc = main->centralWidget()->findChild<QLineEdit*>("editTemperature");
  QVERIFY(tc);
  tc->setText("10");
  QTest::mouseClick(main->findChild<QPushButton*>("buttonRecalculer"), Qt::LeftButton);
  QCOMPARE(w.temperature(), QStringLiteral("10"));
  QCOMPARE(cell(w, rowOf(w, "Kc"), 4), QStringLiteral("-8.4105"));
  // Enter in the window's box copies it into Tc.
  auto* box = w.findChild<QLineEdit*>("cstEditTemperature");
  box->setText("15");
  QTest::keyClick(box, Qt::Key_Return);
  QCOMPARE(tc->text(), QStringLiteral("15"));

  // The language of the main window re-captions the window.
  main->findChild<QAction*>("actionAnglais")->trigger();
  QCOMPARE(w.windowTitle(), QStringLiteral("Constants and equations"));
  main->findChild<QAction*>("actionFrancais")->trigger();
  QCOMPARE(w.windowTitle(), QStringLiteral("Constantes et équations"));

  // "Quitter": the quit procedure of the main window; Non to its final question stays.
  f.home.dialogs.log.clear();
  f.home.dialogs.answer('N');
  QTest::mouseClick(w.findChild<QPushButton*>("cstButtonQuitter"), Qt::LeftButton);
  QCOMPARE(f.home.dialogs.log.size(), std::size_t(1));
  QCOMPARE(f.home.dialogs.log[0].question.title, message(102));
  QVERIFY(w.isVisible());
  QVERIFY(!main->fin());
  w.hide();
}

// Writes pictures of the window when IONARAS_CAPTURE names a folder (to look at it).
void ConstantsWindowTest::look() {
  const QByteArray dir = qgetenv("IONARAS_CAPTURE");
  if (dir.isEmpty()) QSKIP("IONARAS_CAPTURE not set");
  Fixture f;
  ConstantsWindow w;
  w.resize(1280, 820);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  w.findChild<QLineEdit*>("cstEditTrouve")->setText("calcite");
  w.chercher(true);
  moveMouseOver(w.vueConstantes()->viewport(),
                w.vueConstantes()->visualRect(w.modeleConstantes()->index(2, 4)).center());
  QVERIFY(w.grab().save(QString::fromUtf8(dir) + "/constants_window.png"));
  writeFile(f.home.file("atomes.txt"), "Z\tSymbole\tNom\tMasse\r\n1\tH\tHydrogène\t1.008\r\n2\tHe\tHélium\t4.0026\r\n");
  w.afficherTableauPeriodique(true);
  QVERIFY(w.grab().save(QString::fromUtf8(dir) + "/constants_window_atoms.png"));
}

QTEST_MAIN(ConstantsWindowTest)
#include "ConstantsWindowTest.moc"
