#include "core/editing/ColonnesSelection.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/editing/Lignes.h"
#include "core/groups/CellulesGroupe.h"
#include "core/messages/Dialogs.h"
#include "core/messages/MessageTable.h"
#include "core/table/Fields.h"
#include "core/table/MarquesPiper.h"
#include "core/table/NumberText.h"

namespace ionaras {

namespace {

void remplirColonne(Document& doc, std::string_view entete, std::string_view valeur) {
  int col = doc.table.find(entete);
  if (col < 0) return;
  for (int r = 1; r <= doc.table.analysisCount(); ++r) doc.table.setCell(col, r, std::string(valeur));
  doc.modified = true;
}

template <std::size_t N>
void numeroterDepuis(Document& doc, std::string_view entete, std::array<int, N>& slots, char reponse,
                     int ligneCourante) {
  int col = doc.table.find(entete);
  if (col < 0 || reponse == 'E') return;
  for (int r = 1; r <= doc.table.analysisCount(); ++r) doc.table.setCell(col, r, {});
  slots.fill(0);
  if (reponse == 'O') {
    int numero = 1;
    for (int r = std::max(1, ligneCourante); r <= doc.table.analysisCount() && numero < static_cast<int>(N);
         ++r, ++numero) {
      doc.table.setCell(col, r, std::to_string(numero));
      slots[static_cast<std::size_t>(numero)] = r;
    }
  }
  doc.modified = true;
}

std::string lignes(std::initializer_list<int> messages) {
  std::string s;
  for (int m : messages) {
    if (!s.empty()) s += "\r\r";
    s += message(m);
  }
  return s;
}

const std::array<std::string_view, 8> kCyclePiper = {"", "CAL", "C", "A", "L", "CA", "CL", "AL"};

}  // namespace

void Piper_tous(Document& doc, bool remplir) { remplirColonne(doc, "Piper", remplir ? "CAL" : ""); }
void Schoeller_tous(Document& doc, char reponse, int ligneCourante) {
  numeroterDepuis(doc, "Schoeller", doc.table.schoellerRows, reponse, ligneCourante);
}
void stiff_tous(Document& doc, char reponse, int ligneCourante) {
  numeroterDepuis(doc, "Stiff", doc.table.stiffRows, reponse, ligneCourante);
}
void XY_tous(Document& doc, bool remplir) { remplirColonne(doc, "XY", remplir ? "oui" : ""); }
void Korjinski_tous(Document& doc, bool remplir) { remplirColonne(doc, "Korjinski", remplir ? "oui" : ""); }
void Stat_tous(Document& doc, bool remplir) { remplirColonne(doc, "Stat", remplir ? "oui" : ""); }
void Phreeq_tous(Document& doc, bool remplir) { remplirColonne(doc, "Phreeq", remplir ? "oui" : ""); }

ActionClicDroit clic_droit_cellule(Document& doc, int col, int row, int groupeCourant) {
  AnalysisTable& t = doc.table;
  if (row < 1 || row >= t.rowCount() || col < 0 || col >= t.columnCount()) return ActionClicDroit::Rien;
  const std::string entete(trimBlanks(t.cell(col, 0)));
  const std::string oui = message(139), non = message(140);
  const int n = t.analysisCount();
  auto fait = [](bool b) { return b ? ActionClicDroit::Fait : ActionClicDroit::Rien; };

  if (entete == "Groupe") return fait(affecter_groupe_tous(doc, groupeCourant) != 'E');
  if (entete == "Libellé") {
    char r = demander(message(125), "ONE", lignes({126, 127, 128}), message(130), message(129));
    if (r == 'E') return ActionClicDroit::Rien;
    for (int i = 1; i <= n; ++i) t.setCell(col, i, t.cell(r == 'O' ? 0 : 1, i));
    doc.modified = true;
    return ActionClicDroit::Fait;
  }
  if (entete == "n") {
    char r = demander(message(131), "ONE", std::string("\r").append(message(132)).append("\r\r"), message(134),
                      message(133));
    if (r != 'O') return ActionClicDroit::Rien;
    for (int i = 1; i <= n; ++i) t.setCell(col, i, format_fixe(3, 0, i) + "   | " + t.cell(col, i));
    doc.modified = true;
    return ActionClicDroit::Fait;
  }
  if (entete == "Piper") {
    char r = demander(message(155), "ONE", lignes({156, 157, 158}), non, message(159));
    if (r != 'E') Piper_tous(doc, r == 'O');
    return fait(r != 'E');
  }
  if (entete == "Schoeller") {
    std::string texte = message(161) + " " + std::to_string(kSchoellerSlots) + message(162) + "\r\r" + message(163) +
                        " " + std::to_string(kSchoellerSlots) + message(164) + "\r\r" + message(165);
    char r = demander(message(160), "ONE", texte, non, oui);
    Schoeller_tous(doc, r, row);
    return fait(r != 'E');
  }
  if (entete == "Stiff") {
    char r = demander(message(141), "ONE", lignes({142, 143, 144}), non, oui);
    stiff_tous(doc, r, row);
    return fait(r != 'E');
  }
  struct Oui {
    const char* entete;
    int titre;
    std::initializer_list<int> texte;
    void (*tous)(Document&, bool);
  };
  const Oui colonnes[] = {{"XY", 145, {146, 147, 148}, XY_tous},
                          {"Korjinski", 149, {150, 147}, Korjinski_tous},
                          {"Stat", 151, {152, 147}, Stat_tous},
                          {"Phreeq", 153, {154, 147}, Phreeq_tous}};
  for (const Oui& c : colonnes) {
    if (entete != c.entete) continue;
    char r = demander(message(c.titre), "ONE", lignes(c.texte), non, oui);
    if (r != 'E') c.tous(doc, r == 'O');
    return fait(r != 'E');
  }
  char r =
      demander(message(166), "ONE", message(167) + t.cell(0, row) + "\r\r" + t.cell(1, row), "Phreeq", "WinPhreeq");
  if (r == 'O') return ActionClicDroit::PhreeqcWin;
  if (r == 'N') return ActionClicDroit::PhreeqcConsole;
  return ActionClicDroit::Rien;
}

std::string piper_suivant(std::string_view cell) {
  for (std::size_t i = 0; i < kCyclePiper.size(); ++i)
    if (cell == kCyclePiper[i]) return std::string(kCyclePiper[(i + 1) % kCyclePiper.size()]);
  return std::string(cell);
}

bool inverse_groupe_ou_aff(Document& doc, int col, int row, int groupeCourant) {
  AnalysisTable& t = doc.table;
  if (row < 1 || row >= t.rowCount() || col < 1 || col >= t.columnCount()) return false;
  const std::string entete(trimBlanks(t.cell(col, 0)));
  const std::string cell = t.cell(col, row);
  std::string nouveau = cell;

  if (entete == "Groupe") return basculer_groupe(doc, row, groupeCourant);
  if (entete == "Piper") {
    nouveau = piper_suivant(cell);
  } else if (entete == "XY") {
    bool marque = trimBlanks(champ_barre(cell, 1)) == "oui";
    if (cell.find('|') == std::string::npos)
      nouveau = marque ? "     " : "oui";
    else
      nouveau = remplacer_champ_barre(cell, 1, marque ? "     " : "oui");
  } else if (entete == "Korjinski" || entete == "Stat" || entete == "Phreeq") {
    nouveau = cell == "oui" ? "" : "oui";
  } else if (entete == "Schoeller") {
    reconstruire_listes_selection(t);
    auto& slots = t.schoellerRows;
    if (trimBlanks(cell).empty()) {
      for (int k = 1; k <= kSchoellerSlots; ++k) {
        if (slots[static_cast<std::size_t>(k)] != 0) continue;
        slots[static_cast<std::size_t>(k)] = row;
        nouveau = std::to_string(k);
        break;
      }
    } else {
      for (auto& s : slots)
        if (s == row) s = 0;
      nouveau.clear();
    }
  } else if (entete == "Stiff") {
    reconstruire_listes_selection(t);
    auto& slots = t.stiffRows;
    int utilises = static_cast<int>(std::count_if(slots.begin() + 1, slots.end(), [](int r) { return r != 0; }));
    if (trimBlanks(cell).empty()) {
      if (utilises >= kStiffSlots) return false;
      int k = utilises + 1;
      // Numbers normally run 1..count without gaps; after a hand edit take the first free one.
      if (slots[static_cast<std::size_t>(k)] != 0)
        for (k = 1; k <= kStiffSlots && slots[static_cast<std::size_t>(k)] != 0; ++k) {
        }
      slots[static_cast<std::size_t>(k)] = row;
      nouveau = std::to_string(k);
    } else {
      int k = 0;
      for (int i = 1; i <= kStiffSlots; ++i)
        if (slots[static_cast<std::size_t>(i)] == row) k = i;
      nouveau.clear();
      if (k > 0) {
        // Close the gap: k+1..40 move down by one, their cells rewritten.
        for (int i = k; i < kStiffSlots; ++i) {
          int r = slots[static_cast<std::size_t>(i + 1)];
          slots[static_cast<std::size_t>(i)] = r;
          if (r != 0) t.setCell(col, r, std::to_string(i));
        }
        slots[kStiffSlots] = 0;
      }
    }
  } else {
    return false;
  }
  if (nouveau == cell) return false;
  t.setCell(col, row, std::move(nouveau));
  doc.modified = true;
  return true;
}

ToucheColonne touche_colonne_piper(Document& doc, int row, char touche) {
  ToucheColonne t;
  const char l = touche >= 'a' && touche <= 'z' ? static_cast<char>(touche - 'a' + 'A') : touche;
  t.bip = l != 'A' && l != 'L';
  const int col = doc.table.find("Piper");
  if (col < 0 || row < 1 || row >= doc.table.rowCount() || (l != 'A' && l != 'L' && l != 'C')) return t;
  std::string nouveau = basculer_lettre_piper(doc.table.cell(col, row), l);
  if (nouveau == doc.table.cell(col, row)) return t;
  doc.table.setCell(col, row, std::move(nouveau));
  doc.modified = true;
  t.modifie = true;
  return t;
}

int colonnes_fixes_apres_double_clic(std::string_view entete, int f) {
  std::string_view h = trimBlanks(entete);
  if (h == "n") return f == 1 ? 0 : 1;
  if (h == "Nom") return f == 2 ? 1 : 2;
  if (h == "Libellé") return f > 2 ? 2 : 3;
  if (h == "Date") return f > 3 ? 3 : 4;
  if (h == "Groupe") return f >= 5 ? 4 : 5;
  return f;
}

}  // namespace ionaras
