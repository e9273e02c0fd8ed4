#include "core/groups/Grouper.h"

#include <string>
#include <string_view>
#include <vector>

#include "core/messages/Dialogs.h"
#include "core/messages/MessageTable.h"
#include "core/table/Casse.h"
#include "core/table/NumberText.h"

namespace ionaras {

namespace {

// The comma-separated parts of a legend, trimmed, empty parts dropped.
std::vector<std::string> parties(std::string_view legende, bool plier) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos <= legende.size()) {
    std::size_t fin = legende.find(',', pos);
    if (fin == std::string_view::npos) fin = legende.size();
    std::string_view p = trimBlanks(legende.substr(pos, fin - pos));
    if (!p.empty()) out.push_back(plier ? replier_texte(p) : std::string(p));
    pos = fin + 1;
  }
  return out;
}

bool correspond(std::string_view nom, std::string_view partie, OptionsGrouper::Comparaison c) {
  switch (c) {
    case OptionsGrouper::Comparaison::Complete:
      return nom == partie;
    case OptionsGrouper::Comparaison::Debut:
      return nom.starts_with(partie);
    case OptionsGrouper::Comparaison::Inclus:
      return nom.find(partie) != std::string_view::npos;
  }
  return false;
}

}  // namespace

void sauver_annulation(Document& doc) {
  int col = doc.table.find("Groupe");
  auto& a = doc.annulationGroupes;
  a.groupes.clear();
  a.groupes.reserve(static_cast<std::size_t>(doc.table.analysisCount()));
  for (int r = 1; r <= doc.table.analysisCount(); ++r) a.groupes.push_back(doc.table.cell(col, r));
  a.disponible = true;
}

ResultatGrouper affecter_par_legendes(Document& doc, const OptionsGrouper& o) {
  ResultatGrouper res;
  AnalysisTable& t = doc.table;
  const int col = t.find("Groupe");
  if (col < 0) return res;
  const int n = t.analysisCount();
  const int source = o.source == OptionsGrouper::Source::Noms ? 1 : 2;
  const bool plier = o.majusculeMinuscule;

  // Each sample's name, trimmed and folded once, and whether it may be assigned.
  std::vector<std::string> noms(static_cast<std::size_t>(n) + 1);
  std::vector<char> cible(static_cast<std::size_t>(n) + 1, 1);
  std::vector<std::string> avant(static_cast<std::size_t>(n) + 1);
  for (int r = 1; r <= n; ++r) {
    std::string_view nom = trimBlanks(t.cell(source, r));
    noms[static_cast<std::size_t>(r)] = plier ? replier_texte(nom) : std::string(nom);
    avant[static_cast<std::size_t>(r)] = t.cell(col, r);
    if (o.cible == OptionsGrouper::Cible::NonAffectes && !trimBlanks(t.cell(col, r)).empty())
      cible[static_cast<std::size_t>(r)] = 0;
  }
  for (int g = 1; g <= kMaxGroupes; ++g) {
    std::string_view legende = trimBlanks(doc.groups.legend(g));
    if (legende.empty()) continue;
    const std::string numero = std::to_string(g);
    for (const std::string& p : parties(legende, plier)) {
      for (int r = 1; r <= n; ++r) {
        if (!cible[static_cast<std::size_t>(r)]) continue;
        if (!correspond(noms[static_cast<std::size_t>(r)], p, o.comparaison)) continue;
        t.setCell(col, r, numero);
        ++res.correspondances;
      }
    }
  }
  for (int r = 1; r <= n; ++r)
    if (t.cell(col, r) != avant[static_cast<std::size_t>(r)]) ++res.modifications;
  res.fait = true;
  return res;
}

ResultatGrouper traiter_groupes(Document& doc, const OptionsGrouper& o) {
  const int col = doc.table.find("Groupe");
  bool vider = dialogs().confirm(
      " Faut-il vider toute la colonne Groupes avant affectation  ?\n  ( le groupe 1 est peut-être mal affecté ) \n"
      "  ( il serait judicieux de créer un groupe [autres] et le préaffecter à tous )");
  sauver_annulation(doc);
  if (vider)
    for (int r = 1; r <= doc.table.analysisCount(); ++r) doc.table.setCell(col, r, {});
  ResultatGrouper res = affecter_par_legendes(doc, o);
  // Changes are counted against the state before the command.
  res.modifications = 0;
  const auto& a = doc.annulationGroupes.groupes;
  for (int r = 1; r <= doc.table.analysisCount(); ++r)
    if (doc.table.cell(col, r) != a[static_cast<std::size_t>(r - 1)]) ++res.modifications;
  doc.modified = true;
  dialogs().inform(std::to_string(res.correspondances) + "  correspondances  trouvées et " +
                   std::to_string(res.modifications) + " modifications effectuées");
  return res;
}

bool annuler_affectation(Document& doc) {
  if (!doc.annulationGroupes.disponible) return false;
  if (demander(" restaurer l'affectation précédente", "ONE", "") != 'O') return false;
  int col = doc.table.find("Groupe");
  const auto& a = doc.annulationGroupes.groupes;
  for (int r = 1; r <= doc.table.analysisCount() && r <= static_cast<int>(a.size()); ++r)
    doc.table.setCell(col, r, a[static_cast<std::size_t>(r - 1)]);
  doc.modified = true;
  return true;
}

bool desaffecter_tout(Document& doc) {
  if (demander(" Désaffecter tous les échantillons ", "ON", " Les cellules \"Groupe\" seront vidées\n\n continuer ?",
               message(287), message(286)) != 'O')
    return false;
  sauver_annulation(doc);
  int col = doc.table.find("Groupe");
  for (int r = 1; r <= doc.table.analysisCount(); ++r) doc.table.setCell(col, r, {});
  doc.modified = true;
  return true;
}

}  // namespace ionaras
