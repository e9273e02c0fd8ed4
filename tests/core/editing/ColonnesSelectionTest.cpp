#include <gtest/gtest.h>

#include "core/editing/ColonnesSelection.h"
#include "core/editing/DocumentEssai.h"
#include "core/messages/MessageTable.h"
#include "core/table/NumberText.h"

namespace ionaras {
namespace {

using test::colonne;
using test::documentEssai;
using test::remplir;
using V = std::vector<std::string>;

TEST(ColonnesSelection, PiperCycle) {
  Document d = documentEssai(1);
  int p = d.table.find("Piper");
  const V cycle = {"CAL", "C", "A", "L", "CA", "CL", "AL", ""};
  for (const std::string& attendu : cycle) {
    EXPECT_TRUE(inverse_groupe_ou_aff(d, p, 1, 1));
    EXPECT_EQ(d.table.cell(p, 1), attendu);
  }
  d.table.setCell(p, 1, "LC");
  EXPECT_FALSE(inverse_groupe_ou_aff(d, p, 1, 1));  // any other text stays
  EXPECT_EQ(d.table.cell(p, 1), "LC");
}

TEST(ColonnesSelection, PiperKeys) {
  Document d = documentEssai(1);
  int p = d.table.find("Piper");
  d.table.setCell(p, 1, "lc");
  struct Cas {
    char touche;
    const char* apres;
    bool bip;
  };
  const Cas cas[] = {{'a', "CAL", false}, {'L', "CA", false}, {'c', "A", true}, {'x', "A", true}, {'A', "", false}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.touche);
    ToucheColonne t = touche_colonne_piper(d, 1, c.touche);
    EXPECT_EQ(d.table.cell(p, 1), c.apres);
    EXPECT_EQ(t.bip, c.bip);
  }
}

TEST(ColonnesSelection, MarksToggle) {
  Document d = documentEssai(2);
  int xy = d.table.find("XY"), k = d.table.find("Korjinski"), s = d.table.find("Stat"), ph = d.table.find("Phreeq");
  d.table.setCell(xy, 2, "oui|12|40");
  struct Cas {
    int col, row;
    const char* apres;
  };
  const Cas cas[] = {{xy, 1, "oui"}, {xy, 1, "     "}, {xy, 1, "oui"}, {xy, 2, "     |12|40"}, {xy, 2, "oui|12|40"},
                     {k, 1, "oui"},  {k, 1, ""},       {s, 1, "oui"},  {ph, 1, "oui"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.apres);
    EXPECT_TRUE(inverse_groupe_ou_aff(d, c.col, c.row, 1));
    EXPECT_EQ(d.table.cell(c.col, c.row), c.apres);
  }
  d.table.setCell(k, 2, "x");
  inverse_groupe_ou_aff(d, k, 2, 1);
  EXPECT_EQ(d.table.cell(k, 2), "oui");
  EXPECT_FALSE(inverse_groupe_ou_aff(d, d.table.find("Na"), 1, 1));
  EXPECT_FALSE(inverse_groupe_ou_aff(d, 0, 1, 1));
}

TEST(ColonnesSelection, GroupToggle) {
  Document d = documentEssai(1);
  int g = d.table.find("Groupe");
  d.table.setCell(g, 1, "3");
  EXPECT_TRUE(inverse_groupe_ou_aff(d, g, 1, 3));
  EXPECT_EQ(d.table.cell(g, 1), "");
  EXPECT_TRUE(inverse_groupe_ou_aff(d, g, 1, 3));
  EXPECT_EQ(d.table.cell(g, 1), "3");
  EXPECT_TRUE(inverse_groupe_ou_aff(d, g, 1, 7));
  EXPECT_EQ(d.table.cell(g, 1), "7");
}

TEST(ColonnesSelection, SchoellerTakesTheSmallestFreeSlot) {
  Document d = documentEssai(30);
  int s = d.table.find("Schoeller");
  remplir(d, "Schoeller", {"1", "", "3"});  // as read from a file: the list is rebuilt first
  inverse_groupe_ou_aff(d, s, 2, 1);
  EXPECT_EQ(d.table.cell(s, 2), "2");
  inverse_groupe_ou_aff(d, s, 1, 1);  // frees 1
  EXPECT_EQ(d.table.cell(s, 1), "");
  inverse_groupe_ou_aff(d, s, 10, 1);
  EXPECT_EQ(d.table.cell(s, 10), "1");
  EXPECT_EQ(d.table.schoellerRows[1], 10);
  Schoeller_tous(d, 'O', 1);
  EXPECT_EQ(d.table.cell(s, 25), "25");
  EXPECT_FALSE(inverse_groupe_ou_aff(d, s, 26, 1));  // 25 in use
  EXPECT_EQ(d.table.cell(s, 26), "");
}

TEST(ColonnesSelection, StiffNumbersStayWithoutGaps) {
  Document d = documentEssai(45);
  int s = d.table.find("Stiff");
  for (int r = 1; r <= 5; ++r) inverse_groupe_ou_aff(d, s, r * 2, 1);
  EXPECT_EQ(d.table.cell(s, 6), "3");
  inverse_groupe_ou_aff(d, s, 6, 1);  // empties number 3 of 5
  EXPECT_EQ(d.table.cell(s, 6), "");
  EXPECT_EQ(d.table.cell(s, 8), "3");
  EXPECT_EQ(d.table.cell(s, 10), "4");
  EXPECT_EQ(d.table.stiffRows[4], 10);
  EXPECT_EQ(d.table.stiffRows[5], 0);
  inverse_groupe_ou_aff(d, s, 1, 1);
  EXPECT_EQ(d.table.cell(s, 1), "5");

  stiff_tous(d, 'O', 3);
  EXPECT_EQ(d.table.cell(s, 1), "");
  EXPECT_EQ(d.table.cell(s, 3), "1");
  EXPECT_EQ(d.table.cell(s, 42), "40");
  EXPECT_EQ(d.table.cell(s, 43), "");
  EXPECT_EQ(d.table.stiffRows[40], 42);
  EXPECT_FALSE(inverse_groupe_ou_aff(d, s, 44, 1));  // 40 in use
  stiff_tous(d, 'N', 3);
  EXPECT_EQ(colonne(d, "Stiff"), V(45, ""));
  EXPECT_EQ(d.table.stiffRows[1], 0);
}

TEST(ColonnesSelection, NumberingStopsAtTheLastAnalysis) {
  Document d = documentEssai(10);
  Schoeller_tous(d, 'O', 8);
  EXPECT_EQ(colonne(d, "Schoeller"), (V{"", "", "", "", "", "", "", "1", "2", "3"}));
  Schoeller_tous(d, 'E', 1);  // Annuler
  EXPECT_EQ(d.table.cell(d.table.find("Schoeller"), 10), "3");
}

TEST(ColonnesSelection, FillAllOnlyTheSamples) {
  Document d = documentEssai(3);
  Piper_tous(d, true);
  EXPECT_EQ(colonne(d, "Piper"), V(3, "CAL"));
  XY_tous(d, true);
  Korjinski_tous(d, true);
  Stat_tous(d, true);
  Phreeq_tous(d, true);
  for (const char* h : {"XY", "Korjinski", "Stat", "Phreeq"}) EXPECT_EQ(colonne(d, h), V(3, "oui"));
  Stat_tous(d, false);
  EXPECT_EQ(colonne(d, "Stat"), V(3, ""));
  Document vide = documentEssai(0);
  Piper_tous(vide, true);
  EXPECT_EQ(vide.table.cell(vide.table.find("Piper"), 1), "");
}

TEST(ColonnesSelection, RightButtonQuestions) {
  Document d = documentEssai(3);
  remplir(d, "Nom", {"a", "b", "c"});
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);

