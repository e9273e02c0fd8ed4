#include "core/groups/ChoixGroupe.h"

#include <algorithm>

#include "core/messages/MessageTable.h"
#include "core/table/Fields.h"
#include "core/table/MarquesPiper.h"
#include "core/table/NumberText.h"

namespace ionaras {

namespace {

// The row of `table` whose column 0 holds group g, or -1.
int ligneDuGroupe(const Grid& table, int g) {
  if (g < 1) return -1;
  for (int r = 1; r < table.rowCount(); ++r)
    if (numero_groupe(table.cell(0, r)) == g && !trimBlanks(table.cell(0, r)).empty()) return r;
  return -1;
}

// Shows or hides the XY label mark: the first "|" field of the cell.
std::string marqueXY(const std::string& cell, bool montrer) {
  if (cell.find('|') == std::string::npos) return montrer ? "oui" : "";
  return remplacer_champ_barre(cell, 1, montrer ? "oui" : "     ");
}

bool appliquerSigle(Document& doc, const ChoixGroupe& choix, int row, bool montrer) {
  AnalysisTable& t = doc.table;
  int col = -1;
  std::string nouveau;
  switch (choix.appelant) {
    case Appelant::XY:
      col = t.find("XY");
      if (col <= 1) return false;
      nouveau = marqueXY(t.cell(col, row), montrer);
      break;
    case Appelant::Riverside:
      col = t.find("Riverside");
      if (col < 0) {
        if (!montrer) return false;
        col = t.columnCount();
        t.setColumnCount(col + 1);
        t.setCell(col, 0, "Riverside");
      }
      nouveau = montrer ? "oui" : "";
      break;
    case Appelant::Piper:
      col = t.find("Piper");
      nouveau = appliquer_reperes_piper(t.cell(col, row), choix.reperes, montrer);
      break;
  }
  if (col < 0 || t.cell(col, row) == nouveau) return false;
  t.setCell(col, row, std::move(nouveau));
  doc.modified = true;
  return true;
}

}  // namespace

const char* nom_appelant(Appelant a) {
  switch (a) {
    case Appelant::Piper:
      return "Piper";
    case Appelant::XY:
      return "XY";
    case Appelant::Riverside:
      return "Riverside";
  }
  return "";
}

void definir_zone(ChoixGroupe& choix, std::vector<int> echantillons) {
  std::sort(echantillons.begin(), echantillons.end());
  choix.modeZone = true;
  choix.pointSelectionne = [e = std::move(echantillons)](int row) {
    return std::binary_search(e.begin(), e.end(), row);
  };
}

AffichageChoix activer_choix_groupe(const Document& doc, ChoixGroupe& choix, const Grid& grilleSymboles) {
  AffichageChoix a;
  const AnalysisTable& t = doc.table;
  choix.table = grilleSymboles;
  if (choix.modeZone) {
    a.numero = message(549);
    choix.ligneCourante = 1;
  } else {
    a.numero = t.cell(0, choix.echantillon);
    a.nom = t.cell(1, choix.echantillon);
    a.groupe = t.cell(t.find("Groupe"), choix.echantillon);
    int r = ligneDuGroupe(choix.table, numero_groupe(a.groupe));
    choix.ligneCourante = r >= 1 ? r : 1;
  }
  if (choix.appelant == Appelant::Piper) {
    a.reperes = choix.modeZone ? choix.reperes : t.cell(t.find("Piper"), choix.echantillon);
    choix.reperes = a.reperes;
  }
  return a;
}

bool affecter_au_nouveau_groupe(const ChoixGroupe& choix, int row) {
  return choix.pointSelectionne && choix.pointSelectionne(row);
}

int affecte_lot_groupe(Document& doc, const ChoixGroupe& choix) {
  AnalysisTable& t = doc.table;
  const int col = t.find("Groupe");
  const std::string nouveau = std::string(trimBlanks(choix.table.cell(0, choix.ligneCourante)));
  if (col < 0 || nouveau.empty()) return 0;
  int deplaces = 0;
  for (int r = 1; r <= t.analysisCount(); ++r) {
    if (!affecter_au_nouveau_groupe(choix, r)) continue;
    int ligne = ligneDuGroupe(choix.table, numero_groupe(t.cell(col, r)));
    if (ligne < 1 || trimBlanks(choix.table.cell(3, ligne)).empty()) continue;
    if (t.cell(col, r) == nouveau) continue;
    t.setCell(col, r, nouveau);
    ++deplaces;
  }
  if (deplaces > 0) doc.modified = true;
  return deplaces;
}

bool valider_groupe(Document& doc, ChoixGroupe& choix) {
  if (choix.modeZone) {
    choix.modeZone = false;
    return affecte_lot_groupe(doc, choix) > 0;
  }
  AnalysisTable& t = doc.table;
  const int col = t.find("Groupe");
  if (col < 0 || choix.echantillon < 1 || choix.echantillon > t.analysisCount()) return false;
  std::string nouveau(trimBlanks(choix.table.cell(0, choix.ligneCourante)));
  if (nouveau.empty() || t.cell(col, choix.echantillon) == nouveau) return false;
  t.setCell(col, choix.echantillon, std::move(nouveau));
  doc.modified = true;
  return true;
}

int affecte_lot_sigle(Document& doc, const ChoixGroupe& choix, bool montrer) {
  int n = 0;
  for (int r = 1; r <= doc.table.analysisCount(); ++r)
    if (affecter_au_nouveau_groupe(choix, r) && appliquerSigle(doc, choix, r, montrer)) ++n;
  return n;
}

int valider_sigle(Document& doc, const ChoixGroupe& choix, bool montrer) {
  if (choix.modeZone) return affecte_lot_sigle(doc, choix, montrer);
  if (choix.echantillon < 1 || choix.echantillon > doc.table.analysisCount()) return 0;
  return appliquerSigle(doc, choix, choix.echantillon, montrer) ? 1 : 0;
}

}  // namespace ionaras
