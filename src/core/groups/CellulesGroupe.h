// The "Groupe" cells of the analysis table: a double-click toggles the current group,
// the right button assigns or clears the whole column, and a typed cell keeps only
// its digits. The current group is the current row (1..30) of the group table.
#pragma once

#include <string>
#include <string_view>

#include "core/app/Document.h"

namespace ionaras {

/// The digits "0" to "9" of a text ("1a2" gives "12").
std::string chiffres_seulement(std::string_view text);

/// After a key release in a "Groupe" cell: the cell keeps only its digits.
void nettoyer_cellule_groupe(Document& doc, int row);

/// Double-click on the "Groupe" cell of a sample: emptied when it holds the current
/// group, set to the current group otherwise. Returns true when the cell changed.
bool basculer_groupe(Document& doc, int row, int groupeCourant);

/// Right button on a "Groupe" cell: question; Oui writes the current group into the
/// "Groupe" cell of every sample, Non empties them all, Annuler does nothing.
/// Returns the answer ('O', 'N' or 'E').
char affecter_groupe_tous(Document& doc, int groupeCourant);

}  // namespace ionaras
