// Letter case and accents of UTF-8 texts, for the comparisons of the table: the
// search in "Nom"/"Libellé" (ASCII letters only), the grouping of names (Latin
// letters with their accents). The general upper-casing is `majuscules` (TextCase.h).
#pragma once

#include <string>
#include <string_view>

namespace ionaras {

/// Upper-cases the ASCII letters a-z; every other byte is kept.
std::string majuscules_ascii(std::string_view text);

/// The fold used to match sample names against legends: è, é, ê, ë become "e",
/// à, â, ä become "a", ù, ü become "u" (either case), then `majuscules` (TextCase.h).
std::string replier_texte(std::string_view text);

/// At most `maxChars` characters of a UTF-8 text (a character is never cut in two).
std::string_view debut_utf8(std::string_view text, std::size_t maxChars);

}  // namespace ionaras
