// Reading a data file as the program's complete read does, for the subcommands that
// take one (info, convert): a ".dia" file, or a ".txt" / ".csv" file through the text
// import. Nothing is recalculated: the values pass through as the file holds them.
#pragma once

#include <optional>
#include <string>

#include "core/app/Document.h"
#include "core/files/FichierDia.h"

namespace ionaras::cli {

struct Lecture {
  Document doc;
  ResultatLecture result;
};

/// Reads `path` into a table set up as at start-up (standard and supplementary
/// columns). `unite` answers the unit question of a text file without a "#unit=" key.
/// Nothing when the file could not be read (the reason is already on stderr).
std::optional<Lecture> lire_document(const std::string& path, int unite);

}  // namespace ionaras::cli
