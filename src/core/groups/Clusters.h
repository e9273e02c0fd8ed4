// "clusters -> Groupes": groups from the clusters that an R analysis wrote into
// "acp_res_clusters.txt" of the clipboard exchange folder. The file is tab-separated
// text; its first line is a header; every further line that is not empty and does
// not start with an apostrophe belongs to the next sample, whose cluster number is
// its second field.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/Document.h"

namespace ionaras {

inline constexpr const char* kFichierClusters = "acp_res_clusters.txt";

struct LigneClusterIllisible {
  int ligne = 0;      // line number in the file, from 1
  std::string texte;  // the line as read
};

struct ResultatClusters {
  bool fait = false;
  int modifications = 0;  // samples whose "Groupe" changed
  int plusGrandCluster = 0;
  std::vector<LigneClusterIllisible> illisibles;  // their samples keep their group
};

/// Asks to confirm, then whether to keep each sample's current group in its
/// "Libellé"; assigns the clusters; empties the legends from the current group on and
/// names groups 1..largest cluster (at most 30) "cluster k". A line without a whole
/// cluster number (1 or more) leaves its sample's group as it was and is reported
/// with its line number; the other lines are read. A missing or unreadable file is
/// reported and changes nothing.
ResultatClusters clusters_vers_groupes(Document& doc, const std::filesystem::path& repertoire, int groupeCourant);

/// Reading and assignment alone (no question): `copierDansLibelle` first copies each
/// sample's group into its "Libellé".
ResultatClusters appliquer_clusters(Document& doc, const std::vector<std::string>& lignes, bool copierDansLibelle,
                                    int groupeCourant);

}  // namespace ionaras
