#include <gtest/gtest.h>

#include "core/editing/DocumentEssai.h"
#include "core/editing/Lignes.h"
#include "core/messages/MessageTable.h"

namespace ionaras {
namespace {

using test::colonne;
using test::documentEssai;
using test::remplir;
using V = std::vector<std::string>;

Document quatre() {
  Document d = documentEssai(4);
  remplir(d, "Nom", {"a", "b", "c", "d"});
  return d;
}

TEST(Lignes, InsertAboveAndBelow) {
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);
  Document d = quatre();
  dlg.answer('O');
  ResultatLignes r = inserer_analyse(d, 2);
  EXPECT_TRUE(r.fait);
  EXPECT_TRUE(r.saisieGlobale);
  EXPECT_EQ(r.ligneCourante, 2);
  EXPECT_EQ(colonne(d, "Nom"), (V{"a", "", "b", "c", "d"}));
  EXPECT_EQ(d.table.cell(0, 2), "");  // "n" of the new row stays empty
  EXPECT_EQ(d.table.rowCount(), 6);
  const Question& q = dlg.log[0].question;
  EXPECT_EQ(q.title, message(294));
  EXPECT_EQ(q.buttons, "ONE");
  EXPECT_EQ(q.ouiCaption, message(296));
  EXPECT_EQ(q.nonCaption, message(297));
  EXPECT_NE(q.text.find("<      2>  <b>"), std::string::npos);

  dlg.answer('N');
  r = inserer_analyse(d, 5);
  EXPECT_EQ(r.ligneCourante, 6);
  EXPECT_EQ(colonne(d, "Nom"), (V{"a", "", "b", "c", "d", ""}));

  dlg.answer('E');
  r = inserer_analyse(d, 1);
  EXPECT_FALSE(r.fait);
  EXPECT_FALSE(r.saisieGlobale);
  EXPECT_EQ(d.table.analysisCount(), 6);
}

TEST(Lignes, InsertIntoAnEmptyTableUsesItsRow) {
  for (char reponse : {'O', 'N'}) {
    ScriptedDialogs dlg;
    ScopedDialogs scope(dlg);
    Document d = documentEssai(0);
    dlg.answer(reponse);
    ResultatLignes r = inserer_analyse(d, 1);
    EXPECT_TRUE(r.fait);
    EXPECT_EQ(r.ligneCourante, 1);
    EXPECT_EQ(d.table.analysisCount(), 1);
    EXPECT_EQ(d.table.rowCount(), 2);
  }
}

TEST(Lignes, FullTableRefusesAnInsert) {
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);
  Document d = documentEssai(kMaxAnalyses);
  dlg.answer('O');
  EXPECT_FALSE(inserer_analyse(d, 1).fait);
  EXPECT_EQ(d.table.analysisCount(), kMaxAnalyses);
  EXPECT_FALSE(test::dernierMessage(dlg).empty());
}

struct CasSuppression {
  SensSuppression sens;
  int courante;
  char reponse;
  bool confirme;
  V reste;
  int ligneApres;
};

TEST(Lignes, DeleteDownAndUp) {
  const CasSuppression cas[] = {
      {SensSuppression::VersLeBas, 2, 'O', false, {"a", "c", "d"}, 2},
      {SensSuppression::VersLeHaut, 4, 'O', false, {"a", "b", "c"}, 3},
      {SensSuppression::VersLeBas, 2, 'N', true, {"a"}, 1},
      {SensSuppression::VersLeBas, 2, 'N', false, {"a", "b", "c", "d"}, 2},
      {SensSuppression::VersLeHaut, 2, 'N', true, {"c", "d"}, 1},
      {SensSuppression::VersLeHaut, 4, 'N', true, {}, 1},  // every sample: an empty table
      {SensSuppression::VersLeBas, 1, 'N', true, {}, 1},
      {SensSuppression::VersLeBas, 3, 'E', false, {"a", "b", "c", "d"}, 3},
  };
  for (const CasSuppression& c : cas) {
    SCOPED_TRACE(std::to_string(c.courante) + c.reponse);
    ScriptedDialogs dlg;
    ScopedDialogs scope(dlg);
    Document d = quatre();
    dlg.answer(c.reponse);
    dlg.answerConfirm(c.confirme);
    ResultatLignes r = effacer_analyse(d, c.courante, c.sens);
    EXPECT_EQ(colonne(d, "Nom"), c.reste);
    EXPECT_EQ(d.table.analysisCount(), static_cast<int>(c.reste.size()));
    EXPECT_EQ(d.table.rowCount(), std::max(2, static_cast<int>(c.reste.size()) + 1));
    EXPECT_EQ(r.ligneCourante, c.ligneApres);
    if (c.reste.empty()) {
      EXPECT_EQ(d.table.cell(1, 1), "");
    }
    bool bas = c.sens == SensSuppression::VersLeBas;
    EXPECT_NE(dlg.log[0].question.text.find(message(bas ? 835 : 858)), std::string::npos);
    EXPECT_EQ(dlg.log[0].question.nonCaption, message(bas ? 837 : 859));
    if (c.reponse == 'N') {
      EXPECT_EQ(dlg.log[1].question.text, message(bas ? 838 : 860));
    }
  }
}

TEST(Lignes, DeletingTheOnlySampleLeavesAnEmptyTable) {
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);
  Document d = documentEssai(1);
  remplir(d, "Nom", {"seul"});
  dlg.answer('O');
  EXPECT_TRUE(effacer_analyse(d, 1, SensSuppression::VersLeBas).fait);
  EXPECT_EQ(d.table.analysisCount(), 0);
  EXPECT_EQ(d.table.rowCount(), 2);
  EXPECT_EQ(d.table.cell(1, 1), "");
  EXPECT_EQ(d.table.cell(0, 1), "");
  // With no analysis: message 293 and nothing else.
  EXPECT_FALSE(effacer_analyse(d, 1, SensSuppression::VersLeHaut).fait);
  EXPECT_EQ(test::dernierMessage(dlg), message(293));
}

TEST(Lignes, SlotListsFollowTheRows) {
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);
  Document d = quatre();
  remplir(d, "Stiff", {"", "1", "", "2"});
  reconstruire_listes_selection(d.table);
  EXPECT_EQ(d.table.stiffRows[1], 2);
  dlg.answer('O');
  inserer_analyse(d, 1);
  EXPECT_EQ(d.table.stiffRows[1], 3);
  EXPECT_EQ(d.table.stiffRows[2], 5);
}

}  // namespace
}  // namespace ionaras
