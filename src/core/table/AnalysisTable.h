// The analysis table: one row per water sample, one column per parameter.
//
// Row 0 holds the headers; rows 1..analysisCount() hold the samples (an empty table
// has 2 rows: the headers and one empty sample row). The 13 leading columns come
// first, then the 100 standard columns, then the supplementary columns. Species
// columns hold mg/L. At most kMaxAnalyses samples.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/table/Grid.h"

namespace ionaras {

inline constexpr int kMaxAnalyses = 10500;
inline constexpr int kLeadingColumns = 13;
inline constexpr int kStandardColumns = 100;
inline constexpr int kSchoellerSlots = 25;
inline constexpr int kStiffSlots = 40;

/// The 13 leading headers, in order ("n", "Nom", "Libellé", ... "TDS").
const std::array<std::string_view, kLeadingColumns>& entetes_principales();
/// The 100 standard headers, from "T°C" to "FI".
const std::array<std::string_view, kStandardColumns>& entetes_standard();
/// The header of the composite water-quality column (four tab-separated fields).
inline constexpr std::string_view kEnteteRyznar = "Ryznar\tR-tendance\tLangelier\tL-tendance";

class AnalysisTable : public Grid {
 public:
  AnalysisTable();

  int analysisCount() const { return analysisCount_; }
  /// Sets the count and the row count (count + 1, at least 2).
  void setAnalysisCount(int count);

  /// Empties every cell, writes the 13 leading headers, 2 rows, count 0, the default
  /// geometry, and empties the Schoeller and Stiff slot lists.
  void init_stringGrid1_n_analyse();
  /// Appends the 100 standard columns and the supplementary columns from the current
  /// column count, then refreshes the cached indexes.
  void complement_initialisation(const std::vector<std::string>& supplementary);
  /// Both of the above: the standard empty layout.
  void reinitialiser(const std::vector<std::string>& supplementary);

  /// `indice_grid` on this table.
  int indice_colonne(std::string_view header) { return indice_grid(*this, header); }

  /// Cached indexes of "Groupe", "Balance" and "cC±%", refreshed after every load and
  /// re-initialisation (the cell painting uses them).
  void refreshCachedColumns();
  int colonneGroupe() const { return colGroupe_; }
  int colonneBalance() const { return colBalance_; }
  int colonneEcartConductivite() const { return colEcart_; }

  /// Row of each Schoeller slot 1..25 and Stiff slot 1..40 (0 = free); index 0 unused.
  std::array<int, kSchoellerSlots + 1> schoellerRows{};
  std::array<int, kStiffSlots + 1> stiffRows{};

 private:
  int analysisCount_ = 0;
  int colGroupe_ = -1, colBalance_ = -1, colEcart_ = -1;
};

/// Text of sample number n in column "n": `format_fixe` width 4, 0 decimals (six
/// blanks and "1" for sample 1, so that a text sort follows numeric order); width 5
/// from 10000 on, so that the number is never written in exponent form.
std::string numero_echantillon(int n);

/// Writes the sample numbers of rows first..last (inclusive) into column "n".
void numeroter_analyses(AnalysisTable& table, int first, int last);

}  // namespace ionaras
