#include <gtest/gtest.h>

#include "core/editing/DocumentEssai.h"
#include "core/groups/Grouper.h"

namespace ionaras {
namespace {

using test::colonne;
using test::documentEssai;
using test::remplir;
using V = std::vector<std::string>;
using O = OptionsGrouper;

struct CasGrouper {
  const char* nom;
  O options;
  V groupes;
};

TEST(Grouper, MatchingRules) {
  // Legends: 1 "D, B,A", 2 "E", 3 "Pz", 4 "forage".
  const V noms = {"D", "b", "A", "é", "Pz12", "P", "grand forage", "Forage", "B"};
  const CasGrouper cas[] = {
      {"complete, folded",
       {O::Source::Noms, true, O::Cible::Tous, O::Comparaison::Complete},
       {"1", "1", "1", "2", "", "", "", "4", "1"}},
      {"complete, exact case",
       {O::Source::Noms, false, O::Cible::Tous, O::Comparaison::Complete},
       {"1", "", "1", "", "", "", "", "", "1"}},
      {"beginning",
       {O::Source::Noms, false, O::Cible::Tous, O::Comparaison::Debut},
       {"1", "", "1", "", "3", "", "", "", "1"}},
      {"inside, folded",
       {O::Source::Noms, true, O::Cible::Tous, O::Comparaison::Inclus},
       {"1", "1", "1", "2", "3", "", "4", "4", "1"}},
  };
  for (const CasGrouper& c : cas) {
    SCOPED_TRACE(c.nom);
    Document d = documentEssai(static_cast<int>(noms.size()));
    int col = d.table.find("Nom");
    for (std::size_t i = 0; i < noms.size(); ++i) d.table.setCell(col, static_cast<int>(i) + 1, noms[i]);
    d.groups.setLegend(1, "D, B,A");
    d.groups.setLegend(2, "E");
    d.groups.setLegend(3, "Pz");
    d.groups.setLegend(4, "forage");
    affecter_par_legendes(d, c.options);
    EXPECT_EQ(colonne(d, "Groupe"), c.groupes);
  }
}

TEST(Grouper, LaterGroupWinsAndCountsAreShown) {
  Document d = documentEssai(3);
  remplir(d, "Libellé", {"source haute", "source", "puits"});
  remplir(d, "Groupe", {"", "", "9"});
  d.groups.setLegend(2, "source");
  d.groups.setLegend(5, "haute, ,,");
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);
  dlg.answerConfirm(false);
  ResultatGrouper r = traiter_groupes(d, {O::Source::Libelles, true, O::Cible::Tous, O::Comparaison::Inclus});
  EXPECT_EQ(colonne(d, "Groupe"), (V{"5", "2", "9"}));
  EXPECT_EQ(r.correspondances, 3);
  EXPECT_EQ(r.modifications, 2);
  EXPECT_EQ(test::dernierMessage(dlg), "3  correspondances  trouvées et 2 modifications effectuées");
  EXPECT_TRUE(d.modified);
}

TEST(Grouper, TargetWithoutGroupOnlyTouchesUnassignedSamples) {
  Document d = documentEssai(3);
  remplir(d, "Nom", {"A", "A", "A"});
  remplir(d, "Groupe", {"", "7", " "});
  d.groups.setLegend(1, "A");
  d.groups.setLegend(2, "A");
  affecter_par_legendes(d, {O::Source::Noms, true, O::Cible::NonAffectes, O::Comparaison::Complete});
  EXPECT_EQ(colonne(d, "Groupe"), (V{"2", "7", "2"}));
}

TEST(Grouper, UndoRestoresTheStateBeforeTheCommand) {
  Document d = documentEssai(3);
  remplir(d, "Nom", {"A", "B", "C"});
  remplir(d, "Groupe", {"4", "5", "6"});
  d.groups.setLegend(1, "A");
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);
  EXPECT_FALSE(annuler_affectation(d));  // nothing saved yet: no question either
  EXPECT_TRUE(dlg.log.empty());
  dlg.answerConfirm(true);  // empty the column first
  ResultatGrouper r = traiter_groupes(d, {});
  EXPECT_EQ(colonne(d, "Groupe"), (V{"1", "", ""}));
  EXPECT_EQ(r.modifications, 3);
  dlg.answer('O');
  EXPECT_TRUE(annuler_affectation(d));
  EXPECT_EQ(colonne(d, "Groupe"), (V{"4", "5", "6"}));

  dlg.answer('O');
  EXPECT_TRUE(desaffecter_tout(d));
  EXPECT_EQ(colonne(d, "Groupe"), V(3, ""));
  dlg.answer('O');
  annuler_affectation(d);
  EXPECT_EQ(colonne(d, "Groupe"), (V{"4", "5", "6"}));
  dlg.answer('N');
  EXPECT_FALSE(desaffecter_tout(d));
  EXPECT_EQ(colonne(d, "Groupe"), (V{"4", "5", "6"}));
}

}  // namespace
}  // namespace ionaras
