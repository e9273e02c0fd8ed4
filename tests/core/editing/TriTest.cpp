#include <gtest/gtest.h>

#include <algorithm>

#include "core/editing/DocumentEssai.h"
#include "core/editing/Tri.h"
#include "core/messages/MessageNumbers.h"
#include "core/messages/MessageTable.h"
#include "core/table/NumberText.h"

namespace ionaras {
namespace {

using test::colonne;
using test::documentEssai;
using test::remplir;
using V = std::vector<std::string>;

TEST(Tri, TextAndNumberOrders) {
  struct Cas {
    ModeTri mode;
    V attendu;
  };
  const Cas cas[] = {
      {ModeTri::TexteCroissant, {"10", "100", "9"}},
      {ModeTri::TexteDecroissant, {"9", "100", "10"}},
      {ModeTri::NombreCroissant, {"9", "10", "100"}},
      {ModeTri::NombreDecroissant, {"100", "10", "9"}},
  };
  for (const Cas& c : cas) {
    Document d = documentEssai(3);
    remplir(d, "Libellé", {"10", "9", "100"});
    remplir(d, "Nom", {"dix", "neuf", "cent"});
    ResultatTri r = trier(d, c.mode, d.table.find("Libellé"));
    EXPECT_TRUE(r.fait);
    EXPECT_EQ(colonne(d, "Libellé"), c.attendu);
    // Whole rows move, "n" with them.
    for (int row = 1; row <= 3; ++row) {
      std::string lib = d.table.cell(2, row), nom = d.table.cell(1, row), n(trimBlanks(d.table.cell(0, row)));
      EXPECT_EQ(nom, lib == "10" ? "dix" : lib == "9" ? "neuf" : "cent");
      EXPECT_EQ(n, lib == "10" ? "1" : lib == "9" ? "2" : "3");
    }
  }
}

TEST(Tri, TextOrderIsByteOrderAndTiesKeepTheirOrder) {
  Document d = documentEssai(5);
  remplir(d, "Nom", {"b", "B", "a", "b", "A"});
  remplir(d, "Libellé", {"1", "2", "3", "4", "5"});
  trier(d, ModeTri::TexteCroissant, 1);
  EXPECT_EQ(colonne(d, "Nom"), (V{"A", "B", "a", "b", "b"}));
  EXPECT_EQ(colonne(d, "Libellé"), (V{"5", "2", "3", "1", "4"}));
}

TEST(Tri, NumbersWithEitherSeparator) {
  for (char sep : {'.', ','}) {
    ScopedDecimalSeparator s(sep);
    Document d = documentEssai(4);
    remplir(d, "Ca", {"1,5", "1.2", "<0.5", "12 | 0.6 | 0.9 | 0.5"});
    trier(d, ModeTri::NombreCroissant, d.table.find("Ca"));
    EXPECT_EQ(colonne(d, "Ca"), (V{"<0.5", "1.2", "1,5", "12 | 0.6 | 0.9 | 0.5"}));
  }
}

TEST(Tri, DatesAreComparedAsDatesAndUnreadableOnesAreNamed) {
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);
  Document d = documentEssai(6);
  remplir(d, "Date", {"12/05/2020", "pas une date", "1/1/2019", "", "2020-01-15", "31/02/2020"});
  remplir(d, "Nom", {"a", "b", "c", "d", "e", "f"});
  ResultatTri r = trier(d, ModeTri::NombreCroissant, d.table.find("Date"));
  EXPECT_EQ(colonne(d, "Nom"), (V{"c", "e", "a", "b", "f", "d"}));
  EXPECT_EQ(r.lignesNonComparees, (std::vector<int>{2, 6}));
  std::string notice = test::dernierMessage(dlg);
  EXPECT_EQ(notice.rfind(message(msg::kDatesIllisibles), 0), 0u);
  EXPECT_NE(notice.find("<pas une date>"), std::string::npos);
  EXPECT_NE(notice.find("<31/02/2020>"), std::string::npos);

  trier(d, ModeTri::NombreDecroissant, d.table.find("Date"));
  EXPECT_EQ(colonne(d, "Nom"), (V{"a", "e", "c", "b", "f", "d"}));
}

TEST(Tri, NothingIsLostOrDuplicated) {
  Document d = documentEssai(200);
  int date = d.table.find("Date");
  for (int r = 1; r <= 200; ++r)
    d.table.setCell(
        date, r,
        r % 7 == 0 ? std::string("x").append(std::to_string(r))
                   : std::to_string(r % 28 + 1) + "/" + std::to_string(r % 12 + 1) + "/20" + std::to_string(r % 30));
  V avant = colonne(d, "n");
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);
  trier(d, ModeTri::NombreCroissant, date);
  V apres = colonne(d, "n");
  std::sort(avant.begin(), avant.end());
  std::sort(apres.begin(), apres.end());
  EXPECT_EQ(avant, apres);
  EXPECT_EQ(d.table.analysisCount(), 200);
}

}  // namespace
}  // namespace ionaras
