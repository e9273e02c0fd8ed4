// Label marks of the "Piper" column: a subsequence of "CAL" (C: label in the cation
// triangle, A: in the anion triangle, L: in the diamond).
#pragma once

#include <string>
#include <string_view>

namespace ionaras {

/// Upper-cased and rebuilt as "C" if it holds a C, then "A" if it holds an A, then
/// "L" if it holds an L: any other character disappears.
std::string normaliser_piper(std::string_view cell);

/// Removes `letter` (C, A or L, either case) when the cell holds it, appends it
/// otherwise, then normalises.
std::string basculer_lettre_piper(std::string_view cell, char letter);

/// Adds (`ajouter`) or removes every letter of `marks` in the cell (a letter already
/// present is not added twice), then normalises.
std::string appliquer_reperes_piper(std::string_view cell, std::string_view marks, bool ajouter);

}  // namespace ionaras
