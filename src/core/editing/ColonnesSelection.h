// The selection columns of the analysis table ("Piper", "Schoeller", "Stiff", "XY",
// "Korjinski", "Phreeq", "Stat") and the "n" and "Libellé" columns: filling and
// clearing a whole column (the right button's questions), toggling one cell (a
// double-click), and fixing columns by a double-click on a header.
#pragma once

#include <string_view>

#include "core/app/Document.h"

namespace ionaras {

/// `Piper_tous`: every sample's "Piper" cell becomes "CAL" (all three labels), or is
/// emptied.
void Piper_tous(Document& doc, bool remplir);

/// `Schoeller_tous` 'O': the column is emptied, then the samples from `ligneCourante`
/// down receive 1, 2, ... up to 25 (never past the last analysis), each recorded in
/// the Schoeller slot list; 'N': the column and the list are emptied.
void Schoeller_tous(Document& doc, char reponse, int ligneCourante);

/// `stiff_tous`: the same for the "Stiff" column, up to 40.
void stiff_tous(Document& doc, char reponse, int ligneCourante);

/// `XY_tous`, `Korjinski_tous`, `Stat_tous`, `Phreeq_tous`: "oui" in every sample's
/// cell, or emptied.
void XY_tous(Document& doc, bool remplir);
void Korjinski_tous(Document& doc, bool remplir);
void Stat_tous(Document& doc, bool remplir);
void Phreeq_tous(Document& doc, bool remplir);

/// What a press of the right button on a data cell led to.
enum class ActionClicDroit {
  Rien,           // Annuler, or a column without a question
  Fait,           // a column was filled or cleared
  PhreeqcWin,     // run the PHREEQC exchange for this sample ("WinPhreeq")
  PhreeqcConsole  // the other variant ("Phreeq")
};

/// The right button on a data cell (one cell selected): the question of the pressed
/// column ("Libellé", "n", "Groupe", the selection columns), or for any other column
/// the PHREEQC exchange of this sample. `groupeCourant` serves the "Groupe" column.
ActionClicDroit clic_droit_cellule(Document& doc, int col, int row, int groupeCourant);

/// `inverse_groupe_ou_aff`: double-click on a data cell.
///  "Groupe": toggles the current group. "Piper": empty -> "CAL" -> "C" -> "A" -> "L"
///  -> "CA" -> "CL" -> "AL" -> empty (any other text stays). "XY": the first "|" field
///  becomes "oui", or five blanks when it is "oui". "Korjinski", "Stat", "Phreeq":
///  "oui" <-> empty. "Schoeller": an empty cell takes the smallest free slot 1..25, a
///  filled cell is emptied and its slot freed. "Stiff": an empty cell takes the next
///  number (count in use + 1, up to 40); emptying number k renumbers k+1.. down by one.
/// Returns true when the cell changed.
bool inverse_groupe_ou_aff(Document& doc, int col, int row, int groupeCourant);

struct ToucheColonne {
  bool modifie = false;  // the cell changed
  bool bip = false;      // the key is refused (the view beeps)
};
/// Key release in the "Piper" column: A, L and C toggle their letter in the cell, which
/// is then normalised to a subsequence of "CAL"; every key but A and L beeps (C too).
ToucheColonne touche_colonne_piper(Document& doc, int row, char touche);

/// Double-click on a header: the new number of fixed columns. "n": 1 (0 when exactly
/// one is fixed); "Nom": 2 (1 when 2 are); "Libellé": 3 (2 when more than 2 are);
/// "Date": 4 (3 when more than 3 are); "Groupe": 5 (4 when 5 or more are); any other
/// header leaves the count unchanged.
int colonnes_fixes_apres_double_clic(std::string_view entete, int colonnesFixes);

/// The next text of a "Piper" cell in the double-click cycle.
std::string piper_suivant(std::string_view cell);

}  // namespace ionaras
