#include "core/editing/MotsReserves.h"

#include <vector>

#include "core/files/ProgramPaths.h"
#include "core/files/TextFile.h"
#include "core/messages/Dialogs.h"
#include "core/messages/MessageNumbers.h"
#include "core/messages/MessageTable.h"

namespace ionaras {

ListeMotsReserves ecrire_mots_reserves(const AnalysisTable& table) {
  ListeMotsReserves l;
  std::vector<std::string> lignes{message(871), ""};
  for (int c = 0; c < table.columnCount(); ++c) lignes.push_back(std::to_string(c + 1) + "  \t" + table.cell(c, 0));
  for (const auto& s : lignes) l.contenu += s + "\r\n";
  l.fichier = fichier_programme("liste_mots_reserves.txt");
  std::string erreur;
  l.ecrit = writeTextLines(l.fichier, lignes, &erreur);
  if (!l.ecrit) dialogs().inform(pathToUtf8(l.fichier) + "\n" + erreur);
  return l;
}

}  // namespace ionaras
