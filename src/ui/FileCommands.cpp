#include "ui/FileCommands.h"

#include "ui/MainWindow.h"

namespace ionaras::ui {

void brancherCommandesFichiers(MainWindow& main) {
  // The data-file readers and writers are wired here as they land.
  (void)main;
}

}  // namespace ionaras::ui
