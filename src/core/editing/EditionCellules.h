// Editing the cells of the analysis table: the two editing modes, the current and new
// value fields, the Delete key and the fill-down key F9.
//
// Cell mode ("Modification par cellule", the default): the table is not directly
// editable, except the "Groupe" column; values are typed into the new-value field.
// "n" and "Nom" stay fixed while scrolling. Global entry mode ("Saisie globale"):
// every cell is directly editable and no column is fixed.
#pragma once

#include <string>
#include <string_view>

#include "core/app/Document.h"
#include "core/editing/Formule.h"

namespace ionaras {

enum class ModeEdition { ParCellule, SaisieGlobale };

/// Columns that stay visible while scrolling in each mode: 2 ("n", "Nom") in cell
/// mode, 0 in global entry mode.
int colonnes_fixes_mode(ModeEdition mode);

/// True when the table's own editor may open on the cell (data rows only): every
/// cell in global entry mode, only the "Groupe" column in cell mode.
bool cellule_editable(const AnalysisTable& table, ModeEdition mode, int col, int row);

struct ChangementMode {
  int colonnesFixes = 0;
  bool allerPremiereColonne = false;  // scroll to the first column
};
/// Switches the mode. Global entry with an empty table makes the analysis count 1
/// (the first sample exists as soon as the user can type into it).
ChangementMode changer_mode_edition(Document& doc, ModeEdition nouveau);

/// The "Valeur courante" text of a cell: for the columns "Ca" to "SiO2" the number
/// alone (re-read and written with "." whatever the separator, without the extra
/// fields of a recalculated cell); an empty cell stays empty; other columns the raw
/// text. It is also what Esc puts back.
std::string valeur_courante(const AnalysisTable& table, int col, int row);

/// Key filter of the table and the new-value field: a typed "." or "," becomes the
/// program's decimal separator.
char filtrer_touche(char c);

struct EntreeValeur {
  std::string valeurCourante;  // the "Valeur courante" field, filled from the cell before the entry
  std::string resultat;        // the result field: the cell after the entry
};
/// Enter in the new-value field: columns "n" to "XY" (the first 9) store the text as
/// typed, the others through `traite_formule`. An empty table gets its first sample.
/// Sets the modified flag when the cell changed.
EntreeValeur valider_nouvelle_valeur(Document& doc, int col, int row, std::string_view texte,
                                     const MasseMolaire& masse = masse_molaire_espece);

/// A text typed into the table's own editor (global entry mode, or the "Groupe"
/// column): from "XY" on (column index above 7) through `traite_formule` (a refused
/// formula leaves the cell as it was), before that as typed; the "Groupe" column keeps
/// only its digits. Returns the cell's text afterwards.
std::string saisir_dans_cellule(Document& doc, int col, int row, std::string_view texte,
                                const MasseMolaire& masse = masse_molaire_espece);

/// Esc or Ctrl+Z in the table: puts the "Valeur courante" text back.
void restaurer_cellule(Document& doc, int col, int row, std::string_view valeurCourante);

/// A rectangle of selected cells, inclusive, in table coordinates (row 0 = headers).
struct SelectionCellules {
  int gauche = 0, haut = 1, droite = 0, bas = 1;
  bool uneCellule() const { return gauche == droite && haut == bas; }
};

/// The Delete key and the menu entry "Effacer le contenu des cellules sélectionnées":
/// one cell in global entry mode is emptied at once; one cell in cell mode, or
/// several cells in either mode, after a question. Headers are never touched.
/// Returns true when cells were emptied.
bool effacer_cellules(Document& doc, ModeEdition mode, SelectionCellules selection);

/// F9 on one cell: after a confirmation showing the text, copies it into every row
/// below in the same column. Returns true when done.
bool recopier_vers_le_bas(Document& doc, int col, int row);

}  // namespace ionaras
