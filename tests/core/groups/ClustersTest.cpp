#include <gtest/gtest.h>

#include "core/editing/DocumentEssai.h"
#include "core/groups/Clusters.h"
#include "core/messages/MessageNumbers.h"
#include "core/messages/MessageTable.h"
#include "support/TestSupport.h"

namespace ionaras {
namespace {

using test::colonne;
using test::documentEssai;
using V = std::vector<std::string>;

TEST(Clusters, LinesGiveTheGroupsOfTheSamples) {
  Document d = documentEssai(5);
  test::remplir(d, "Groupe", {"9", "9", "9", "9", "9"});
  d.groups.setLegend(8, "vieille");
  const std::vector<std::string> lignes = {"Nom\tcluster", "s1\t2",     "",       "' comment", "  s2\t1  ",
                                           "s3\tdeux",     "s4\t\"3\"", "s5\t45", "s6\t1"};
  ResultatClusters r = appliquer_clusters(d, lignes, true, 1);
  EXPECT_EQ(colonne(d, "Groupe"), (V{"2", "1", "9", "3", "45"}));  // s3 keeps its group
  EXPECT_EQ(colonne(d, "Libellé"), (V{"9", "9", "", "9", "9"}));
  EXPECT_EQ(r.modifications, 4);
  EXPECT_EQ(r.plusGrandCluster, 45);
  ASSERT_EQ(r.illisibles.size(), 1u);
  EXPECT_EQ(r.illisibles[0].ligne, 6);
  EXPECT_EQ(r.illisibles[0].texte, "s3\tdeux");
  EXPECT_EQ(d.groups.legend(1), "cluster 1");
  EXPECT_EQ(d.groups.legend(30), "cluster 30");
  EXPECT_TRUE(d.modified);
}

TEST(Clusters, FromTheFileWithQuestionsAndReport) {
  test::TempDir dir;
  test::writeBytes(dir / kFichierClusters, "x\tcluster\r\ns1\t1\r\ns2\tabc\r\ns3\t2\r\n");
  Document d = documentEssai(3);
  d.groups.setLegend(1, "garde");
  d.groups.setLegend(4, "efface");
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);
  dlg.answer('O');
  dlg.answer('N');
  ResultatClusters r = clusters_vers_groupes(d, dir.path(), 4);
  EXPECT_TRUE(r.fait);
  EXPECT_EQ(colonne(d, "Groupe"), (V{"1", "", "2"}));
  EXPECT_EQ(colonne(d, "Libellé"), V(3, ""));
  EXPECT_EQ(d.groups.legend(1), "cluster 1");
  EXPECT_EQ(d.groups.legend(4), "");
  std::string notice = test::dernierMessage(dlg);
  EXPECT_EQ(notice.rfind("2 ré-affectations effectuées dans 2 Groupes = clusters...", 0), 0u);
  EXPECT_NE(notice.find(message(msg::kLigne) + " 3 : <s2\tabc>"), std::string::npos);
}

TEST(Clusters, MissingFileOrNoChangesNothing) {
  test::TempDir dir;
  Document d = documentEssai(2);
  ScriptedDialogs dlg;
  ScopedDialogs scope(dlg);
  EXPECT_FALSE(clusters_vers_groupes(d, dir.path(), 1).fait);
  EXPECT_EQ(test::dernierMessage(dlg).rfind(message(msg::kFichierIntrouvable), 0), 0u);
  test::writeBytes(dir / kFichierClusters, "h\ns\t1\n");
  dlg.answer('N');
  EXPECT_FALSE(clusters_vers_groupes(d, dir.path(), 1).fait);
  EXPECT_EQ(colonne(d, "Groupe"), V(2, ""));
  EXPECT_FALSE(d.modified);
}

}  // namespace
}  // namespace ionaras
