#include "core/editing/PeintureCellules.h"

#include <cmath>

#include "core/table/NumberText.h"

namespace ionaras {

int luminosite_percue(Rgb c) {
  return static_cast<int>(std::lround(std::sqrt(0.241 * c.r * c.r + 0.691 * c.g * c.g + 0.068 * c.b * c.b)));
}

Rgb texte_sur_fond(Rgb fond) { return luminosite_percue(fond) >= 130 ? couleurs::kNoir : couleurs::kBlanc; }

StyleCellule style_groupe(const GroupTable& groupes, int g) {
  StyleCellule s;
  s.fond = groupes.colours(g).fill;  // entry 0 outside 1..30
  s.texte = texte_sur_fond(s.fond);
  return s;
}

void PeintreTable::actualiser(const AnalysisTable& t) {
  if (table_ == &t && version_ == t.headerVersion()) return;
  table_ = &t;
  version_ = t.headerVersion();
  tc_ = t.find("T°C");
  c25_ = t.find("c25°C");
  ca_ = t.find("Ca");
  k_ = t.find("K");
  hco3_ = t.find("HCO3");
  br_ = t.find("Br");
  ieb_ = t.find("IEB");
  durovY_ = t.find("Durov_Y_NaK_Ca");
  piper_ = t.find("Piper");
  stat_ = t.find("Stat");
  groupe_ = t.find("Groupe");
}

StyleCellule PeintreTable::style(const AnalysisTable& t, const GroupTable& groupes, int col, int row, int ligneCourante,
                                 int colonneCourante) {
  actualiser(t);
  auto dans = [col](int a, int b) { return a >= 0 && b >= a && col >= a && col <= b; };
  StyleCellule s;
  if (row == 0) {
    if (dans(tc_, c25_)) return {couleurs::kBouton, couleurs::kBordeaux, true};
    if (dans(ca_, k_)) return {couleurs::kBouton, couleurs::kRouge, false};
    if (dans(hco3_, br_) || dans(ieb_, durovY_)) return {couleurs::kBlanc, couleurs::kBleuMarine, false};
    if (dans(piper_, stat_)) return {couleurs::kBlanc, couleurs::kBleu, false};
    return {couleurs::kBouton, couleurs::kBleuMarine, false};
  }
  if (col == groupe_ && groupe_ >= 0) {
    const std::string& cell = t.cell(col, row);
    if (!trimBlanks(cell).empty() && est_numerique(cell)) return style_groupe(groupes, numero_groupe(cell));
  }
  if (row == ligneCourante) {
    if (col == colonneCourante) return {couleurs::kCelluleCourante, couleurs::kBleuMarine, false};
    if (col != groupe_) return {couleurs::kLigneCourante, couleurs::kBordeaux, false};
    return s;
  }
  if (col == 0) {
    int g = groupe_ >= 0 ? numero_groupe(t.cell(groupe_, row)) : 0;
    return style_groupe(groupes, g);
  }
  return s;
}

StyleCellule style_table_groupes(const GroupTable& groupes, int col, int row, int groupeCourant) {
  if (row == 0 || col == 0) return {couleurs::kBouton, std::nullopt, false};
  if (col == 2) return {groupes.colours(row).fill, std::nullopt, false};
  if (col == 3) return {groupes.colours(row).border, std::nullopt, false};
  if (col == 1 && row == groupeCourant) return {couleurs::kLegendeCourante, couleurs::kNoir, false};
  return {couleurs::kTable, std::nullopt, false};
}

StyleCellule style_choix_groupe(const GroupTable& groupes, const Grid& table, int col, int row) {
  int g = numero_groupe(table.cell(0, row));
  if (row >= 1 && col == 0) return {groupes.colours(g).fill, couleurs::kNoir, false};
  if (row >= 1 && col == 1) return {groupes.colours(g).border, couleurs::kNoir, false};
  return {couleurs::kTable, couleurs::kNoir, false};
}

}  // namespace ionaras
