#include <gtest/gtest.h>

#include "core/table/Casse.h"
#include "core/table/MarquesPiper.h"

namespace ionaras {
namespace {

TEST(Casse, UpperCaseAndFolding) {
  EXPECT_EQ(majuscules_ascii("Pz-12 é"), "PZ-12 é");
  struct Cas {
    const char* texte;
    const char* plie;
  };
  const Cas cas[] = {{"é", "E"},       {"È", "E"}, {"Forêt", "FORET"}, {"Noël", "NOEL"}, {"à â ä", "A A A"},
                     {"où Ü", "OU U"}, {"ç", "Ç"}, {"ô", "Ô"},         {"abc", "ABC"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.texte);
    EXPECT_EQ(replier_texte(c.texte), c.plie);
  }
}

TEST(Casse, Utf8PrefixNeverCutsACharacter) {
  EXPECT_EQ(debut_utf8("ééé", 2), "éé");
  EXPECT_EQ(debut_utf8("abc", 5), "abc");
  EXPECT_EQ(debut_utf8("a€b", 2), "a€");
}

TEST(MarquesPiper, NormalisingAndToggling) {
  struct Cas {
    const char* cell;
    const char* normal;
  };
  const Cas cas[] = {{"lac", "CAL"}, {"CLA", "CAL"}, {"xAz", "A"}, {"", ""}, {"LL", "L"}, {"ca l", "CAL"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(normaliser_piper(c.cell), c.normal);
  }
  EXPECT_EQ(basculer_lettre_piper("CA", 'a'), "C");
  EXPECT_EQ(basculer_lettre_piper("C", 'L'), "CL");
  EXPECT_EQ(appliquer_reperes_piper("C", "LC", true), "CL");
  EXPECT_EQ(appliquer_reperes_piper("CAL", "AL", false), "C");
}

}  // namespace
}  // namespace ionaras
