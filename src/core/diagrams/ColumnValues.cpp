#include "core/diagrams/ColumnValues.h"

#include <cmath>
#include <cstdlib>

#include "core/constants/Especes.h"
#include "core/table/NumberText.h"

namespace ionaras {

namespace {

/// A recalculated ion cell whose value was empty keeps an empty first field
/// ("   | 0.00000 |..."): the value is missing, not unreadable.
bool premierChampVide(std::string_view cell) {
  std::string_view t = trimBlanks(cell);
  return t.empty() || t.front() == '|';
}

double facteurUnite(std::string_view colonne, Unite unite) {
  if (unite == Unite::MgL) return 1;
  std::string_view nom = trimBlanks(colonne);
  double masse = espece_donnee('M', nom);
  if (!(masse > 0)) return 0;
  double f = 1 / masse;
  if (unite == Unite::MeqL) {
    int z = static_cast<int>(espece_donnee('Q', nom));
    if (z != 0) f *= std::abs(z);
  }
  return f;
}

double lireValeur(const Grid& table, std::string_view colonne, int ligne, Unite unite) {
  if (trimBlanks(colonne).empty()) return 0;
  int col = table.find(colonne);
  if (col < 0 || premierChampVide(table.cell(col, ligne))) return 0;
  double v = lire_nombre(table.cell(col, ligne));
  return std::isfinite(v) ? v * facteurUnite(colonne, unite) : 0;
}

}  // namespace

double valeur_mg(const Grid& table, std::string_view colonne, int ligne) {
  return lireValeur(table, colonne, ligne, Unite::MgL);
}
double valeur_mmol(const Grid& table, std::string_view colonne, int ligne) {
  return lireValeur(table, colonne, ligne, Unite::MmolL);
}
double valeur_meq(const Grid& table, std::string_view colonne, int ligne) {
  return lireValeur(table, colonne, ligne, Unite::MeqL);
}

LecteurColonne::LecteurColonne(const Grid& table, std::string_view colonne, Unite unite) {
  if (trimBlanks(colonne).empty()) return;
  col_ = table.find(colonne);
  facteur_ = facteurUnite(colonne, unite);
}

double LecteurColonne::valeur(const Grid& table, int ligne) const {
  if (col_ < 0) return 0;
  const std::string& cell = table.cell(col_, ligne);
  if (premierChampVide(cell)) return 0;
  bool ok = true;
  double v = lire_nombre_sans_rapport(cell, ok);
  if (!ok || !std::isfinite(v)) {
    ++illisibles_;
    return 0;
  }
  if (v == 0) {
    // "n.d.", "abc": no numeric prefix at all; read as 0 but worth telling.
    std::string_view t = trimBlanks(cell);
    if (!t.empty() && std::string_view("0123456789+-.,<").find(t.front()) == std::string_view::npos) ++illisibles_;
  }
  return v * facteur_;
}

}  // namespace ionaras
