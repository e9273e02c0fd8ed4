// The parameter file "~ionaras.~prm": lines "key = value" beside the program.
//
// For matching, tabs and ";" become blanks and the line is trimmed; a line matches a
// key when it begins with the key (exact case, prefix match); lines beginning with an
// apostrophe are comments. The value is the second "="-separated field (runs of "="
// count as one), trimmed. A new file starts with a comment line.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ionaras {

inline constexpr std::string_view kCommentaireParametres =
    "'les lignes commençant par une appostophe sont ignorées (commentaires)";

/// Value of `key`; when no line matches, "key = default" is appended to the file (the
/// file is created with the comment line when missing) and the default is returned.
/// A file that cannot be written still gives the default (the failure is recorded,
/// see parametres_non_ecrits).
std::string lire_parametre(const std::filesystem::path& file, std::string_view key, std::string_view defaut);

/// Replaces the value of every line matching `key` (keeping each line's own key part),
/// drops empty lines, keeps the others; appends "key = value" when no line matches.
/// The file is rewritten through a temporary file and a rename. False on failure.
bool ecrire_parametre(const std::filesystem::path& file, std::string_view key, std::string_view value);

/// Value of `key` without default and without writing; empty when absent. When the
/// file does not exist, the user is told (file, key, temporary folder).
std::string lire_cle(const std::filesystem::path& file, std::string_view key);

/// The same lookup in lines already read (e.g. the "#unit=" line of a text file).
/// Returns false when no line matches.
bool chercher_cle(const std::vector<std::string>& lines, std::string_view key, std::string& value);

std::string texte_booleen(bool b);
bool est_vrai(std::string_view text);

/// Failures to write the parameter file since the last call (a read-only program
/// directory, a full disk): the first error text, or empty. The caller tells the user
/// once.
std::string parametres_non_ecrits();

}  // namespace ionaras
