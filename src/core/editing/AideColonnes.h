// The three help lines that the main window shows for the column under the mouse
// (and for the group table). Texts come from the language files; a few carry values:
// the temperature of the calculated conductivity, the current group, log K values at
// 25 °C from the constants table.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/groups/GroupTable.h"
#include "core/table/AnalysisTable.h"

namespace ionaras {

using AideLignes = std::array<std::string, 3>;

struct ContexteAide {
  std::string temperature = "25";  // the "cCALC=f(Tc)  Tc =" field
  int groupeCourant = 1;
  std::string legendeCourante;
  bool tdsSansSiO2 = false;  // option "TDS sans SiO2"
  std::string co = "8.1";    // setting "CO": initial tritium content
  /// log K at 25 °C of a named constant ("K0", "K1", "K2", "Kr", "Kd", "Kg", "Ka"),
  /// nothing when the constants table has no such constant.
  std::function<std::optional<double>(std::string_view nom)> logK25;
};

/// Help lines for column `col` of the analysis table; three empty lines for a column
/// without help (which hides the floating help).
AideLignes aide_colonne(const AnalysisTable& table, int col, const ContexteAide& contexte);

/// Help lines for the group table: column 0, and column 1 with the current group.
AideLignes aide_table_groupes(const GroupTable& groupes, int col, int groupeCourant);

}  // namespace ionaras
