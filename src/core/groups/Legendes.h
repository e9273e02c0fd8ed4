// The legend commands of the main window: legends from the sample names, from the
// names that occur often enough, cyclic assignment, clipboard exchange, sorting and
// clearing of the legends, and the fill-down of the group table. The current group
// is the current row (1..30) of the group table.
//
// Legends reach the diagram windows when they are committed (`valider_legendes`):
// after leaving the group table, and after the commands that say so.
#pragma once

#include <string>
#include <string_view>

#include "core/app/Document.h"

namespace ionaras {

/// Longest legend kept from the clipboard, in characters.
inline constexpr std::size_t kLongueurMaxLegende = 255;

/// Copies the 30 group numbers (column 0) and legends (column 2) of the group table
/// into a diagram window's symbol grid (rows 1..30, grown when shorter).
void valider_legendes(const GroupTable& groupes, Grid& grilleSymboles);

/// What a group command changed; the caller repaints, and commits the legends when
/// `legendes` is set.
struct EffetGroupes {
  bool groupes = false;   // "Groupe" cells of the analysis table changed
  bool legendes = false;  // legends changed
};

/// "Nom/Libellé => Légende": question Noms (Oui) / Libellés (Non); for the first 30
/// samples, the legend of group r becomes the name (label) of sample r and the sample
/// joins group r.
EffetGroupes noms_vers_legendes(Document& doc);

/// "Echantillons => Légende": asks the minimum group size (the "modulo" field, "2")
/// and Noms / Libellés; empties the legends from the current group on; then each
/// distinct non-empty name (trimmed, letter case ignored) that occurs at least the
/// minimum number of times becomes the legend of the next group from group 1, in the
/// order of first appearance, up to 30. Samples keep their groups. Shows how many
/// groups were generated.
EffetGroupes echantillons_vers_legendes(Document& doc, int groupeCourant);

/// "=> 1..30": asks the cycle length k (the "modulo" field shows the number of
/// non-empty legends); on Oui the samples from `ligneCourante` to the last get the
/// groups 1, 2, ..., k, 1, 2... (only group 1 when k is 0; k at most 30).
EffetGroupes groupes_cycliques(Document& doc, int ligneCourante);

/// "Coller": the clipboard text, one legend per line from the current group on
/// (lines beyond group 30 are dropped), after a question that shows those lines.
/// Tabs become blanks; a line longer than kLongueurMaxLegende characters is cut and
/// the user told. An empty clipboard is reported.
EffetGroupes coller_legendes(Document& doc, std::string_view pressePapier, int groupeCourant);

/// "Copier": the text for the clipboard: the legends from group 1 on, one per line
/// (CR LF), stopping before the first empty legend followed by another empty one.
/// Tells the user that the table was copied.
std::string copier_legendes(const Document& doc);

/// "Trier": after a confirmation, the non-empty legends from the current group to
/// group 30 are sorted (letter case ignored) and written back from the current group
/// on. Samples keep their group numbers.
EffetGroupes trier_legendes(Document& doc, int groupeCourant);

/// "Effacer" of the legends: after a question, empties the legends from the current
/// group to group 30.
EffetGroupes effacer_legendes(Document& doc, int groupeCourant);

/// F9 in the group table: after a confirmation, copies the current legend into the
/// groups below it.
EffetGroupes recopier_legende(Document& doc, int groupeCourant);

}  // namespace ionaras
