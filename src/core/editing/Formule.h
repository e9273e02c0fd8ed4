// Entry of a value into the analysis table: a number, a small formula ("12/4",
// "2*3+4", "-5"), or a value in mmol/L with the suffix m ("2.5m" in the "Ca" column
// is stored as 2.5 x 40.08 = 100.2 mg/L). Any other text is stored as typed.
//
// Formulas: numbers joined by "*", "/", "+" and "-"; multiplications and divisions
// first, left to right, then additions and subtractions, left to right
// (8-2+1 = 7, 8/4*2 = 4). A sign may start an operand ("-5", "2*-3"). A number takes
// "." or "," as decimal mark and an exponent "E" (or "e"): 1,5E-3. The result is
// written in the general format (up to 15 significant digits) with the program's
// decimal separator. A formula that cannot be evaluated (an unreadable number, two
// operators in a row, a division by zero, a value beyond the doubles) is refused:
// the cell keeps its text and the user is told why.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/table/AnalysisTable.h"

namespace ionaras {

/// Molar mass in g/mol of the species whose column header is `entete` (the species
/// table names each species like its column); 0 when the column is no species.
using MasseMolaire = std::function<double(std::string_view entete)>;

/// The molar masses of the process-wide species table (what the program uses).
double masse_molaire_espece(std::string_view entete);

enum class ErreurFormule { Aucune, NombreIllisible, OperateursConsecutifs, DivisionParZero, NombreTropGrand };

struct ResultatFormule {
  ErreurFormule erreur = ErreurFormule::Aucune;
  double valeur = 0;
  std::string operande;  // NombreIllisible: the operand that could not be read
};

/// Evaluates a formula (the text passed the numeric test: digits, "+-*/", "E" and
/// the decimal mark). Never yields a value that is not finite.
ResultatFormule evaluer_formule(std::string_view texte);

/// What an entry becomes in a cell of column `entete`.
struct Saisie {
  bool accepte = true;  // false: the cell keeps its text
  std::string texte;    // the text to store when accepted
  std::string message;  // what to tell the user (empty: nothing)
};

/// The rules of `traite_formule` without touching the table: the text is trimmed; a
/// number or formula followed by "m" or "M" is in mmol/L and is converted with the
/// molar mass of the column's species (a column without molar mass keeps the number,
/// and the user is told); a number or formula is evaluated; any other text is kept.
/// An empty `masse` converts nothing.
Saisie evaluer_saisie(std::string_view texte, std::string_view entete,
                      const MasseMolaire& masse = masse_molaire_espece);

/// `traite_formule`: evaluates `texte` for the cell (col, row) and stores the result;
/// a refused entry leaves the cell as it was. The message, if any, is shown through
/// the dialogs. Returns the cell's text afterwards.
std::string traite_formule(AnalysisTable& table, int col, int row, std::string_view texte,
                           const MasseMolaire& masse = masse_molaire_espece);

}  // namespace ionaras
