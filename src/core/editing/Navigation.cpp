#include "core/editing/Navigation.h"

#include <algorithm>
#include <string>

#include "core/table/Casse.h"
#include "core/table/NumberText.h"

namespace ionaras {

ColonneVisible naviguer_colonnes(const AnalysisTable& table, NavigationColonne nav, int gauche, int colonnesFixes) {
  const int n = table.columnCount();
  const int premiere = std::clamp(colonnesFixes, 0, std::max(0, n - 1));
  int g = gauche;
  switch (nav) {
    case NavigationColonne::Debut:
      g = premiere;
      break;
    case NavigationColonne::Gauche:
      g = gauche - 10;
      break;
    case NavigationColonne::Droite:
      g = std::min(gauche + 10, n - 9);
      break;
    case NavigationColonne::Fin:
      g = n - 26;
      break;
    case NavigationColonne::Cations:
    case NavigationColonne::Anions: {
      int c = table.find(nav == NavigationColonne::Cations ? "Ca" : "HCO3");
      if (c >= 0) g = c;
      break;
    }
  }
  g = std::clamp(g, premiere, std::max(premiere, n - 1));
  return {g, g};
}

int rechercher(const AnalysisTable& table, std::string_view texte, int ligneCourante, bool suivant) {
  std::string cherche = majuscules_ascii(trimBlanks(texte));
  if (cherche.empty()) return -1;
  auto contient = [&](int r) {
    return majuscules_ascii(table.cell(1, r)).find(cherche) != std::string::npos ||
           majuscules_ascii(table.cell(2, r)).find(cherche) != std::string::npos;
  };
  const int derniere = table.rowCount() - 1;
  if (suivant) {
    for (int r = std::max(1, ligneCourante + 1); r <= derniere; ++r)
      if (contient(r)) return r;
  } else {
    for (int r = std::min(derniere, ligneCourante - 1); r >= 1; --r)
      if (contient(r)) return r;
  }
  return -1;
}

int ligne_apres_molette(const AnalysisTable& table, int ligneCourante, int pas) {
  int r = ligneCourante + (pas > 0 ? 1 : pas < 0 ? -1 : 0);
  return std::clamp(r, 1, std::max(1, table.rowCount() - 1));
}

}  // namespace ionaras
