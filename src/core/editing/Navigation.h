// Moving around the analysis table: the column navigation buttons, the search in
// "Nom"/"Libellé", and the mouse wheel.
#pragma once

#include <string_view>

#include "core/table/AnalysisTable.h"

namespace ionaras {

enum class NavigationColonne { Debut, Gauche, Cations, Anions, Droite, Fin };

struct ColonneVisible {
  int gauche = 0;    // the new left column of the view
  int courante = 0;  // the new current column (the same)
};

/// "<< Début": the first column after the fixed ones; "<": ten columns to the left,
/// not into the fixed ones; ">": ten to the right, the left column at most the column
/// count minus 9; "Fin >>": the column count minus 26; "Cations" / "Anions": the
/// columns "Ca" / "HCO3" (unchanged when absent). Never left of the fixed columns
/// nor past the last column.
ColonneVisible naviguer_colonnes(const AnalysisTable& table, NavigationColonne nav, int gauche, int colonnesFixes);

/// "suivant" (and Enter in the search field) looks from the row after `ligneCourante`
/// down to the last row, "précédent" from the row before it up to row 1, for the first
/// sample whose "Nom" or "Libellé" contains the trimmed text (ASCII letters compared
/// in upper case). Returns the row found (the caller makes it current with the current
/// column 2), or -1; an empty text finds nothing.
int rechercher(const AnalysisTable& table, std::string_view texte, int ligneCourante, bool suivant);

/// Mouse wheel over the table: one row down (`pas` > 0) or up, never to the header
/// row nor past the last row.
int ligne_apres_molette(const AnalysisTable& table, int ligneCourante, int pas);

}  // namespace ionaras
