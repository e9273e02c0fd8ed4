// The data-file commands of the main window: open (complete or data only), save,
// reopen a recent file, read the shown file again, the autosave cycle.
#pragma once

namespace ionaras::ui {

class MainWindow;

/// Connects the file commands of `main` to the readers and writers.
void brancherCommandesFichiers(MainWindow& main);

}  // namespace ionaras::ui
