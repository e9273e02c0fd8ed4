// The list of reserved words: every column header of the analysis table with its
// number, written to "liste_mots_reserves.txt" beside the program (the names a
// supplementary column must not take).
#pragma once

#include <filesystem>
#include <string>

#include "core/table/AnalysisTable.h"

namespace ionaras {

struct ListeMotsReserves {
  bool ecrit = false;             // the file was written
  std::filesystem::path fichier;  // "liste_mots_reserves.txt" of the program directory
  std::string contenu;            // the same text, lines ended by CR LF, for the clipboard
};

/// Message 871, an empty line, then one line per column: its 1-based index, two
/// blanks, a tab and its header. A file that cannot be written is reported; the text
/// is returned anyway. The caller puts the text on the clipboard, opens the file and
/// then "colonnes_supplementaires.txt" in the text editor.
ListeMotsReserves ecrire_mots_reserves(const AnalysisTable& table);

}  // namespace ionaras
