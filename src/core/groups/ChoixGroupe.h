// The group choice window ("Choix du groupe et affichage"): the Piper, XY and
// other-graphs windows open it for the sample under the mouse (single mode) or for a
// zone the user painted with the selection colour (zone mode), to move samples to
// another group or to show or hide their labels.
//
// The calling window fills a ChoixGroupe: its name, the mode, the sample, a copy of
// its symbol grid (column 0 the group number, column 3 "Affiche": non-empty when the
// group is shown) and the hit test that tells whether a sample's plotted point has
// exactly the batch colour the user painted with (see DiagramFrame.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/app/Document.h"

namespace ionaras {

enum class Appelant { Piper, XY, Riverside };

/// The name the calling window writes into the window ("Piper", "XY", "Riverside").
const char* nom_appelant(Appelant a);

struct ChoixGroupe {
  Appelant appelant = Appelant::Piper;
  bool modeZone = false;
  int echantillon = 0;    // single mode: the sample's row
  Grid table;             // copy of the caller's symbol grid (rows 1..30 = groups)
  int ligneCourante = 1;  // the chosen row of `table`
  std::string reperes;    // Piper: the marks to show or hide ("C", "A", "L")
  /// True when the sample's plotted point (any of the three for the Piper diagram)
  /// has exactly the selection colour. Set by the calling window.
  std::function<bool(int row)> pointSelectionne;
};

/// Zone mode from the samples whose points lie on the batch colour (the diagram's
/// `echantillons_sous_couleur`): the hit test becomes "is one of these samples".
void definir_zone(ChoixGroupe& choix, std::vector<int> echantillons);

/// What the window shows when it becomes active.
struct AffichageChoix {
  std::string numero;          // the sample's "n", or message 549 in zone mode
  std::string nom;             // its "Nom" (empty in zone mode)
  std::string groupe;          // its "Groupe" (empty in zone mode)
  std::string reperes;         // Piper caller: the sample's "Piper" cell
  bool panneauReperes = true;  // "Afficher ou non le sigle dans le repère"
};

/// Activation: fills the texts, copies `grilleSymboles` into the window's table and
/// sets the current row to the sample's group (single mode, when that row exists) or
/// to row 1 (zone mode); Piper caller: `reperes` becomes the sample's "Piper" cell.
AffichageChoix activer_choix_groupe(const Document& doc, ChoixGroupe& choix, const Grid& grilleSymboles);

/// `affecter_au_nouveau_groupe`: the hit test of the calling window.
bool affecter_au_nouveau_groupe(const ChoixGroupe& choix, int row);

/// `affecte_lot_groupe`: every sample inside the zone whose group is listed in the
/// window's table and shown there ("Affiche" non-empty) moves to the group of the
/// current row. Samples without a group or of a hidden group keep theirs. Returns the
/// number of samples moved.
int affecte_lot_groupe(Document& doc, const ChoixGroupe& choix);

/// `valider_groupe` ("Ok" or a double-click): zone mode: `affecte_lot_groupe` and the
/// zone mode ends; single mode: the sample joins the group of the current row.
/// Returns true when a "Groupe" cell changed.
bool valider_groupe(Document& doc, ChoixGroupe& choix);

/// `affecte_lot_sigle`: for every sample inside the zone, shows (true) or hides the
/// label: XY caller: the first field of the "XY" cell; other graphs: the "Riverside"
/// cell (the column is added when it does not exist yet); Piper: the letters of
/// `reperes` are added to or removed from the "Piper" cell. Returns the number of cells
/// changed.
int affecte_lot_sigle(Document& doc, const ChoixGroupe& choix, bool montrer);

/// `valider_sigle` ("afficher" / "Effacer"): zone mode: `affecte_lot_sigle`; single
/// mode: the same change on the sample only.
int valider_sigle(Document& doc, const ChoixGroupe& choix, bool montrer);

}  // namespace ionaras
