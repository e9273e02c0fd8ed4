#include "core/files/ListeVirgules.h"

namespace ionaras {

namespace {

bool aProteger(std::string_view cell) {
  for (char c : cell) {
    auto b = static_cast<unsigned char>(c);
    if (b <= 32 || c == '"' || c == ',') return true;
  }
  return false;
}

void ecrireCellule(std::string_view cell, bool seule, bool derniere, std::string& out) {
  if (seule && (cell.empty() || cell == " ")) {
    out += "\"\"";
    return;
  }
  if (cell.empty() || (cell == " " && !derniere)) return;
  // A single "~" line would end a section.
  if (!aProteger(cell) && !(seule && cell == "~")) {
    out += cell;
    return;
  }
  out += '"';
  for (char c : cell) {
    if (c == '"') out += '"';
    // A line break inside a cell would split the row into two lines of the file.
    out += (c == '\r' || c == '\n') ? ' ' : c;
  }
  out += '"';
}

}  // namespace

std::vector<std::string> lire_liste_virgules(std::string_view line) {
  std::vector<std::string> items;
  parcourir_liste_virgules(line, [&](std::string_view item) {
    items.emplace_back(item);
    return true;
  });
  return items;
}

void ecrire_liste_virgules(const std::vector<std::string>& cells, std::string& out) {
  const std::size_t n = cells.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i) out += ',';
    ecrireCellule(cells[i], n == 1, i + 1 == n, out);
  }
}

std::string ecrire_liste_virgules(const std::vector<std::string>& cells) {
  std::string out;
  ecrire_liste_virgules(cells, out);
  return out;
}

int lire_ligne_grille(Grid& grid, int row, std::string_view line) {
  if (row < 0 || row >= grid.rowCount()) return 0;
  const int columns = grid.columnCount();
  int count = 0;
  parcourir_liste_virgules(line, [&](std::string_view item) {
    if (count < columns) grid.assignCell(count, row, item.empty() ? std::string_view(" ") : item);
    ++count;
    return true;
  });
  for (int c = count; c < columns; ++c)
    if (!grid.cell(c, row).empty()) grid.assignCell(c, row, {});
  return count;
}

void ecrire_ligne_grille(const Grid& grid, int row, std::string& out) {
  if (row < 0 || row >= grid.rowCount()) return;
  ecrire_liste_virgules(grid.rowCells(row), out);
}

}  // namespace ionaras
