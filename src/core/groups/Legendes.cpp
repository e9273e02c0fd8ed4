#include "core/groups/Legendes.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "core/files/TextFile.h"
#include "core/groups/CellulesGroupe.h"
#include "core/messages/Dialogs.h"
#include "core/messages/MessageNumbers.h"
#include "core/messages/MessageTable.h"
#include "core/table/Casse.h"
#include "core/table/NumberText.h"
#include "core/table/TextCase.h"

namespace ionaras {

namespace {

void ecrireLegende(Document& doc, int g, std::string texte, EffetGroupes& e) {
  if (doc.groups.legend(g) == texte) return;
  doc.groups.setLegend(g, std::move(texte));
  e.legendes = true;
  doc.modified = true;
}

void ecrireGroupe(Document& doc, int col, int row, std::string texte, EffetGroupes& e) {
  if (doc.table.cell(col, row) == texte) return;
  doc.table.setCell(col, row, std::move(texte));
  e.groupes = true;
  doc.modified = true;
}

std::string titreLegendes() { return message(170) + " " + std::to_string(kMaxGroupes) + " " + message(171); }

// The integer the user left in the "modulo" field: its digits (0 when none).
long long entierDuChamp(const std::string& champ) {
  std::string d = chiffres_seulement(champ);
  if (d.size() > 9) return 999999999;
  return d.empty() ? 0 : std::stoll(d);
}

}  // namespace

void valider_legendes(const GroupTable& groupes, Grid& grille) {
  if (grille.rowCount() < kMaxGroupes + 1) grille.setRowCount(kMaxGroupes + 1);
  if (grille.columnCount() < 3) grille.setColumnCount(3);
  for (int g = 1; g <= kMaxGroupes; ++g) {
    grille.setCell(0, g, std::to_string(g));
    grille.setCell(2, g, groupes.legend(g));
  }
}

EffetGroupes noms_vers_legendes(Document& doc) {
  EffetGroupes e;
  std::string texte = message(172) + "\r\r" + message(173) + " " + std::to_string(kMaxGroupes) + " " + message(174);
  char r = demander(titreLegendes(), "ONE", texte, message(1769), message(1768));
  if (r == 'E') return e;
  int source = r == 'O' ? 1 : 2;  // "Nom" or "Libellé"
  int colGroupe = doc.table.find("Groupe");
  for (int row = 1; row <= kMaxGroupes && row <= doc.table.analysisCount(); ++row) {
    ecrireLegende(doc, row, doc.table.cell(source, row), e);
    ecrireGroupe(doc, colGroupe, row, std::to_string(row), e);
  }
  e.legendes = true;  // committed as when leaving the group table
  return e;
}

EffetGroupes echantillons_vers_legendes(Document& doc, int groupeCourant) {
  EffetGroupes e;
  Question q;
  q.title = titreLegendes();
  q.buttons = "ONE";
  q.text = message(172) + "\r\r" + message(867);
  q.ouiCaption = message(1768);
  q.nonCaption = message(1769);
  std::string champ = "2";
  q.champ = &champ;
  q.champLegende = message(937);
  char r = demander(std::move(q));
  if (r == 'E') return e;
  const long long minimum = entierDuChamp(champ);
  const int source = r == 'O' ? 1 : 2;

  // Count every distinct trimmed text (letter case ignored), keeping the order of
  // first appearance and the text as first written.
  struct Nom {
    std::string texte;
    long long nombre = 0;
  };
  std::vector<Nom> noms;
  std::unordered_map<std::string, std::size_t> index;
  for (int row = 1; row <= doc.table.analysisCount(); ++row) {
    std::string_view t = trimBlanks(doc.table.cell(source, row));
    if (t.empty()) continue;
    auto [it, nouveau] = index.try_emplace(majuscules(t), noms.size());
    if (nouveau) noms.push_back({std::string(t), 0});
    ++noms[it->second].nombre;
  }

  for (int g = std::clamp(groupeCourant, 1, kMaxGroupes); g <= kMaxGroupes; ++g) ecrireLegende(doc, g, {}, e);
  int ecrites = 0;
  for (const Nom& n : noms) {
    if (ecrites == kMaxGroupes) break;
    if (n.nombre < minimum) continue;
    ecrireLegende(doc, ++ecrites, n.texte, e);
  }
  dialogs().inform(std::to_string(ecrites) + " groupes générés, composés au minimum de " + std::to_string(minimum) +
                   " échantillons");
  e.legendes = true;
  return e;
}

EffetGroupes groupes_cycliques(Document& doc, int ligneCourante) {
  EffetGroupes e;
  int legendes = 0;
  for (int g = 1; g <= kMaxGroupes; ++g)
    if (!trimBlanks(doc.groups.legend(g)).empty()) ++legendes;
  Question q;
  q.title = message(170);
  q.buttons = "ONE";
  q.text = message(688) + "\r\r" + message(689) + " " + std::to_string(legendes) + " ?";
  q.ouiCaption = message(139);
  q.nonCaption = message(134);
  std::string champ = std::to_string(legendes);
  q.champ = &champ;
  q.champLegende = message(721);
  if (demander(std::move(q)) != 'O') return e;
  const int k = static_cast<int>(std::clamp<long long>(entierDuChamp(champ), 0, kMaxGroupes));
  int col = doc.table.find("Groupe");
  int g = 0;
  for (int row = std::max(1, ligneCourante); row <= doc.table.analysisCount(); ++row) {
    g = k == 0 ? 1 : g % k + 1;
    ecrireGroupe(doc, col, row, std::to_string(g), e);
  }
  return e;
}

EffetGroupes coller_legendes(Document& doc, std::string_view pressePapier, int groupeCourant) {
  EffetGroupes e;
  const int premier = std::clamp(groupeCourant, 1, kMaxGroupes);
  const std::size_t places = static_cast<std::size_t>(kMaxGroupes - premier + 1);
  // Only the lines that have a group are split off: a huge clipboard costs nothing.
  std::vector<std::string> lignes;
  std::size_t coupees = 0, pos = 0;
  while (pos < pressePapier.size() && lignes.size() < places) {
    std::size_t fin = pressePapier.find_first_of("\r\n", pos);
    if (fin == std::string_view::npos) fin = pressePapier.size();
    std::string ligne(pressePapier.substr(pos, fin - pos));
    for (char& c : ligne)
      if (c == '\t') c = ' ';
    std::string_view court = debut_utf8(ligne, kLongueurMaxLegende);
    if (court.size() < ligne.size()) {
      ++coupees;
      ligne.resize(court.size());
    }
    lignes.push_back(std::move(ligne));
    pos = fin;
    if (pos < pressePapier.size() && pressePapier[pos] == '\r') ++pos;
    if (pos < pressePapier.size() && pressePapier[pos] == '\n') ++pos;
  }
  bool vide = std::all_of(lignes.begin(), lignes.end(), [](const std::string& l) { return trimBlanks(l).empty(); });
  if (lignes.empty() || vide) {
    dialogs().inform(message(msg::kPressePapierVide));
    return e;
  }
  Question q;
  q.title = " Récupérer la liste des groupes du presse-papier";
  q.buttons = "ON";
  q.text = " DEBUT DU COLLAGE à PARTIR DU GROUPE COURANT.\n\n Vérifier la cohérence...";
  q.ouiCaption = message(286);
  q.nonCaption = message(287);
  for (const auto& l : lignes) q.memo += l + "\n";
  if (demander(std::move(q)) != 'O') return e;
  for (std::size_t i = 0; i < lignes.size(); ++i) ecrireLegende(doc, premier + static_cast<int>(i), lignes[i], e);
  if (coupees > 0) dialogs().inform(std::to_string(coupees) + " " + message(msg::kLignesCoupees));
  e.legendes = true;
  return e;
}

std::string copier_legendes(const Document& doc) {
  std::string texte;
  for (int g = 1; g <= kMaxGroupes; ++g) {
    bool vide = doc.groups.legend(g).empty();
    if (vide && (g == kMaxGroupes || doc.groups.legend(g + 1).empty())) break;
    texte += doc.groups.legend(g) + "\r\n";
  }
  dialogs().inform("le tableau des groupes est copié dans le presse-papier");
  return texte;
}

EffetGroupes trier_legendes(Document& doc, int groupeCourant) {
  EffetGroupes e;
  if (!dialogs().confirm(message(936) + " ?")) return e;
  const int premier = std::clamp(groupeCourant, 1, kMaxGroupes);
  std::vector<std::pair<std::string, std::string>> legendes;  // (key, text)
  for (int g = premier; g <= kMaxGroupes; ++g) {
    std::string_view t = trimBlanks(doc.groups.legend(g));
    if (!t.empty()) legendes.emplace_back(majuscules(t), std::string(t));
  }
  std::stable_sort(legendes.begin(), legendes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (int g = premier; g <= kMaxGroupes; ++g) {
    std::size_t i = static_cast<std::size_t>(g - premier);
    ecrireLegende(doc, g, i < legendes.size() ? legendes[i].second : std::string(), e);
  }
  e.legendes = true;
  return e;
}

EffetGroupes effacer_legendes(Document& doc, int groupeCourant) {
  EffetGroupes e;
  if (demander(message(170), "ON", message(813), message(134), message(292)) != 'O') return e;
  for (int g = std::clamp(groupeCourant, 1, kMaxGroupes); g <= kMaxGroupes; ++g) ecrireLegende(doc, g, {}, e);
  e.legendes = true;
  return e;
}

EffetGroupes recopier_legende(Document& doc, int groupeCourant) {
  EffetGroupes e;
  if (groupeCourant < 1 || groupeCourant > kMaxGroupes) return e;
  std::string legende = doc.groups.legend(groupeCourant);
  if (!dialogs().confirm((legende.empty() ? std::string("< > ") : legende) + message(303))) return e;
  for (int g = groupeCourant + 1; g <= kMaxGroupes; ++g) ecrireLegende(doc, g, legende, e);
  e.legendes = true;
  return e;
}

}  // namespace ionaras
