/*
 * Implements the analysis table's cell-editing commands for the two modes: which cells the table's
 * editor may open, the current-value text, entry from the new-value field or the table editor
 * (numeric columns go through traite_formule), Esc restore, clearing a selected rectangle and
 * fill-down. Every command takes table coordinates, where row 0 is the header row, and writes
 * through the document's table, raising its modified flag when it writes.
 */
#include "core/editing/EditionCellules.h"

#include <algorithm>

#include "core/groups/CellulesGroupe.h"
#include "core/messages/Dialogs.h"
#include "core/messages/MessageTable.h"
#include "core/table/NumberText.h"

namespace ionaras {

namespace {

// Columns before "XY" hold texts that are stored as typed from the new-value field.
constexpr int kColonnesTexteNouvelleValeur = 9;  // "n" .. "XY"
// Column 8 is therefore stored as typed from the new-value field, but evaluated by traite_formule
// when typed into the table's editor.
constexpr int kDerniereColonneTexteTable = 7;    // "n" .. "Stiff" in the table's editor

// Data rows are 1..rowCount()-1; row 0 holds the headers.
bool ligneDonnees(const AnalysisTable& t, int row) { return row >= 1 && row < t.rowCount(); }

}  // namespace

int colonnes_fixes_mode(ModeEdition mode) { return mode == ModeEdition::ParCellule ? 2 : 0; }

bool cellule_editable(const AnalysisTable& table, ModeEdition mode, int col, int row) {
  if (!ligneDonnees(table, row) || col < 0 || col >= table.columnCount()) return false;
  if (mode == ModeEdition::SaisieGlobale) return true;
  // A negative index from find, when there is no "Groupe" column, matches no column, because col
  // was already checked to be at least 0.
  return col == table.find("Groupe");
}

ChangementMode changer_mode_edition(Document& doc, ModeEdition nouveau) {
  ChangementMode c;
  c.colonnesFixes = colonnes_fixes_mode(nouveau);
  if (nouveau == ModeEdition::SaisieGlobale && doc.table.analysisCount() == 0) {
    doc.table.setAnalysisCount(1);
    c.allerPremiereColonne = true;
  }
  return c;
}

std::string valeur_courante(const AnalysisTable& table, int col, int row) {
  const std::string& cell = table.cell(col, row);
  int ca = table.find("Ca"), si = table.find("SiO2");
  // The test relies on column order: only columns from "Ca" through "SiO2" inclusive are re-read.
  // A missing header, or "SiO2" placed before "Ca", returns the raw text.
  if (ca >= 0 && si >= ca && col >= ca && col <= si) {
    if (trimBlanks(cell).empty()) return {};
    bool ok = true;
    double v = lire_nombre_sans_rapport(cell, ok);
    // Text that cannot be read as a number is returned unchanged rather than emptied.
    return ok ? nombre_vers_texte(v) : cell;
  }
  return cell;
}

char filtrer_touche(char c) { return c == '.' || c == ',' ? decimalSeparator() : c; }

EntreeValeur valider_nouvelle_valeur(Document& doc, int col, int row, std::string_view texte,
                                     const MasseMolaire& masse) {
  EntreeValeur e;
  AnalysisTable& t = doc.table;
  if (col < 0 || col >= t.columnCount() || row < 1) return e;
  if (t.analysisCount() == 0) t.setAnalysisCount(1);
  // The row is checked only after an empty table has gained its first sample, since that can grow
  // rowCount; an invalid call returns both fields empty.
  if (row >= t.rowCount()) return e;
  e.valeurCourante = valeur_courante(t, col, row);
  // The old text is kept so that the modified flag rises only on a real change: retyping "12" into
  // a text cell holding "12" leaves the flag alone.
  std::string avant = t.cell(col, row);
  if (col < kColonnesTexteNouvelleValeur)
    t.setCell(col, row, std::string(texte));
  else
    traite_formule(t, col, row, texte, masse);
  e.resultat = t.cell(col, row);
  if (e.resultat != avant) doc.modified = true;
  return e;
}

std::string saisir_dans_cellule(Document& doc, int col, int row, std::string_view texte, const MasseMolaire& masse) {
  AnalysisTable& t = doc.table;
  if (!ligneDonnees(t, row) || col < 0 || col >= t.columnCount()) return {};
  std::string avant = t.cell(col, row);
  // "Groupe" is tested first, so it keeps only digits even if it sits beyond column 7.
  if (col == t.find("Groupe"))
    t.setCell(col, row, chiffres_seulement(texte));
  else if (col > kDerniereColonneTexteTable)
    traite_formule(t, col, row, texte, masse);
  else
    t.setCell(col, row, std::string(texte));
  if (t.cell(col, row) != avant) doc.modified = true;
  return t.cell(col, row);
}

void restaurer_cellule(Document& doc, int col, int row, std::string_view valeurCourante) {
  if (!ligneDonnees(doc.table, row) || doc.table.cell(col, row) == valeurCourante) return;
  doc.table.setCell(col, row, std::string(valeurCourante));
  doc.modified = true;
}

bool effacer_cellules(Document& doc, ModeEdition mode, SelectionCellules s) {
  AnalysisTable& t = doc.table;
  // The corners are ordered and clamped: columns to 0..columnCount-1, rows to 1..rowCount-1. A
  // header-only selection (haut = bas = 0) gives h = 1 and b = 0, and nothing happens.
  int g = std::max(0, std::min(s.gauche, s.droite)), d = std::min(t.columnCount() - 1, std::max(s.gauche, s.droite));
  int h = std::max(1, std::min(s.haut, s.bas)), b = std::min(t.rowCount() - 1, std::max(s.haut, s.bas));
  if (g > d || h > b) return false;
  if (g == d && h == b) {
    if (mode == ModeEdition::ParCellule) {
      std::string texte = message(301) + "\r\r" + "<" + std::to_string(g) + "," + std::to_string(h) + message(302) +
                          "\r\r" + "<" + t.cell(g, h) + "> ?";
      // Any answer other than 'O' cancels, and no cell is emptied.
      if (demander(message(300), "OE", texte, {}, message(292)) != 'O') return false;
    }
  } else if (demander(message(298), "OE", message(299), {}, message(292)) != 'O') {
    return false;
  }
  for (int r = h; r <= b; ++r)
    for (int c = g; c <= d; ++c) {
      // Empty cells are skipped, so the flag rises only when something was cleared; true is still
      // returned after an accepted question, even if every cell was empty.
      if (t.cell(c, r).empty()) continue;
      t.setCell(c, r, {});
      doc.modified = true;
    }
  return true;
}

bool recopier_vers_le_bas(Document& doc, int col, int row) {
  AnalysisTable& t = doc.table;
  if (!ligneDonnees(t, row) || col < 0 || col >= t.columnCount()) return false;
  std::string texte = t.cell(col, row);
  // An empty source is shown as "< > " so that the confirmation still quotes something.
  if (!dialogs().confirm((texte.empty() ? std::string("< > ") : texte) + message(303))) return false;
  for (int r = row + 1; r < t.rowCount(); ++r) t.setCell(col, r, texte);
  // From the last row nothing is copied but true is still returned; otherwise the flag is set even
  // when every row below already held the text.
  if (row + 1 < t.rowCount()) doc.modified = true;
  return true;
}

}  // namespace ionaras
