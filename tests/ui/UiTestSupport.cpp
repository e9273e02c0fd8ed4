/*
 * Test helpers that run the main window against a temporary program directory and drive its
 * analysis table. UiHome points the global program paths at its temporary directory plus the
 * shipped data for as long as it lives, then restores the previous paths. TableWindow builds a
 * shown, active window on top of a UiHome and fills the first column with the given names. It then
 * offers cell access by column header, clicking of commands, and queries of the scripted-dialog
 * log.
 */
#include "UiTestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <fstream>

#include "core/editing/Commandes.h"
#include "core/files/ParameterFile.h"
#include "ui/AnalysisTableModel.h"
#include "ui/AnalysisTableView.h"
#include "ui/MainWindow.h"

namespace ionaras::test {

// saved_ captures the current paths before they are replaced, so the destructor can put them back.
UiHome::UiHome() : saved_(programPaths()) {
  ProgramPaths p;
  p.programDir = tmp_.path().toStdString();
  p.dataDirs = {IONARAS_SHIPPED_DATA};
  setProgramPaths(p);
}

UiHome::~UiHome() { setProgramPaths(saved_); }

std::filesystem::path UiHome::dir() const { return tmp_.path().toStdString(); }

std::unique_ptr<ui::MainWindow> UiHome::mainWindow(std::vector<std::string> arguments) {
  ui::MainWindowContext ctx;
  ctx.programDir = dir();
  ctx.parameterFile = fichier_parametres();
  ctx.recentFile = fichier_programme("~ionaras.~rvr");
  ctx.arguments = std::move(arguments);
  auto w = std::make_unique<ui::MainWindow>(ctx);
  w->appliquer_langue();
  return w;
}

std::string readAll(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

TableWindow::TableWindow(const std::vector<std::string>& names, bool minimumStored) {
  // Written before the window is created, so the option is already in the parameter file the
  // window is given.
  if (minimumStored) ecrire_parametre(fichier_parametres(), "options_minimum", "true");
  w = home.mainWindow();
  w->resize(1400, 900);
  w->show();
  QApplication::setActiveWindow(w.get());
  // Only a warning: the test continues even if activation times out.
  if (!QTest::qWaitForWindowActive(w.get())) qWarning("the main window did not become active");
  AnalysisTable& t = table();
  const int n = static_cast<int>(names.size());
  t.setAnalysisCount(n);
  // Table rows are 1-based and column 1 holds the names, so names(3) puts E1, E2 and E3 in rows 1
  // to 3.
  numeroter_analyses(t, 1, n);
  for (int r = 1; r <= n; ++r) t.setCell(1, r, names[static_cast<std::size_t>(r - 1)]);
  // The table was edited directly, so the window is told afterwards.
  w->tableauModifie();
}

std::vector<std::string> TableWindow::names(int n) {
  std::vector<std::string> out;
  for (int r = 1; r <= n; ++r) out.push_back("E" + std::to_string(r));
  return out;
}

AnalysisTable& TableWindow::table() { return w->document().table; }
int TableWindow::col(std::string_view header) { return table().find(header); }
std::string TableWindow::cell(std::string_view header, int row) { return table().cell(col(header), row); }
void TableWindow::set(std::string_view header, int row, std::string value) {
  table().setCell(col(header), row, std::move(value));
}

std::vector<std::string> TableWindow::column(std::string_view header) {
  std::vector<std::string> out;
  for (int r = 1; r <= table().analysisCount(); ++r) out.push_back(cell(header, r));
  return out;
}

QPoint TableWindow::centre(int column, int row) {
  // Model rows are 0-based, so table row 1 maps to model row 0; the column is passed unchanged.
  const QModelIndex i = w->tableModel()->index(row - 1, column);
  // Scrolls the cell into view so that visualRect gives its on-screen position.
  static_cast<QTableView*>(w->tableView())->scrollTo(i);
  return w->tableView()->visualRect(i).center();
}

void TableWindow::click(CommandeId id) {
  QObject* o = w->controleCommande(id);
  if (auto* b = qobject_cast<QAbstractButton*>(o)) {
    if (!b->isEnabled()) QTest::qFail(commande(id).cle, __FILE__, __LINE__);  // a disabled button does nothing
    b->click();
  } else if (auto* a = qobject_cast<QAction*>(o)) {
    a->trigger();
  } else {
    QTest::qFail(commande(id).cle, __FILE__, __LINE__);
  }
}

std::string TableWindow::lastNotice() const {
  // Searches from the newest entry back and returns an empty string if there is no Inform entry.
  for (auto it = home.dialogs.log.rbegin(); it != home.dialogs.log.rend(); ++it)
    if (it->kind == ScriptedDialogs::Entry::Inform) return it->question.text;
  return {};
}

// Points into the log, so it is valid only while the log is unchanged; returns null if there is no
// Ask entry.
const ScriptedDialogs::Entry* TableWindow::lastAsk() const {
  for (auto it = home.dialogs.log.rbegin(); it != home.dialogs.log.rend(); ++it)
    if (it->kind == ScriptedDialogs::Entry::Ask) return &*it;
  return nullptr;
}

}  // namespace ionaras::test
