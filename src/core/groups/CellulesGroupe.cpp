#include "core/groups/CellulesGroupe.h"

#include "core/messages/Dialogs.h"
#include "core/messages/MessageTable.h"
#include "core/table/NumberText.h"

namespace ionaras {

std::string chiffres_seulement(std::string_view text) {
  std::string s;
  for (char c : text)
    if (c >= '0' && c <= '9') s += c;
  return s;
}

void nettoyer_cellule_groupe(Document& doc, int row) {
  int col = doc.table.find("Groupe");
  if (col < 0 || row < 1 || row >= doc.table.rowCount()) return;
  std::string digits = chiffres_seulement(doc.table.cell(col, row));
  if (digits == doc.table.cell(col, row)) return;
  doc.table.setCell(col, row, std::move(digits));
  doc.modified = true;
}

bool basculer_groupe(Document& doc, int row, int groupeCourant) {
  int col = doc.table.find("Groupe");
  if (col < 0 || row < 1 || row >= doc.table.rowCount() || groupeCourant < 1 || groupeCourant > kMaxGroupes)
    return false;
  const std::string& cell = doc.table.cell(col, row);
  bool tenu = !trimBlanks(cell).empty() && numero_groupe(cell) == groupeCourant;
  doc.table.setCell(col, row, tenu ? std::string() : std::to_string(groupeCourant));
  doc.modified = true;
  return true;
}

char affecter_groupe_tous(Document& doc, int groupeCourant) {
  int col = doc.table.find("Groupe");
  if (col < 0 || groupeCourant < 1 || groupeCourant > kMaxGroupes) return 'E';
  std::string texte = message(136) + "\r\r" + message(137) + "  " + std::to_string(groupeCourant) + " " +
                      doc.groups.legend(groupeCourant) + " \r\r" + message(138);
  char r = demander(message(135), "ONE", texte, message(140), message(139));
  if (r == 'E') return r;
  std::string valeur = r == 'O' ? std::to_string(groupeCourant) : std::string();
  for (int row = 1; row <= doc.table.analysisCount(); ++row) doc.table.setCell(col, row, valeur);
  doc.modified = true;
  return r;
}

}  // namespace ionaras