  dlg.answer('O');
  EXPECT_EQ(clic_droit_cellule(d, 2, 1, 1), ActionClicDroit::Fait);
  EXPECT_EQ(colonne(d, "Libellé"), colonne(d, "n"));
  EXPECT_EQ(dlg.log.back().question.title, message(125));
  EXPECT_EQ(dlg.log.back().question.text, message(126) + "\r\r" + message(127) + "\r\r" + message(128));
  EXPECT_EQ(dlg.log.back().question.ouiCaption, message(129));
  dlg.answer('N');
  clic_droit_cellule(d, 2, 1, 1);
  EXPECT_EQ(colonne(d, "Libellé"), (V{"a", "b", "c"}));

  dlg.answer('O');
  EXPECT_EQ(clic_droit_cellule(d, 0, 2, 1), ActionClicDroit::Fait);
  EXPECT_EQ(d.table.cell(0, 2), "    2   |       2");
  EXPECT_EQ(dlg.log.back().question.text, std::string("\r").append(message(132)).append("\r\r"));

  dlg.answer('O');
  clic_droit_cellule(d, d.table.find("Stiff"), 2, 1);
  EXPECT_EQ(colonne(d, "Stiff"), (V{"", "1", "2"}));

  dlg.answer('N');
  clic_droit_cellule(d, d.table.find("Groupe"), 2, 4);
  EXPECT_EQ(dlg.log.back().question.title, message(135));

  dlg.answer('E');
  EXPECT_EQ(clic_droit_cellule(d, d.table.find("XY"), 2, 1), ActionClicDroit::Rien);
  dlg.answer('O');
  EXPECT_EQ(clic_droit_cellule(d, d.table.find("Na"), 3, 1), ActionClicDroit::PhreeqcWin);
  EXPECT_EQ(dlg.log.back().question.text, message(167) + d.table.cell(0, 3) + "\r\rc");
  EXPECT_EQ(dlg.log.back().question.ouiCaption, "WinPhreeq");
  dlg.answer('N');
  EXPECT_EQ(clic_droit_cellule(d, d.table.find("Na"), 3, 1), ActionClicDroit::PhreeqcConsole);
}

TEST(ColonnesSelection, HeaderDoubleClickFixesColumns) {
  struct Cas {
    const char* entete;
    int avant, apres;
  };
  const Cas cas[] = {{"n", 2, 1},     {"n", 1, 0},       {"n", 0, 1},       {"Nom", 1, 2},     {"Nom", 2, 1},
                     {"Nom", 5, 2},   {"Libellé", 2, 3}, {"Libellé", 3, 2}, {"Libellé", 4, 2}, {"Date", 3, 4},
                     {"Date", 4, 3},  {"Date", 2, 4},    {"Groupe", 4, 5},  {"Groupe", 5, 4},  {"Groupe", 6, 4},
                     {"Piper", 2, 2}, {"Ca", 0, 0}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.entete) + " " + std::to_string(c.avant));
    EXPECT_EQ(colonnes_fixes_apres_double_clic(c.entete, c.avant), c.apres);
  }
}

}  // namespace
}  // namespace ionaras
