// Colour modes of the diagrams: markers follow `couleurs_groupe`, texts and lines
// follow `couleur_mode`.
#pragma once

#include "core/groups/GroupTable.h"

namespace ionaras {

/// The colour-mode radio of every diagram window, in its order.
enum class ModeCouleur {
  Couleur = 0,
  NoirBlanc = 1,    // "n && b": black on white
  Gris = 2,         // greys
  Transparent = 3,  // like Couleur, without the white background and label backgrounds
};

/// Grey of a colour: every channel becomes (R + G + B) / 3 (integer division).
Rgb gris(Rgb c);

/// Colour of a text or a line in a colour mode: in n & b every colour but white
/// becomes black; in "gris" its grey; otherwise unchanged.
Rgb couleur_mode(Rgb c, ModeCouleur mode);

/// Border and fill colour of a group's markers: n & b gives a black border and a
/// white fill; otherwise the group's colours (entry 0 for a number outside 1..30),
/// and in "gris" a black border and the grey of the fill.
GroupColours couleurs_groupe(ModeCouleur mode, int groupe, const GroupTable& groupes);

}  // namespace ionaras
