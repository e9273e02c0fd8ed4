// Sorting the samples by the current column. Whole rows move (column "n" with them:
// samples are not renumbered). Text order is the byte order of the texts
// (case-sensitive); number order reads each cell with `lire_nombre`; on the "Date"
// column the number orders compare dates (see Dates.h). Equal keys keep their order.
#pragma once

#include <vector>

#include "core/app/Document.h"

namespace ionaras {

enum class ModeTri { TexteCroissant, TexteDecroissant, NombreCroissant, NombreDecroissant };

struct ResultatTri {
  bool fait = false;
  /// Date sort: the rows (before the sort) whose non-empty cell is not a date; they
  /// are placed after the dated rows (and the empty cells after them), in their order.
  std::vector<int> lignesNonComparees;
};

/// `trier`: sorts rows 1..analysis count by column `col`; tells the user which rows
/// could not be compared. Rows are never lost or duplicated.
ResultatTri trier(Document& doc, ModeTri mode, int col);

}  // namespace ionaras
