// Undo of the edits of the analysis table's cells (Ctrl+Z): each edit is one step
// holding the former text of every cell it changed. An edit declares beforehand the
// rectangle it may touch; only the cells that really changed are kept, so that a
// fill of one column costs one column of texts, and an edit that changed nothing is
// no step. Edits that move rows (insert, delete, sort) clear the history: the row
// numbers of the steps would no longer name the same samples.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "core/table/AnalysisTable.h"

namespace ionaras {

class HistoriqueSaisies {
 public:
  /// A changed cell and its text before the edit.
  struct Cellule {
    int col = 0, row = 0;
    std::string avant;
  };
  /// Steps kept (the oldest are dropped beyond).
  static constexpr std::size_t kEtapesMax = 100;
  /// Cells a step may hold; a larger edit clears the history instead (it cannot be
  /// undone, and the texts would cost too much memory).
  static constexpr std::size_t kCellulesMax = 1'000'000;

  /// Before an edit of columns col0..col1 and rows row0..row1 (inclusive, clamped to
  /// the data rows and columns of the table).
  void commencer(const AnalysisTable& table, int col0, int col1, int row0, int row1);
  /// After the edit: keeps the cells that changed as one step. Returns true when a step
  /// was kept.
  bool terminer(const AnalysisTable& table);

  /// Puts back the texts of the last step; returns its cells (empty when there was no
  /// step). The step is dropped.
  std::vector<Cellule> annuler(AnalysisTable& table);

  bool vide() const { return etapes_.empty(); }
  std::size_t taille() const { return etapes_.size(); }
  void vider();

 private:
  struct Instantane {
    int col0 = 0, col1 = -1, row0 = 1, row1 = 0;
    bool tropGrand = false;           // beyond kCellulesMax: the edit clears the history
    std::vector<std::string> textes;  // row-major
  };
  bool enCours_ = false;
  Instantane avant_;
  std::deque<std::vector<Cellule>> etapes_;
};

}  // namespace ionaras
