#include <gtest/gtest.h>

#include <set>

#include "core/editing/DocumentEssai.h"
#include "core/groups/ChoixGroupe.h"
#include "core/messages/MessageTable.h"

namespace ionaras {
namespace {

using test::colonne;
using V = std::vector<std::string>;

// A symbol grid of 31 rows: group number in column 0, "Affiche" in column 3.
Grid grilleSymboles(std::set<int> caches = {}) {
  Grid g(11, 31);
  g.setCell(0, 0, "Gr.");
  for (int r = 1; r <= 30; ++r) {
    g.setCell(0, r, std::to_string(r));
    g.setCell(3, r, caches.count(r) ? "" : "x");
  }
  return g;
}

Document cinq() {
  Document d = test::documentEssai(5);
  test::remplir(d, "Nom", {"a", "b", "c", "d", "e"});
  test::remplir(d, "Groupe", {"1", "2", "", "1", "3"});
  return d;
}

TEST(ChoixGroupe, ZoneMovesTheShownGroupsOnly) {
  Document d = cinq();
  ChoixGroupe c;
  c.appelant = Appelant::XY;
  c.modeZone = true;
  c.pointSelectionne = [](int row) { return row != 4; };  // every point but sample 4 is in the zone
  AffichageChoix a = activer_choix_groupe(d, c, grilleSymboles({2}));
  EXPECT_EQ(a.numero, message(549));
  EXPECT_EQ(a.nom, "");
  EXPECT_EQ(c.ligneCourante, 1);
  c.ligneCourante = 7;
  EXPECT_TRUE(valider_groupe(d, c));
  EXPECT_FALSE(c.modeZone);
  // 1 moves, 2 is hidden, 3 has no group, 4 is outside, 5 moves.
  EXPECT_EQ(colonne(d, "Groupe"), (V{"7", "2", "", "1", "7"}));
}

TEST(ChoixGroupe, SingleSample) {
  Document d = cinq();
  ChoixGroupe c;
  c.appelant = Appelant::Piper;
  c.echantillon = 5;
  test::remplir(d, "Piper", {"", "", "", "", "AL"});
  AffichageChoix a = activer_choix_groupe(d, c, grilleSymboles());
  EXPECT_EQ(a.numero, d.table.cell(0, 5));
  EXPECT_EQ(a.nom, "e");
  EXPECT_EQ(a.groupe, "3");
  EXPECT_EQ(a.reperes, "AL");
  EXPECT_EQ(c.ligneCourante, 3);
  c.ligneCourante = 12;
  EXPECT_TRUE(valider_groupe(d, c));
  EXPECT_EQ(colonne(d, "Groupe")[4], "12");
  // Marks: "Effacer" removes the shown letters, "afficher" adds those chosen.
  c.reperes.assign(1, 'L');
  EXPECT_EQ(valider_sigle(d, c, false), 1);
  EXPECT_EQ(colonne(d, "Piper")[4], "A");
  c.reperes = "lc";
  valider_sigle(d, c, true);
  EXPECT_EQ(colonne(d, "Piper")[4], "CAL");
}

TEST(ChoixGroupe, LabelsInAZone) {
  Document d = cinq();
  test::remplir(d, "XY", {"", "oui|3|4", "", "", ""});
  test::remplir(d, "Piper", {"C", "", "x", "", ""});
  ChoixGroupe c;
  c.modeZone = true;
  c.pointSelectionne = [](int row) { return row <= 3; };

  c.appelant = Appelant::XY;
  EXPECT_EQ(affecte_lot_sigle(d, c, true), 2);
  EXPECT_EQ(colonne(d, "XY"), (V{"oui", "oui|3|4", "oui", "", ""}));
  valider_sigle(d, c, false);
  EXPECT_EQ(colonne(d, "XY"), (V{"", "     |3|4", "", "", ""}));

  c.appelant = Appelant::Piper;
  c.reperes = "AL";
  valider_sigle(d, c, true);
  EXPECT_EQ(colonne(d, "Piper"), (V{"CAL", "AL", "AL", "", ""}));

  c.appelant = Appelant::Riverside;
  EXPECT_EQ(d.table.find("Riverside"), -1);
  valider_sigle(d, c, false);  // hiding does not add the column
  EXPECT_EQ(d.table.find("Riverside"), -1);
  valider_sigle(d, c, true);
  EXPECT_EQ(colonne(d, "Riverside"), (V{"oui", "oui", "oui", "", ""}));
}

TEST(ChoixGroupe, WithoutHitTestNothingIsInTheZone) {
  Document d = cinq();
  ChoixGroupe c;
  c.modeZone = true;
  activer_choix_groupe(d, c, grilleSymboles());
  EXPECT_EQ(affecte_lot_groupe(d, c), 0);
  EXPECT_FALSE(affecter_au_nouveau_groupe(c, 1));
}

TEST(ChoixGroupe, ZoneFromTheSamplesUnderTheBatchColour) {
  Document d = cinq();
  ChoixGroupe c;
  c.appelant = Appelant::Piper;
  definir_zone(c, {5, 1});
  EXPECT_TRUE(c.modeZone);
  activer_choix_groupe(d, c, grilleSymboles());
  c.ligneCourante = 9;
  EXPECT_TRUE(valider_groupe(d, c));
  EXPECT_EQ(colonne(d, "Groupe"), (V{"9", "2", "", "1", "9"}));
  EXPECT_STREQ(nom_appelant(Appelant::Riverside), "Riverside");
}

}  // namespace
}  // namespace ionaras
