#include <gtest/gtest.h>

#include "core/editing/DocumentEssai.h"
#include "core/groups/Legendes.h"
#include "core/messages/MessageNumbers.h"
#include "core/messages/MessageTable.h"

namespace ionaras {
namespace {

using test::colonne;
using test::documentEssai;
using test::remplir;
using V = std::vector<std::string>;

V legendes(const Document& d, int premier = 1, int dernier = kMaxGroupes) {
  V out;
  for (int g = premier; g <= dernier; ++g) out.push_back(d.groups.legend(g));
  return out;
}

TEST(Legendes, NamesOrLabelsBecomeLegends) {
  Document d = documentEssai(3);
  remplir(d, "Nom", {"A", "B", "C"});
  remplir(d, "Libellé", {"la", "lb", "lc"});
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);
  dlg.answer('N');
  EffetGroupes e = noms_vers_legendes(d);
  EXPECT_TRUE(e.legendes);
  EXPECT_EQ(legendes(d, 1, 4), (V{"la", "lb", "lc", ""}));
  EXPECT_EQ(colonne(d, "Groupe"), (V{"1", "2", "3"}));
  EXPECT_EQ(dlg.log[0].question.ouiCaption, message(1768));
  EXPECT_EQ(dlg.log[0].question.nonCaption, message(1769));
  dlg.answer('E');
  EXPECT_FALSE(noms_vers_legendes(d).legendes);
}

TEST(Legendes, SamplesThatOccurOftenEnough) {
  Document d = documentEssai(8);
  remplir(d, "Nom", {"A", "B", "a ", "C", "B", "A", "", ""});
  d.groups.setLegend(5, "ancienne");
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);
  dlg.answer('O');
  EffetGroupes e = echantillons_vers_legendes(d, 1);
  EXPECT_TRUE(e.legendes);
  EXPECT_EQ(legendes(d, 1, 5), (V{"A", "B", "", "", ""}));
  EXPECT_EQ(dlg.log[0].champ, "2");  // the "modulo" field starts at 2
  EXPECT_EQ(dlg.log[0].question.champLegende, message(937));
  EXPECT_EQ(test::dernierMessage(dlg), "2 groupes générés, composés au minimum de 2 échantillons");
  EXPECT_EQ(colonne(d, "Groupe"), V(8, ""));

  dlg.answer('O');
  dlg.answerField("x3");
  echantillons_vers_legendes(d, 1);
  EXPECT_EQ(legendes(d, 1, 2), (V{"A", ""}));
  dlg.answer('O');
  dlg.answerField("");
  echantillons_vers_legendes(d, 1);
  EXPECT_EQ(legendes(d, 1, 4), (V{"A", "B", "C", ""}));
}

TEST(Legendes, FrequentNamesAfterThirtyRareOnesStillCount) {
  Document d = documentEssai(40);
  int nom = d.table.find("Nom");
  for (int r = 1; r <= 35; ++r) d.table.setCell(nom, r, "rare" + std::to_string(r));
  for (int r = 36; r <= 40; ++r) d.table.setCell(nom, r, "frequent");
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);
  dlg.answer('O');
  echantillons_vers_legendes(d, 1);
  EXPECT_EQ(d.groups.legend(1), "frequent");
}

