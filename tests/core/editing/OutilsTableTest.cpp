// The conductivity copy, the reserved-words list and the interpolation command.
#include <gtest/gtest.h>

#include "core/editing/CopieConductivite.h"
#include "core/editing/DocumentEssai.h"
#include "core/editing/Interpolation.h"
#include "core/editing/MotsReserves.h"
#include "core/files/TextFile.h"
#include "core/messages/MessageTable.h"
#include "support/TestSupport.h"

namespace ionaras {
namespace {

using test::colonne;
using V = std::vector<std::string>;

TEST(CopieConductivite, OnlyWhenEmptyOrAlways) {
  struct Cas {
    CopieConductivite copie;
    bool siVide;
    const char* cible;
    V attendu;
    int copies;
  };
  const Cas cas[] = {
      {CopieConductivite::CcalcVersC25Lab, true, "c25Lab", {"L1", "310", "320"}, 2},
      {CopieConductivite::CcalcVersC25Lab, false, "c25Lab", {"300", "310", "320"}, 3},
      {CopieConductivite::CcalcVersC25, true, "c25°C", {"300", "F2", "320"}, 2},
      {CopieConductivite::C25LabVersC25, false, "c25°C", {"L1", "", " "}, 3},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.cible);
    Document d = test::documentEssai(3);
    test::remplir(d, "cCALC", {"300", "310", "320"});
    test::remplir(d, "c25Lab", {"L1", "", " "});
    test::remplir(d, "c25°C", {"", "F2", " "});
    ScriptedDialogs dlg;
    ScopedDialogs scope(dlg);
    dlg.answerConfirm(true);
    EXPECT_EQ(copier_conductivite(d, {c.copie, c.siVide}), c.copies);
    EXPECT_EQ(colonne(d, c.cible), c.attendu);
    EXPECT_NE(dlg.log[0].question.text.find(message(c.siVide ? 1783 : 1784)), std::string::npos);
    EXPECT_EQ(test::dernierMessage(dlg), std::to_string(c.copies) + " " + message(1037) + " 3 " + message(647));
  }
  Document d = test::documentEssai(1);
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);
  dlg.answerConfirm(false);
  EXPECT_EQ(copier_conductivite(d, {}), -1);
  EXPECT_FALSE(d.modified);
}

TEST(MotsReserves, OneLinePerColumn) {
  test::TempProgramDir home;
  AnalysisTable t;
  t.reinitialiser({"Zn"});
  ListeMotsReserves l = ecrire_mots_reserves(t);
  ASSERT_TRUE(l.ecrit);
  EXPECT_EQ(l.fichier, home / "liste_mots_reserves.txt");
  auto lignes = readTextLines(l.fichier);
  ASSERT_TRUE(lignes);
  ASSERT_EQ(lignes->size(), static_cast<std::size_t>(t.columnCount() + 2));
  EXPECT_EQ((*lignes)[0], message(871));
  EXPECT_EQ((*lignes)[1], "");
  EXPECT_EQ((*lignes)[2], "1  \tn");
  EXPECT_EQ((*lignes)[3 + t.find("T°C") - 1], "14  \tT°C");
  EXPECT_EQ(lignes->back(), std::to_string(t.columnCount()) + "  \tZn");
  EXPECT_EQ(l.contenu.substr(0, message(871).size() + 4), message(871) + "\r\n\r\n");
}

TEST(MotsReserves, AFileThatCannotBeWrittenIsReportedAndTheTextKept) {
  test::TempProgramDir home;
  std::filesystem::create_directory(home / "liste_mots_reserves.txt");  // a folder in the way
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);
  AnalysisTable t;
  ListeMotsReserves l = ecrire_mots_reserves(t);
  EXPECT_FALSE(l.ecrit);
  EXPECT_FALSE(l.contenu.empty());
  EXPECT_EQ(test::nombreMessages(dlg), 1);
}

TEST(Interpolation, SpreadsheetOrMessage) {
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);
  std::string ouvert;
  auto ouvrir = [&](std::string_view m) { ouvert = m; };
  EXPECT_TRUE(commande_interpolation(Tableur::OpenLibreOffice, ouvrir));
  EXPECT_EQ(ouvert, "correction de dérive linéaire entre 2 points");
  ouvert.clear();
  EXPECT_FALSE(commande_interpolation(Tableur::Texte, ouvrir));
  EXPECT_EQ(ouvert, "");
  EXPECT_EQ(test::dernierMessage(dlg), message(897));
}

}  // namespace
}  // namespace ionaras
