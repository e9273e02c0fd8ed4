/*
 * Records undo steps for the analysis table's cells. commencer snapshots the texts of a clamped
 * rectangle; terminer compares them with the table after the edit and keeps only the changed cells
 * as one step; annuler writes the latest step back. Each terminer needs a commencer before it; a
 * terminer with no pending commencer returns false and does nothing.
 */
#include "core/editing/HistoriqueSaisies.h"

#include <algorithm>

namespace ionaras {

void HistoriqueSaisies::commencer(const AnalysisTable& table, int col0, int col1, int row0, int row1) {
  Instantane s;
  s.col0 = std::max(0, std::min(col0, col1));
  s.col1 = std::min(table.columnCount() - 1, std::max(col0, col1));
  s.row0 = std::max(1, std::min(row0, row1));
  s.row1 = std::min(table.rowCount() - 1, std::max(row0, row1));
  enCours_ = true;
  // An empty rectangle still marks an edit as pending, so the following terminer finds no cells
  // and keeps no step.
  if (s.col0 > s.col1 || s.row0 > s.row1) {
    avant_ = std::move(s);
    return;
  }
  const std::size_t n = static_cast<std::size_t>(s.col1 - s.col0 + 1) * static_cast<std::size_t>(s.row1 - s.row0 + 1);
  // Example: 2 columns by 600,000 rows is 1,200,000 cells, above the limit, so no texts are copied
  // and terminer clears the history.
  if (n > kCellulesMax) {
    s.tropGrand = true;
    avant_ = std::move(s);
    return;
  }
  s.textes.reserve(n);
  for (int r = s.row0; r <= s.row1; ++r)
    for (int c = s.col0; c <= s.col1; ++c) s.textes.push_back(table.cell(c, r));
  avant_ = std::move(s);
}

bool HistoriqueSaisies::terminer(const AnalysisTable& table) {
  if (!enCours_) return false;
  enCours_ = false;
  if (avant_.tropGrand) {
    vider();
    return false;
  }
  std::vector<Cellule> etape;
  std::size_t i = 0;
  for (int r = avant_.row0; r <= avant_.row1; ++r)
    for (int c = avant_.col0; c <= avant_.col1; ++c, ++i) {
      // A row that no longer exists (the edit emptied the table) reads empty.
      const std::string& apres = table.cell(c, r);
      // The index i walks the snapshot in the same row-major order it was filled, so each cell
      // meets its own old text. The old text is moved because the snapshot is reset just after.
      if (apres != avant_.textes[i]) etape.push_back({c, r, std::move(avant_.textes[i])});
    }
  avant_ = {};
  if (etape.empty()) return false;
  etapes_.push_back(std::move(etape));
  while (etapes_.size() > kEtapesMax) etapes_.pop_front();
  return true;
}

std::vector<HistoriqueSaisies::Cellule> HistoriqueSaisies::annuler(AnalysisTable& table) {
  if (etapes_.empty()) return {};
  std::vector<Cellule> etape = std::move(etapes_.back());
  etapes_.pop_back();
  // Cells outside the table's current bounds are not written back, but they are still returned as
  // part of the step.
  for (const Cellule& c : etape)
    if (c.row >= 1 && c.row < table.rowCount() && c.col >= 0 && c.col < table.columnCount())
      table.setCell(c.col, c.row, c.avant);
  return etape;
}

void HistoriqueSaisies::vider() {
  etapes_.clear();
  // Dropping the pending snapshot as well means a terminer called after vider returns false.
  enCours_ = false;
  avant_ = {};
}

}  // namespace ionaras