TEST(Legendes, CyclicGroups) {
  Document d = documentEssai(10);
  d.groups.setLegend(1, "a");
  d.groups.setLegend(2, "b");
  d.groups.setLegend(3, "c");
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);
  dlg.answer('O');
  EXPECT_TRUE(groupes_cycliques(d, 5).groupes);
  EXPECT_EQ(dlg.log[0].champ, "3");
  EXPECT_EQ(colonne(d, "Groupe"), (V{"", "", "", "", "1", "2", "3", "1", "2", "3"}));
  dlg.answer('O');
  dlg.answerField("0");
  groupes_cycliques(d, 9);
  EXPECT_EQ(colonne(d, "Groupe"), (V{"", "", "", "", "1", "2", "3", "1", "1", "1"}));
  dlg.answer('O');
  dlg.answerField("99");  // at most 30 groups
  groupes_cycliques(d, 1);
  EXPECT_EQ(colonne(d, "Groupe"), (V{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
  dlg.answer('N');
  EXPECT_FALSE(groupes_cycliques(d, 1).groupes);
}

TEST(Legendes, PasteFromTheCurrentGroup) {
  Document d = documentEssai(1);
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);
  dlg.answer('O');
  coller_legendes(d, "Karst\r\n\r\nAlluvions\tnord\r\n", 2);
  EXPECT_EQ(legendes(d, 1, 5), (V{"", "Karst", "", "Alluvions nord", ""}));
  EXPECT_EQ(dlg.log[0].question.memo, "Karst\n\nAlluvions nord\n");
  // Lines beyond group 30 are dropped.
  dlg.answer('O');
  coller_legendes(d, "x\ny\nz\nw\n", 28);
  EXPECT_EQ(legendes(d, 28, 30), (V{"x", "y", "z"}));
  // Non: nothing.
  dlg.answer('N');
  EXPECT_FALSE(coller_legendes(d, "autre", 1).legendes);
  EXPECT_EQ(d.groups.legend(1), "");
}

TEST(Legendes, PasteOfAnEmptyOrHugeClipboard) {
  Document d = documentEssai(1);
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);
  EXPECT_FALSE(coller_legendes(d, "", 1).legendes);
  EXPECT_FALSE(coller_legendes(d, "\r\n  \r\n", 1).legendes);
  EXPECT_EQ(test::dernierMessage(dlg), message(msg::kPressePapierVide));
  EXPECT_TRUE(dlg.log.size() == 2 && dlg.unexpected == 0);

  // 10 MB on one line, then 10 MB of short lines.
  std::string long1(10 * 1024 * 1024, 'a');
  dlg.answer('O');
  coller_legendes(d, long1 + "\nsuite", 1);
  EXPECT_EQ(d.groups.legend(1).size(), kLongueurMaxLegende);
  EXPECT_EQ(d.groups.legend(2), "suite");
  EXPECT_EQ(test::dernierMessage(dlg), "1 " + message(msg::kLignesCoupees));
  EXPECT_LT(dlg.log.back().question.text.size(), 200u);
  std::string lignes;
  while (lignes.size() < 10 * 1024 * 1024) lignes += "ligne\r\n";
  dlg.answer('O');
  coller_legendes(d, lignes, 1);
  EXPECT_EQ(legendes(d, 1, 30), V(30, "ligne"));
  EXPECT_LT(dlg.log.back().question.memo.size(), 300u);
  EXPECT_EQ(d.table.analysisCount(), 1);
}

TEST(Legendes, CopyStopsAtTwoEmptyLegends) {
  Document d = documentEssai(1);
  d.groups.setLegend(1, "a");
  d.groups.setLegend(3, "c");
  d.groups.setLegend(6, "f");
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);
  EXPECT_EQ(copier_legendes(d), "a\r\n\r\nc\r\n");
  EXPECT_EQ(test::dernierMessage(dlg), "le tableau des groupes est copié dans le presse-papier");
  for (int g = 1; g <= 30; ++g) d.groups.setLegend(g, std::string("g").append(std::to_string(g)));
  d.groups.setLegend(30, "");
  std::string texte = copier_legendes(d);
  EXPECT_EQ(std::count(texte.begin(), texte.end(), '\n'), 29);
  EXPECT_FALSE(d.modified);
}

TEST(Legendes, SortFromTheCurrentGroupKeepsTheOthers) {
  Document d = documentEssai(1);
  for (auto [g, l] : std::initializer_list<std::pair<int, const char*>>{
           {1, "z"}, {2, "y"}, {3, "banc"}, {4, ""}, {5, "Alpha"}, {7, " delta "}})
    d.groups.setLegend(g, l);
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);
  dlg.answerConfirm(true);
  trier_legendes(d, 3);
  EXPECT_EQ(dlg.log[0].question.text, message(936) + " ?");
  EXPECT_EQ(legendes(d, 1, 8), (V{"z", "y", "Alpha", "banc", "delta", "", "", ""}));
  dlg.answerConfirm(false);
  EXPECT_FALSE(trier_legendes(d, 1).legendes);
}

TEST(Legendes, ClearAndFillDown) {
  Document d = documentEssai(1);
  for (int g = 1; g <= 30; ++g) d.groups.setLegend(g, std::string("g").append(std::to_string(g)));
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);
  dlg.answer('O');
  effacer_legendes(d, 29);
  EXPECT_EQ(legendes(d, 28, 30), (V{"g28", "", ""}));
  EXPECT_EQ(dlg.log[0].question.text, message(813));
  dlg.answerConfirm(true);
  recopier_legende(d, 27);
  EXPECT_EQ(legendes(d, 26, 30), (V{"g26", "g27", "g27", "g27", "g27"}));
  dlg.answerConfirm(true);
  recopier_legende(d, 30);  // nothing below the last group
  EXPECT_EQ(d.groups.legend(30), "g27");
}

TEST(Legendes, CommitIntoASymbolGrid) {
  GroupTable g;
  g.setLegend(2, "Karst");
  Grid symboles(11, 5);
  valider_legendes(g, symboles);
  EXPECT_EQ(symboles.rowCount(), 31);
  EXPECT_EQ(symboles.cell(0, 2), "2");
  EXPECT_EQ(symboles.cell(2, 2), "Karst");
  EXPECT_EQ(symboles.cell(0, 30), "30");
}

}  // namespace
}  // namespace ionaras
