#include <gtest/gtest.h>

#include "core/editing/DocumentEssai.h"
#include "core/editing/Navigation.h"

namespace ionaras {
namespace {

TEST(Navigation, ColumnButtons) {
  AnalysisTable t;
  t.reinitialiser({});
  t.setColumnCount(120);
  struct Cas {
    NavigationColonne nav;
    int gauche, fixes, attendu;
  };
  const Cas cas[] = {
      {NavigationColonne::Droite, 110, 2, 111},  // at most the column count minus 9
      {NavigationColonne::Droite, 20, 2, 30},
      {NavigationColonne::Gauche, 30, 2, 20},
      {NavigationColonne::Gauche, 5, 2, 2},  // never into the fixed columns
      {NavigationColonne::Debut, 50, 2, 2},
      {NavigationColonne::Debut, 50, 0, 0},
      {NavigationColonne::Fin, 3, 2, 94},
      {NavigationColonne::Cations, 3, 2, t.find("Ca")},
      {NavigationColonne::Anions, 3, 2, t.find("HCO3")},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.gauche);
    ColonneVisible v = naviguer_colonnes(t, c.nav, c.gauche, c.fixes);
    EXPECT_EQ(v.gauche, c.attendu);
    EXPECT_EQ(v.courante, c.attendu);
  }
  AnalysisTable petite;  // 13 columns: "Fin >>" stays at the first free column
  EXPECT_EQ(naviguer_colonnes(petite, NavigationColonne::Fin, 5, 2).gauche, 2);
  EXPECT_EQ(naviguer_colonnes(petite, NavigationColonne::Cations, 5, 2).gauche, 5);
}

TEST(Navigation, SearchInNameAndLabel) {
  Document d = test::documentEssai(5);
  test::remplir(d, "Nom", {"P z", "Pz-12", "forage", "", "PZ3"});
  test::remplir(d, "Libellé", {"", "", "", "près du pz", ""});
  struct Cas {
    const char* texte;
    int courante;
    bool suivant;
    int attendu;
  };
  const Cas cas[] = {
      {"pz", 0, true, 2},   {" pz ", 2, true, 4}, {"pz", 4, true, 5},  {"pz", 5, true, -1}, {"pz", 5, false, 4},
      {"pz", 2, false, -1}, {"", 0, true, -1},    {"FOR", 1, true, 3}, {"p z", 0, true, 1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.texte) + " from " + std::to_string(c.courante));
    EXPECT_EQ(rechercher(d.table, c.texte, c.courante, c.suivant), c.attendu);
  }
}

TEST(Navigation, WheelStaysOnTheSamples) {
  Document d = test::documentEssai(3);
  EXPECT_EQ(ligne_apres_molette(d.table, 1, -1), 1);
  EXPECT_EQ(ligne_apres_molette(d.table, 1, 1), 2);
  EXPECT_EQ(ligne_apres_molette(d.table, 3, 1), 3);
}

}  // namespace
}  // namespace ionaras
