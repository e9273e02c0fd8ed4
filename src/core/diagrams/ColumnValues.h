// Values of a named column for the diagrams, in mg/L (as stored), mmol/L or meq/L:
//   mmol/L = mg/L / M          (M: molar mass of the species, g/mol)
//   meq/L  = mmol/L x |z|      (z: charge; a species of charge 0 gives its mmol/L)
// Species data come from the species table (core/constants/Especes.h). A cell is read
// with the tolerant number reader, so a four-field ion cell ("12.3|0.61|...") gives
// its first field. An empty name, a missing column and an empty cell give 0; a
// column that is not a species (no molar mass) gives 0 in mmol/L and meq/L.
#pragma once

#include <string>
#include <string_view>

#include "core/table/Grid.h"

namespace ionaras {

enum class Unite { MgL = 1, MeqL = 2, MmolL = 3 };

double valeur_mg(const Grid& table, std::string_view colonne, int ligne);
double valeur_mmol(const Grid& table, std::string_view colonne, int ligne);
double valeur_meq(const Grid& table, std::string_view colonne, int ligne);

/// A column resolved once for a whole drawing: its index and the factor from the
/// stored value to the unit. Reading counts the cells that are not numbers (they
/// read 0) so that the drawing can say so once.
class LecteurColonne {
 public:
  LecteurColonne() = default;
  LecteurColonne(const Grid& table, std::string_view colonne, Unite unite);

  /// The value of a row in the unit; 0 when the column is missing.
  double valeur(const Grid& table, int ligne) const;
  bool present() const { return col_ >= 0; }
  int colonne() const { return col_; }
  /// Cells read so far that were not numbers.
  int illisibles() const { return illisibles_; }

 private:
  int col_ = -1;
  double facteur_ = 1;
  mutable int illisibles_ = 0;
};

}  // namespace ionaras
