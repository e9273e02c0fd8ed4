#include <gtest/gtest.h>

#include "core/editing/DocumentEssai.h"
#include "core/editing/PeintureCellules.h"

namespace ionaras {
namespace {

TEST(PeintureCellules, PerceivedBrightness) {
  EXPECT_EQ(texte_sur_fond({255, 255, 255}), couleurs::kNoir);
  EXPECT_EQ(texte_sur_fond({0, 0, 128}), couleurs::kBlanc);
  EXPECT_EQ(luminosite_percue({0, 0, 0}), 0);
  EXPECT_EQ(luminosite_percue({255, 255, 255}), 255);
  EXPECT_EQ(luminosite_percue({0, 156, 0}), 130);  // sqrt(0.691) x 156 = 129.7
  EXPECT_EQ(texte_sur_fond({0, 156, 0}), couleurs::kNoir);
  EXPECT_EQ(luminosite_percue({0, 155, 0}), 129);
  EXPECT_EQ(texte_sur_fond({0, 155, 0}), couleurs::kBlanc);
}

TEST(PeintureCellules, HeaderRow) {
  Document d = test::documentEssai(1);
  PeintreTable p;
  struct Cas {
    const char* entete;
    StyleCellule style;
  };
  const Cas cas[] = {
      {"T°C", {couleurs::kBouton, couleurs::kBordeaux, true}},
      {"c25°C", {couleurs::kBouton, couleurs::kBordeaux, true}},
      {"c25Lab", {couleurs::kBouton, couleurs::kBleuMarine, false}},
      {"Ca", {couleurs::kBouton, couleurs::kRouge, false}},
      {"K", {couleurs::kBouton, couleurs::kRouge, false}},
      {"Fer", {couleurs::kBouton, couleurs::kBleuMarine, false}},
      {"HCO3", {couleurs::kBlanc, couleurs::kBleuMarine, false}},
      {"Br", {couleurs::kBlanc, couleurs::kBleuMarine, false}},
      {"SiO2", {couleurs::kBouton, couleurs::kBleuMarine, false}},
      {"IEB", {couleurs::kBlanc, couleurs::kBleuMarine, false}},
      {"Durov_Y_NaK_Ca", {couleurs::kBlanc, couleurs::kBleuMarine, false}},
      {"IsCalcite", {couleurs::kBouton, couleurs::kBleuMarine, false}},
      {"n", {couleurs::kBouton, couleurs::kBleuMarine, false}},
      {"Groupe", {couleurs::kBouton, couleurs::kBleuMarine, false}},
      {"Piper", {couleurs::kBlanc, couleurs::kBleu, false}},
      {"Stat", {couleurs::kBlanc, couleurs::kBleu, false}},
      {"TDS", {couleurs::kBouton, couleurs::kBleuMarine, false}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.entete);
    EXPECT_EQ(p.style(d.table, d.groups, d.table.find(c.entete), 0, 1, 1), c.style);
  }
}

TEST(PeintureCellules, DataRows) {
  Document d = test::documentEssai(3);
  test::remplir(d, "Groupe", {"2", "", "45"});
  PeintreTable p;
  const int g = d.table.find("Groupe"), na = d.table.find("Na");
  const GroupColours& c2 = d.groups.colours(2);
  // Current row 1, current cell "Na".
  EXPECT_EQ(p.style(d.table, d.groups, na, 1, 1, na),
            (StyleCellule{couleurs::kCelluleCourante, couleurs::kBleuMarine, false}));
  EXPECT_EQ(p.style(d.table, d.groups, 1, 1, 1, na),
            (StyleCellule{couleurs::kLigneCourante, couleurs::kBordeaux, false}));
  EXPECT_EQ(p.style(d.table, d.groups, 0, 1, 1, na),
            (StyleCellule{couleurs::kLigneCourante, couleurs::kBordeaux, false}));
  EXPECT_EQ(p.style(d.table, d.groups, g, 1, 1, na).fond, c2.fill);  // the group cell keeps its fill
  // Other rows: "n" in the row's group fill, entry 0 without a group or above 30.
  EXPECT_EQ(p.style(d.table, d.groups, 0, 2, 1, na), style_groupe(d.groups, 0));
  EXPECT_EQ(p.style(d.table, d.groups, 0, 3, 1, na).fond, d.groups.colours(0).fill);
  EXPECT_EQ(p.style(d.table, d.groups, g, 3, 1, na).fond, d.groups.colours(0).fill);
  EXPECT_EQ(p.style(d.table, d.groups, g, 2, 1, na), StyleCellule{});
  EXPECT_EQ(p.style(d.table, d.groups, na, 2, 1, na), StyleCellule{});
  // The header indexes kept for one table do not spoil another.
  Document autre = test::documentEssai(3);
  test::remplir(autre, "Groupe", {"", "6", ""});
  EXPECT_EQ(p.style(autre.table, autre.groups, 0, 2, 1, na).fond, autre.groups.colours(6).fill);
}

TEST(PeintureCellules, GroupTables) {
  GroupTable gt;
  gt.setLegend(3, "Karst");
  EXPECT_EQ(style_table_groupes(gt, 0, 3, 3).fond, couleurs::kBouton);
  EXPECT_EQ(style_table_groupes(gt, 1, 0, 3).fond, couleurs::kBouton);
  EXPECT_EQ(style_table_groupes(gt, 1, 3, 3), (StyleCellule{couleurs::kLegendeCourante, couleurs::kNoir, false}));
  EXPECT_EQ(style_table_groupes(gt, 1, 4, 3).fond, couleurs::kTable);
  EXPECT_EQ(style_table_groupes(gt, 2, 4, 3).fond, gt.colours(4).fill);
  EXPECT_EQ(style_table_groupes(gt, 3, 4, 3).fond, gt.colours(4).border);
  Grid symboles(4, 31);
  for (int r = 1; r <= 30; ++r) symboles.setCell(0, r, std::to_string(r));
  EXPECT_EQ(style_choix_groupe(gt, symboles, 0, 5), (StyleCellule{gt.colours(5).fill, couleurs::kNoir, false}));
  EXPECT_EQ(style_choix_groupe(gt, symboles, 1, 5), (StyleCellule{gt.colours(5).border, couleurs::kNoir, false}));
}

}  // namespace
}  // namespace ionaras
