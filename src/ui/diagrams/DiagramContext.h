// What the diagram windows share: the main window and its document, the one symbol
// grid (kept in the document's diagram state, which the data file reads and writes,
// and shown by every window through one model, so the windows' "copies" are equal by
// construction), the batch-assignment colour and mode, the image export dialog and
// the group choice window.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "core/diagrams/DiagramFrame.h"
#include "core/diagrams/SymbolGrid.h"

namespace ionaras {
struct Document;
}

namespace ionaras::ui {

class DiagramWindow;
class GridModel;
class GroupChoiceWindow;
class ImageExportDialog;
class MainWindow;
class PiperWindow;

class Diagrammes : public QObject {
  Q_OBJECT
 public:
  /// The context of `main`'s diagram windows. It deletes the windows it was given
  /// (`piper`, `exportImage`, `choixGroupe`) with it, and must go before `main`.
  explicit Diagrammes(MainWindow& main);
  ~Diagrammes() override;
  /// True while the windows are being deleted (their hooks then do nothing).
  bool fermeture() const { return fermeture_; }

  MainWindow& principale() const { return main_; }
  Document& document() const;
  GrilleSymboles& symboles() { return symboles_; }
  /// The one model of the symbol grid, shown by every window's grid view.
  GridModel& modeleSymboles() { return *modele_; }

  /// The symbol grid changed in bulk (a file read, legends from the group table).
  void symbolesRecharges();
  /// The group colours changed: the symbol grid views repaint; the document is changed.
  void couleursModifiees();
  /// Leaving a symbol grid: its legends go to the main window's group table.
  void legendesVersTableGroupes();
  /// The main window's group table was left: its numbers and legends into the grid.
  void groupesVersSymboles();

  /// Cells of the analysis table changed: the main window's table repaints and the
  /// document is marked modified.
  void tableModifiee();
  /// Makes a sample row the current row of the main window's table (and `colonne` the
  /// current column when given).
  void selectionnerLigne(int ligne, const char* colonne = nullptr);

  /// Every window redraws its screen image (the visible ones only).
  void redessinerVisibles();

  // Process-wide batch assignment state.
  Rgb couleurLot = kCouleurLotDepart;
  bool modeLot = false;

  PiperWindow* piper = nullptr;              // the Piper window (2nd window)
  ImageExportDialog* exportImage = nullptr;  // the image export dialog (6th window)
  GroupChoiceWindow* choixGroupe = nullptr;  // the group choice window (8th window)
  std::vector<DiagramWindow*> fenetres;

  /// The main window's option "Zoom par molette" (the wheel zooms the drawings).
  std::function<bool()> zoomParMolette;
  /// The main window's title field, read and written (the Piper window's title 2).
  std::function<QString()> titrePrincipal;
  std::function<void(const QString&)> changerTitrePrincipal;

 private:
  MainWindow& main_;
  GrilleSymboles symboles_;
  GridModel* modele_ = nullptr;
  bool propagation_ = false;
  bool fermeture_ = false;
};

}  // namespace ionaras::ui
