// A view of the one symbol grid ("Gr.", "Bord", "Légende", "Affiche", "Taille",
// "Polyg.", "Penché", "Plein", "épais.", "Croix"). Every diagram window shows the same
// model, so an edit in one window is seen by all of them.
//   - double click on "Affiche", "Penché", "Plein" or "Croix" toggles "x" / empty;
//   - a left click on "Gr." or "Bord" opens the colour dialog for the group's fill or
//     border colour (the group colour table of the document);
//   - F9 copies the current cell into every row below (after a confirmation); on the
//     colour columns it copies the colour;
//   - hovering a cell shows the help of its column in the window's help lines;
//   - leaving the grid sends the legends to the main window's group table.
#pragma once

#include <QTableView>
#include <functional>

namespace ionaras::ui {

class Diagrammes;

class SymbolGridView : public QTableView {
  Q_OBJECT
 public:
  explicit SymbolGridView(Diagrammes& contexte, QWidget* parent = nullptr);

  /// Where the help lines of the hovered column go (the window's help memo).
  std::function<void(const QString&, const QString&, const QString&)> aide;
  /// After a change that the drawing shows (toggle, colour, fill-down).
  std::function<void()> modifie;

  // The actions, on grid cells (column, grid row 1..30), for the mouse, keys and tests.
  void basculer(int col, int ligne);
  void choisirCouleur(int col, int ligne);
  void recopierVersLeBas(int col, int ligne);
  /// The help lines of a column.
  static std::array<QString, 3> aideColonne(int col);
  /// Leaving the grid: legends to the main window's group table.
  void quitterGrille();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  Diagrammes& ctx_;
};

}  // namespace ionaras::ui
