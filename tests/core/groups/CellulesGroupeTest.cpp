#include <gtest/gtest.h>

#include "core/editing/DocumentEssai.h"
#include "core/groups/CellulesGroupe.h"
#include "core/messages/MessageTable.h"

namespace ionaras {
namespace {

using test::colonne;
using V = std::vector<std::string>;

TEST(CellulesGroupe, DigitsOnly) {
  EXPECT_EQ(chiffres_seulement("1a2"), "12");
  EXPECT_EQ(chiffres_seulement("-3 "), "3");
  Document d = test::documentEssai(1);
  test::remplir(d, "Groupe", {"1a2"});
  nettoyer_cellule_groupe(d, 1);
  EXPECT_EQ(colonne(d, "Groupe"), V{"12"});
}

TEST(CellulesGroupe, DoubleClickToggles) {
  Document d = test::documentEssai(1);
  EXPECT_TRUE(basculer_groupe(d, 1, 3));
  EXPECT_EQ(colonne(d, "Groupe"), V{"3"});
  EXPECT_TRUE(basculer_groupe(d, 1, 3));
  EXPECT_EQ(colonne(d, "Groupe"), V{""});
  EXPECT_FALSE(basculer_groupe(d, 1, 31));
  EXPECT_FALSE(basculer_groupe(d, 2, 3));
}

TEST(CellulesGroupe, RightButtonFillsOrEmptiesEverySample) {
  Document d = test::documentEssai(4);
  test::remplir(d, "Nom", {"a", "", "c", "d"});  // a sample without a name is filled too
  d.groups.setLegend(6, "Karst");
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);
  dlg.answer('O');
  EXPECT_EQ(affecter_groupe_tous(d, 6), 'O');
  EXPECT_EQ(colonne(d, "Groupe"), V(4, "6"));
  const Question& q = dlg.log[0].question;
  EXPECT_EQ(q.title, message(135));
  EXPECT_EQ(q.text, message(136) + "\r\r" + message(137) + "  6 Karst \r\r" + message(138));
  EXPECT_EQ(q.ouiCaption, message(139));
  EXPECT_EQ(q.nonCaption, message(140));
  dlg.answer('N');
  affecter_groupe_tous(d, 6);
  EXPECT_EQ(colonne(d, "Groupe"), V(4, ""));
  dlg.answer('E');
  d.modified = false;
  affecter_groupe_tous(d, 6);
  EXPECT_FALSE(d.modified);
}

}  // namespace
}  // namespace ionaras
