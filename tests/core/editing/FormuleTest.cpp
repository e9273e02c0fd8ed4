#include <gtest/gtest.h>

#include "core/editing/DocumentEssai.h"
#include "core/editing/Formule.h"
#include "core/messages/MessageNumbers.h"
#include "core/messages/MessageTable.h"
#include "core/table/NumberText.h"

namespace ionaras {
namespace {

double masseEssai(std::string_view entete) {
  if (entete == "Ca") return 40.08;
  if (entete == "Na") return 22.98977;
  return 0;
}

struct CasSaisie {
  const char* texte;
  char separateur;
  const char* entete;
  bool accepte;
  const char* stocke;  // accepted: the text stored
  int message;         // 0: no message; else the message number the notice starts with
};

TEST(Formule, EntriesAndFormulas) {
  const CasSaisie cas[] = {
      // Left to right within each level: products and quotients first.
      {"2*3+4", '.', "Na", true, "10", 0},
      {"8-2+1", '.', "Na", true, "7", 0},
      {"8/4*2", '.', "Na", true, "4", 0},
      {"2+3*4-6/2", '.', "Na", true, "11", 0},
      {"10-4-3", '.', "Na", true, "3", 0},
      {"-5", '.', "Na", true, "-5", 0},
      {"+5", '.', "Na", true, "5", 0},
      {"2*-3", '.', "Na", true, "-6", 0},
      {"2--3", '.', "Na", true, "5", 0},
      {"12/4", '.', "Na", true, "3", 0},
      {"12/5", ',', "Na", true, "2,4", 0},
      {"1,5*2", ',', "Na", true, "3", 0},
      {"1,5*2", '.', "Na", true, "3", 0},
      {"1.5*2.5", ',', "Na", true, "3,75", 0},
      {"0.1+0.2", '.', "Na", true, "0.3", 0},
      {"1.5E-3*2", '.', "Na", true, "0.003", 0},
      {"1,5E-3*2", ',', "Na", true, "0,003", 0},
      {"1E3", '.', "Na", true, "1000", 0},
      {"1e3", '.', "Na", true, "1000", 0},
      {"  7  ", '.', "Na", true, "7", 0},
      {"5-5", '.', "Na", true, "0", 0},
      {"1E-400", '.', "Na", true, "0", 0},
      // Refused: the cell keeps its text.
      {"2**3", '.', "Na", false, "", msg::kOperateursConsecutifs},
      {"--", '.', "Na", false, "", msg::kOperateursConsecutifs},
      {"2+", '.', "Na", false, "", msg::kOperateursConsecutifs},
      {"*3", '.', "Na", false, "", msg::kOperateursConsecutifs},
      {"1/0", '.', "Na", false, "", msg::kDivisionParZero},
      {"1/0,0", ',', "Na", false, "", msg::kDivisionParZero},
      {"1E999", '.', "Na", false, "", msg::kNombreTropGrand},
      {"1e999", '.', "Na", false, "", msg::kNombreTropGrand},
      {"1E300*1E300", '.', "Na", false, "", msg::kNombreTropGrand},
      {"1.2.3", '.', "Na", false, "", msg::kNombreNonValide},
      {"E", '.', "Na", false, "", msg::kNombreNonValide},
      {"1E", '.', "Na", false, "", msg::kNombreNonValide},
      // Not a formula: stored as typed.
      {"abc", '.', "Na", true, "abc", 0},
      {"<0.5", '.', "Na", true, "<0.5", 0},
      {"1/12/1960", '.', "Na", true, "1/12/1960", 0},
      {"n.m.", '.', "Na", true, "n.m.", 0},
      {"-", '.', "Na", true, "-", 0},
      {"", '.', "Na", true, "", 0},
      // Unit suffix m: mmol/L to mg/L with the molar mass of the column's species.
      {"2.5m", '.', "Ca", true, "100.2", 0},
      {"2,5M", ',', "Ca", true, "100,2", 0},
      {"2,5 m", '.', "Ca", true, "100.2", 0},
      {"12/4m", '.', "Ca", true, "120.24", 0},
      {"2.5m", '.', "T°C", true, "2.5", msg::kSansMasseMolaire},
      {"2**3m", '.', "Ca", false, "", msg::kOperateursConsecutifs},
      {"2.5 mg", '.', "Ca", true, "2.5 mg", 0},  // already mg: not a unit suffix
      {"nm", '.', "Ca", true, "nm", 0},
  };
  for (const CasSaisie& c : cas) {
    SCOPED_TRACE(std::string(c.texte) + " sep " + c.separateur + " in " + c.entete);
    ScopedDecimalSeparator sep(c.separateur);
    Saisie s = evaluer_saisie(c.texte, c.entete, masseEssai);
    EXPECT_EQ(s.accepte, c.accepte);
    if (c.accepte) {
      EXPECT_EQ(s.texte, c.stocke);
    }
    if (c.message == 0) {
      EXPECT_EQ(s.message, "");
    } else {
      EXPECT_EQ(s.message.rfind(message(c.message), 0), 0u) << s.message;
    }
    EXPECT_EQ(s.texte.find("nan"), std::string::npos);
    EXPECT_EQ(s.texte.find("inf"), std::string::npos);
  }
}

TEST(Formule, TheSpeciesTableGivesTheMolarMasses) {
  ScopedDecimalSeparator sep('.');
  EXPECT_EQ(evaluer_saisie("2.5m", "Ca").texte, "100.2");  // 2.5 mmol/L x 40.08 g/mol
  EXPECT_EQ(evaluer_saisie("1M", "HCO3").texte, "61.0171");
  EXPECT_EQ(evaluer_saisie("1m", "Fer").texte, "55.847");
  EXPECT_FALSE(evaluer_saisie("1m", "pH").message.empty());
}

TEST(Formule, UnreadableOperandIsNamed) {
  ResultatFormule r = evaluer_formule("2*1.2.3+1");
  EXPECT_EQ(r.erreur, ErreurFormule::NombreIllisible);
  EXPECT_EQ(r.operande, "1.2.3");
}

TEST(Formule, WithoutSpeciesTableTheSuffixKeepsTheNumber) {
  Saisie s = evaluer_saisie("3m", "Ca", MasseMolaire{});
  EXPECT_TRUE(s.accepte);
  EXPECT_EQ(s.texte, "3");
  EXPECT_FALSE(s.message.empty());
}

TEST(Formule, TraiteFormuleStoresOrLeavesTheCell) {
  Document d = test::documentEssai(2);
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);
  int na = d.table.find("Na");
  d.table.setCell(na, 1, "12");
  EXPECT_EQ(traite_formule(d.table, na, 1, "1/0", masseEssai), "12");
  EXPECT_EQ(d.table.cell(na, 1), "12");
  EXPECT_EQ(test::dernierMessage(dlg), message(msg::kDivisionParZero));
  EXPECT_EQ(traite_formule(d.table, na, 1, "6/4", masseEssai), "1.5");
  EXPECT_EQ(test::nombreMessages(dlg), 1);
  int ca = d.table.find("Ca");
  EXPECT_EQ(traite_formule(d.table, ca, 2, "1m", masseEssai), "40.08");
}

}  // namespace
}  // namespace ionaras
