// The diagram windows of the main window: their creation at start-up (in the
// program's window order: Piper 2nd, image export dialog 6th, group choice 8th), the
// hooks that keep them in step with the main window (legends, titles after a file is
// opened or saved, the document's diagram state after a read, the current sample,
// captions) and the commands that open them.
#pragma once

namespace ionaras::ui {

class Diagrammes;
class MainWindow;
struct Windows;

/// Creates the Piper window, the image export dialog and the group choice window for
/// `main`, records them in `w` (`w.diagrammes` owns them: delete it before the main
/// window), wires the main window's hooks and connects the commands "Piper" and
/// "Ternaires" (buttons "buttonPiper", "buttonTernaires", menu entries "actionPiper",
/// "actionTernaires") when the main window has them.
Diagrammes& brancherDiagrammes(MainWindow& main, Windows& w);

/// The same without the window list (tests); the caller owns the result and deletes
/// it before `main`.
Diagrammes* brancherDiagrammes(MainWindow& main);

/// The commands "Piper" (`ternaire` false) and "Ternaires": the main window is
/// disabled and autosaved, the drawing made square, the Piper window shown and drawn.
void ouvrirPiper(Diagrammes& d, bool ternaire);

}  // namespace ionaras::ui
