// The file named on the program's command line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ionaras {

/// Marker name meaning "no file": start without offering the autosave reload.
inline constexpr std::string_view kZExe = "z_exe.dia";

/// The file name from the arguments after the program's own options: the whole rest
/// of the command line, so that a path with blanks needs no quotes. When it holds a
/// double quote, the text after the first one, trimmed (the reader drops a closing
/// quote). A name containing "z_exe.dia" becomes exactly "z_exe.dia".
std::string nom_fichier_ligne_commande(const std::vector<std::string>& arguments);

/// Removes one pair of surrounding double quotes (and a lone leading or trailing one).
std::string enlever_guillemets(std::string_view name);

/// True for a data file name (".dia" or ".DIA" in it).
bool est_fichier_dia(std::string_view name);

}  // namespace ionaras
