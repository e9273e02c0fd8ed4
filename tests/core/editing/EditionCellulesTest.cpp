#include <gtest/gtest.h>

#include "core/editing/DocumentEssai.h"
#include "core/editing/EditionCellules.h"
#include "core/messages/MessageTable.h"
#include "core/table/NumberText.h"

namespace ionaras {
namespace {

using test::documentEssai;

double masse(std::string_view h) { return h == "Ca" ? 40.08 : 0; }

TEST(EditionCellules, NewValueFieldKeepsTextColumnsAndEvaluatesTheOthers) {
  Document d = documentEssai(1);
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);
  int nom = d.table.find("Nom"), na = d.table.find("Na");
  EntreeValeur e = valider_nouvelle_valeur(d, nom, 1, "12/4", masse);
  EXPECT_EQ(d.table.cell(nom, 1), "12/4");
  EXPECT_TRUE(d.modified);
  e = valider_nouvelle_valeur(d, na, 1, "12/4", masse);
  EXPECT_EQ(e.resultat, "3");
  EXPECT_EQ(d.table.cell(na, 1), "3");
  e = valider_nouvelle_valeur(d, na, 1, "2**3", masse);
  EXPECT_EQ(e.valeurCourante, "3");
  EXPECT_EQ(e.resultat, "3");  // refused: the cell is intact
  EXPECT_EQ(dlg.log.size(), 1u);
}

TEST(EditionCellules, FirstValueCreatesTheFirstSample) {
  Document d = documentEssai(0);
  ScopedDecimalSeparator sep(',');
  int ca = d.table.find("Ca");
  EntreeValeur e = valider_nouvelle_valeur(d, ca, 1, "2.5m", masse);
  EXPECT_EQ(d.table.analysisCount(), 1);
  EXPECT_EQ(e.resultat, "100,2");
}

TEST(EditionCellules, CurrentValue) {
  Document d = documentEssai(1);
  ScopedDecimalSeparator sep(',');
  int ca = d.table.find("Ca"), nom = d.table.find("Nom"), k = d.table.find("K");
  d.table.setCell(ca, 1, "  12,5 | 0,62  | 0,81 | 0,5");
  d.table.setCell(nom, 1, " Source 1 ");
  EXPECT_EQ(valeur_courante(d.table, ca, 1), "12.5");
  EXPECT_EQ(valeur_courante(d.table, nom, 1), " Source 1 ");
  EXPECT_EQ(valeur_courante(d.table, k, 1), "");  // empty stays empty: Esc must not write 0
  restaurer_cellule(d, k, 1, valeur_courante(d.table, k, 1));
  EXPECT_EQ(d.table.cell(k, 1), "");
  EXPECT_FALSE(d.modified);
  EXPECT_EQ(filtrer_touche('.'), ',');
  EXPECT_EQ(filtrer_touche(','), ',');
  EXPECT_EQ(filtrer_touche('x'), 'x');
}

TEST(EditionCellules, TableEditorRules) {
  Document d = documentEssai(1);
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);
  int g = d.table.find("Groupe"), xy = d.table.find("XY"), stiff = d.table.find("Stiff"), na = d.table.find("Na");
  EXPECT_EQ(saisir_dans_cellule(d, g, 1, "1a2", masse), "12");
  EXPECT_EQ(saisir_dans_cellule(d, stiff, 1, "1+1", masse), "1+1");  // before "XY": as typed
  EXPECT_EQ(saisir_dans_cellule(d, xy, 1, "oui", masse), "oui");
  EXPECT_EQ(saisir_dans_cellule(d, na, 1, "1+1", masse), "2");
  EXPECT_EQ(saisir_dans_cellule(d, na, 1, "1/0", masse), "2");
  EXPECT_TRUE(cellule_editable(d.table, ModeEdition::ParCellule, g, 1));
  EXPECT_FALSE(cellule_editable(d.table, ModeEdition::ParCellule, na, 1));
  EXPECT_TRUE(cellule_editable(d.table, ModeEdition::SaisieGlobale, na, 1));
  EXPECT_FALSE(cellule_editable(d.table, ModeEdition::SaisieGlobale, na, 0));
}

TEST(EditionCellules, ModesAndFixedColumns) {
  Document d = documentEssai(0);
  EXPECT_EQ(colonnes_fixes_mode(ModeEdition::ParCellule), 2);
  ChangementMode c = changer_mode_edition(d, ModeEdition::SaisieGlobale);
  EXPECT_EQ(c.colonnesFixes, 0);
  EXPECT_TRUE(c.allerPremiereColonne);
  EXPECT_EQ(d.table.analysisCount(), 1);
  c = changer_mode_edition(d, ModeEdition::ParCellule);
  EXPECT_EQ(c.colonnesFixes, 2);
  EXPECT_FALSE(c.allerPremiereColonne);
}

TEST(EditionCellules, DeleteKey) {
  Document d = documentEssai(3);
  int na = d.table.find("Na");
  for (int r = 1; r <= 3; ++r) d.table.setCell(na, r, "1");
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);

  // Global entry mode, one cell: at once.
  EXPECT_TRUE(effacer_cellules(d, ModeEdition::SaisieGlobale, {na, 1, na, 1}));
  EXPECT_EQ(d.table.cell(na, 1), "");
  EXPECT_TRUE(dlg.log.empty());

  // Cell mode, one cell: the question names the cell; Annuler keeps it.
  dlg.answer('E');
  EXPECT_FALSE(effacer_cellules(d, ModeEdition::ParCellule, {na, 2, na, 2}));
  EXPECT_EQ(d.table.cell(na, 2), "1");
  ASSERT_EQ(dlg.log.size(), 1u);
  EXPECT_EQ(dlg.log[0].question.title, message(300));
  EXPECT_EQ(dlg.log[0].question.buttons, "OE");
  EXPECT_EQ(dlg.log[0].question.text, message(301) + "\r\r<" + std::to_string(na) + ",2" + message(302) + "\r\r<1> ?");

  // A rectangle reaching into the headers: one question, headers untouched.
  dlg.answer('O');
  EXPECT_TRUE(effacer_cellules(d, ModeEdition::SaisieGlobale, {na + 1, 3, na, 0}));
  EXPECT_EQ(dlg.log.back().question.title, message(298));
  EXPECT_EQ(d.table.cell(na, 0), "Na");
  EXPECT_EQ(d.table.cell(na, 2), "");
  EXPECT_EQ(d.table.cell(na, 3), "");
}

TEST(EditionCellules, FillDown) {
  Document d = documentEssai(5);
  int lib = d.table.find("Libellé");
  test::remplir(d, "Libellé", {"a", "b", "", "d", "e"});
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);
  dlg.answerConfirm(true);
  EXPECT_TRUE(recopier_vers_le_bas(d, lib, 3));
  EXPECT_EQ(dlg.log[0].question.text, "< > " + message(303));
  EXPECT_EQ(test::colonne(d, "Libellé"), (std::vector<std::string>{"a", "b", "", "", ""}));
  dlg.answerConfirm(true);
  EXPECT_TRUE(recopier_vers_le_bas(d, lib, 1));
  EXPECT_EQ(dlg.log[1].question.text, std::string("a").append(message(303)));
  EXPECT_EQ(test::colonne(d, "Libellé"), (std::vector<std::string>(5, "a")));
  dlg.answerConfirm(false);
  EXPECT_FALSE(recopier_vers_le_bas(d, lib, 2));
}

}  // namespace
}  // namespace ionaras
