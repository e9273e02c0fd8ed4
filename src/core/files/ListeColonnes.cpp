#include "core/files/ListeColonnes.h"

#include <algorithm>

#include "core/files/CommandLine.h"
#include "core/files/ListeVirgules.h"
#include "core/files/TextFile.h"
#include "core/messages/Dialogs.h"
#include "core/messages/MessageNumbers.h"
#include "core/messages/MessageTable.h"
#include "core/table/NumberText.h"
#include "core/table/TextCase.h"

namespace ionaras {

namespace {
// Bounds of a list read from a file (a damaged count must not exhaust memory): the
// selection grid has one column per table column and a handful of rows.
constexpr long long kColonnesMax = 100000;
constexpr long long kLignesMax = 1000;
}  // namespace

bool ecrire_fichier_dls(const std::filesystem::path& file, const Grid& grille, int unite, std::string* erreur) {
  std::vector<std::string> lines;
  lines.push_back(std::to_string(unite));
  lines.push_back(std::to_string(grille.columnCount()));
  lines.push_back(std::to_string(grille.rowCount()));
  for (int r = 0; r < grille.rowCount(); ++r) {
    std::string l;
    ecrire_ligne_grille(grille, r, l);
    lines.push_back(std::move(l));
  }
  return writeTextLines(file, lines, erreur);
}

std::optional<ListeColonnes> lire_fichier_dls(const std::filesystem::path& file) {
  auto lines = readTextLines(file);
  if (!lines || lines->size() < 3) return std::nullopt;
  bool ok1 = false, ok2 = false, ok3 = false;
  double unite = lire_nombre_sans_rapport(trimBlanks((*lines)[0]), ok1);
  double colonnes = lire_nombre_sans_rapport(trimBlanks((*lines)[1]), ok2);
  double rangs = lire_nombre_sans_rapport(trimBlanks((*lines)[2]), ok3);
  if (!ok1 || !ok2 || !ok3 || colonnes < 0 || rangs < 0) return std::nullopt;
  for (int i = 0; i < 3; ++i)
    if (!est_numerique((*lines)[static_cast<std::size_t>(i)])) return std::nullopt;
  ListeColonnes l;
  l.unite = static_cast<int>(std::clamp<double>(unite, -1000, 1000));
  const long long available = static_cast<long long>(lines->size()) - 3;
  const int cols = static_cast<int>(std::min<double>(colonnes, kColonnesMax));
  const int rows = static_cast<int>(std::min<long long>({static_cast<long long>(rangs), kLignesMax, available}));
  l.grille.reset(cols, rows);
  for (int r = 0; r < rows; ++r) lire_ligne_grille(l.grille, r, (*lines)[static_cast<std::size_t>(r) + 3]);
  return l;
}

std::optional<std::string> enregistrer_liste_colonnes(std::string_view chemin, const Grid& selection, int unite) {
  std::string nom = enlever_guillemets(chemin);
  if (nom.empty()) return std::nullopt;
  if (majuscules(nom).find(".DLS") == std::string::npos) nom += ".dls";
  std::string erreur;
  if (!ecrire_fichier_dls(pathFromUtf8(nom), selection, unite, &erreur)) {
    dialogs().inform(message(msg::kFichierNonEnregistre) + "\n" + nom + "\n" + erreur);
    return std::nullopt;
  }
  dialogs().inform(nom + " a été enregistré " + std::to_string(selection.columnCount()) + " colonnes et " +
                   std::to_string(selection.rowCount()) + " lignes...");
  return nom;
}

std::optional<int> lire_liste_colonnes(std::string_view chemin, AnalysisTable& table, Grid& selection,
                                       std::string_view titreDialogue) {
  const std::string nom = enlever_guillemets(chemin);
  if (majuscules(nom).find(".DLS") == std::string::npos) {
    dialogs().inform(std::string(titreDialogue) + "  impossible, mauvaise extension de fichier *.dls");
    return std::nullopt;
  }
  auto liste = lire_fichier_dls(pathFromUtf8(nom));
  if (!liste) {
    dialogs().inform(message(msg::kFichierNonLu) + "\n" + nom);
    return std::nullopt;
  }
  // "tout décocher"
  if (selection.rowCount() < 2) selection.setRowCount(2);
  for (int c = 0; c < selection.columnCount(); ++c) selection.setCell(c, 1, std::string());
  int cochees = 0;
  for (int c = 0; c < liste->grille.columnCount(); ++c) {
    if (trimBlanks(liste->grille.cell(c, 1)) != "x") continue;
    int col = table.indice_colonne(liste->grille.cell(c, 0));
    if (col < 0) continue;
    // A column the table just gained gets its place in the selection grid.
    if (col >= selection.columnCount()) selection.setColumnCount(table.columnCount());
    selection.setCell(col, 0, table.cell(col, 0));
    selection.setCell(col, 1, "x");
    ++cochees;
  }
  dialogs().inform(std::to_string(cochees) + " cellules cochées  (x)...");
  return liste->unite;
}

}  // namespace ionaras
