// "InterPolation entre 2 Points": opens the workbook model that corrects a linear
// drift between two points in the spreadsheet program.
#pragma once

#include <functional>
#include <string_view>

#include "core/files/Settings.h"

namespace ionaras {

inline constexpr std::string_view kModeleInterpolation = "correction de dérive linéaire entre 2 points";

/// With a spreadsheet program, calls `ouvrirModele` with the model's name (the
/// spreadsheet module copies and opens it); in text-file mode shows message 897.
/// Returns true when the model was handed over.
bool commande_interpolation(Tableur tableur, const std::function<void(std::string_view modele)>& ouvrirModele);

}  // namespace ionaras
