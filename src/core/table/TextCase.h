// Upper-casing of UTF-8 texts as the program compares headers and keys: ASCII letters
// and the accented letters of Windows-1252 (é -> É, ç -> Ç, œ -> Œ, ÿ -> Ÿ...). Letters
// whose capital has no Windows-1252 form keep their case (µ, ß), so that comparisons
// give the same result whether a file was written in UTF-8 or in Windows-1252.
#pragma once

#include <string>
#include <string_view>

namespace ionaras {

std::string majuscules(std::string_view text);

/// Number of characters (code points) of a UTF-8 text.
std::size_t nombre_caracteres(std::string_view text);

}  // namespace ionaras
