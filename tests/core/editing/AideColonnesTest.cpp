#include <gtest/gtest.h>

#include "core/editing/AideColonnes.h"
#include "core/editing/DocumentEssai.h"
#include "core/messages/MessageTable.h"
#include "core/table/NumberText.h"

namespace ionaras {
namespace {

std::string m(int n) { return message(n); }

TEST(AideColonnes, LinesPerColumn) {
  ScopedDecimalSeparator sep('.');
  AnalysisTable t;
  t.reinitialiser({"Zn"});
  ContexteAide c;
  c.temperature = "20";
  c.groupeCourant = 4;
  c.legendeCourante = "Karst";
  c.co = "7.5";
  c.logK25 = [](std::string_view nom) -> std::optional<double> {
    if (nom == "Kr") return -8.336;
    return std::nullopt;
  };
  struct Cas {
    std::string entete;
    AideLignes lignes;
  };
  const Cas cas[] = {
      {"Nom", {m(185), "", m(186)}},
      {"Ca", {m(187), m(188), m(740)}},
      {"H3SiO4", {m(807), m(188), m(740)}},
      {"Fer", {"", "", m(877)}},
      {"SiO2", {m(809), m(810), m(806)}},
      {"Groupe", {m(189) + " = 4 (Karst)", m(190), m(184)}},
      {"Libellé", {m(202), "", m(184)}},
      {"n", {m(6), "", m(208)}},
      {"Schoeller", {m(203) + " 25 " + m(204), m(192), m(184)}},
      {"T°C", {m(218) + "20)", m(219) + "20" + m(220), m(184)}},
      {"cCALC", {m(214), m(215) + "20) ", m(184)}},
      {"TDS", {m(209), m(210), "         " + m(209).substr(0, 58)}},
      {"IsAragonite", {m(233), m(238) + " log Kr(25)=-8.3360    pHs=pH-log(ISar)  ", m(184)}},
      {"IsGypse", {m(235), m(238) + " log Kg(25)=non trouvée ", m(184)}},
      {"_HCO3", {m(766), m(770) + "1", m(184)}},
      {"age3H",
       {"  age estimé ", "                 PISTON : T=T1/2/ln(2)xln(C0/Ct)  |  EXP : T=T1/2/ln(2)*(Co-Ct)/Ct",
        " C0 = 7.5 valeur modifiable du fichier ~ionaras.~prm"}},
      {"Zn", {m(722), "", m(184)}},
      {"Mg/Ca", {"", "", ""}},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.entete);
    EXPECT_EQ(aide_colonne(t, t.find(k.entete), c), k.lignes);
  }
  c.tdsSansSiO2 = true;
  EXPECT_EQ(aide_colonne(t, t.find("TDS"), c)[2], "     Menu/Options =>     " + m(1034));
  EXPECT_EQ(aide_colonne(t, -1, c), AideLignes{});
}

TEST(AideColonnes, GroupTable) {
  GroupTable g;
  g.setLegend(2, "Sources");
  EXPECT_EQ(aide_table_groupes(g, 0, 2), (AideLignes{m(239), "", ""}));
  EXPECT_EQ(aide_table_groupes(g, 1, 2), (AideLignes{m(240), "Groupe courant = 2     (Sources)", ""}));
  EXPECT_EQ(aide_table_groupes(g, 2, 2), AideLignes{});
}

}  // namespace
}  // namespace ionaras
