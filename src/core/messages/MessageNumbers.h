// Numbers of the messages that the program defines itself, beyond the numbered
// texts every language file shares (1 to 1078). Captions of the windows have their
// own table in the user interface (ui/Captions.cpp).
#pragma once

namespace ionaras::msg {

// Texts of the core.
inline constexpr int kNombresIllisibles = 1100;   // "values could not be read as numbers and count as 0:"
inline constexpr int kColonneInconnueTitre = 1101;  // title of the unknown-column question
inline constexpr int kParametresNonEcrits = 1102;   // the parameter file could not be written
inline constexpr int kFichierIntrouvable = 1103;    // a file named on the command line does not exist
inline constexpr int kDossierNonInscriptible = 1104;  // the program directory cannot be written

}  // namespace ionaras::msg
