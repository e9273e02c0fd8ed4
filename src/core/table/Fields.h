// Field helpers for composite cells ("12.3 | 0.61  | 0.98 | 0.6": value, meq/L,
// activity coefficient, activity) and other separated texts.
#pragma once

#include <string>
#include <string_view>

namespace ionaras {

/// Text returned by `extraire_champ` for an empty input; callers that may pass an
/// empty text append a blank first (see `champ_barre`).
inline constexpr std::string_view kChampVide = "_extrait_champ_vide";

/// Field n (from 1) of `text` split by `separator`, trimmed of blanks. Runs of the
/// separator count as one and the text is taken as framed by separators, so
/// "|a||b" has the fields "a" and "b". A field beyond the last is empty.
std::string extraire_champ(std::string_view text, int n, char separator);

/// The same without collapsing runs: "a||b" has the fields "a", "" and "b".
std::string extraire_champ_strict(std::string_view text, int n, char separator);

/// Field n of a "|" cell; an empty cell gives an empty field.
std::string champ_barre(std::string_view text, int n);

/// Replaces field n of a "|" cell. A text with no "|" or with fewer than n - 1 of
/// them becomes `value` whole; otherwise the fields are trimmed and joined by "|"
/// without blanks, field n replaced.
std::string remplacer_champ_barre(std::string_view text, int n, std::string_view value);

}  // namespace ionaras
