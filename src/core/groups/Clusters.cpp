#include "core/groups/Clusters.h"

#include <algorithm>

#include "core/files/TextFile.h"
#include "core/messages/Dialogs.h"
#include "core/messages/MessageNumbers.h"
#include "core/messages/MessageTable.h"
#include "core/table/Casse.h"
#include "core/table/Fields.h"
#include "core/table/NumberText.h"

namespace ionaras {

namespace {

constexpr std::size_t kLignesCitees = 10;
constexpr long kPlusGrandNumero = 1000000;

// A whole cluster number: digits only, possibly between double quotes and blanks.
bool lireCluster(std::string_view champ, long& n) {
  champ = trimBlanks(champ);
  if (champ.size() >= 2 && champ.front() == '"' && champ.back() == '"')
    champ = trimBlanks(champ.substr(1, champ.size() - 2));
  if (champ.empty() || champ.size() > 7) return false;
  n = 0;
  for (char c : champ) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= kPlusGrandNumero;
}

}  // namespace

ResultatClusters appliquer_clusters(Document& doc, const std::vector<std::string>& lignes, bool copierDansLibelle,
                                    int groupeCourant) {
  ResultatClusters res;
  AnalysisTable& t = doc.table;
  const int colGroupe = t.find("Groupe");
  const int colLibelle = t.find("Libellé");
  int echantillon = 0;
  for (std::size_t i = 1; i < lignes.size(); ++i) {  // line 0 is the header
    std::string_view l = trimBlanks(lignes[i]);
    if (l.empty() || l.front() == '\'') continue;
    ++echantillon;
    if (echantillon > t.analysisCount()) break;  // lines beyond the last sample are ignored
    long cluster = 0;
    if (!lireCluster(extraire_champ_strict(l, 2, '\t'), cluster)) {
      res.illisibles.push_back({static_cast<int>(i) + 1, std::string(l)});
      continue;
    }
    if (copierDansLibelle) t.setCell(colLibelle, echantillon, t.cell(colGroupe, echantillon));
    std::string numero = std::to_string(cluster);
    if (t.cell(colGroupe, echantillon) != numero) {
      t.setCell(colGroupe, echantillon, numero);
      ++res.modifications;
    }
    res.plusGrandCluster = std::max(res.plusGrandCluster, static_cast<int>(cluster));
  }
  for (int g = std::clamp(groupeCourant, 1, kMaxGroupes); g <= kMaxGroupes; ++g) doc.groups.setLegend(g, {});
  for (int g = 1; g <= std::min(res.plusGrandCluster, kMaxGroupes); ++g)
    doc.groups.setLegend(g, "cluster " + std::to_string(g));
  doc.modified = true;
  res.fait = true;
  return res;
}

ResultatClusters clusters_vers_groupes(Document& doc, const std::filesystem::path& repertoire, int groupeCourant) {
  ResultatClusters res;
  const std::filesystem::path fichier = repertoire / kFichierClusters;
  std::error_code ec;
  if (!std::filesystem::exists(fichier, ec)) {
    dialogs().inform(message(msg::kFichierIntrouvable) + "\n" + pathToUtf8(fichier));
    return res;
  }
  if (demander("Ré-affectation des Groupes en fonction des Clusters", "ON",
               std::string(" à partir du fichier     ") + kFichierClusters + " sous R\r\r   dans   " +
                   pathToUtf8(repertoire)) != 'O')
    return res;
  bool copier = demander(
                    "stocker le n° des Groupes existant dans la colonne Libellé ?\n\n Ceci permet la comparaison "
                    "des deux tris, Groupes<>Clusters\n\n (à ne faire qu'une seule fois lors d'essais successifs) \n",
                    "ON", "") == 'O';
  std::string erreur;
  auto lignes = readTextLines(fichier, &erreur);
  if (!lignes) {
    dialogs().inform(message(msg::kFichierIllisible) + "\n" + pathToUtf8(fichier) + "\n" + erreur);
    return res;
  }
  res = appliquer_clusters(doc, *lignes, copier, groupeCourant);
  std::string texte = std::to_string(res.modifications) + " ré-affectations effectuées dans " +
                      std::to_string(res.plusGrandCluster) + " Groupes = clusters...";
  if (!res.illisibles.empty()) {
    texte += "\n\n" + message(msg::kClustersIllisibles) + "\n";
    for (std::size_t i = 0; i < res.illisibles.size() && i < kLignesCitees; ++i)
      texte += "  " + message(msg::kLigne) + " " + std::to_string(res.illisibles[i].ligne) + " : <" +
               std::string(debut_utf8(res.illisibles[i].texte, 80)) + ">\n";
    if (res.illisibles.size() > kLignesCitees) texte += "  ...\n";
  }
  dialogs().inform(texte);
  return res;
}

}  // namespace ionaras
