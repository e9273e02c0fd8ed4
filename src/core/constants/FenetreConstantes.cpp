#include "core/constants/FenetreConstantes.h"

#include "core/files/ProgramPaths.h"
#include "core/files/TextFile.h"
#include "core/messages/Dialogs.h"
#include "core/messages/MessageNumbers.h"
#include "core/messages/MessageTable.h"
#include "core/table/NumberText.h"

namespace ionaras {

namespace {

// Upper case of ASCII letters and of the accented Latin-1 letters in UTF-8.
std::string majuscules(std::string_view s) {
  std::string out(s);
  for (std::size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 'a' + 'A');
    } else if (c == 0xC3 && i + 1 < out.size()) {
      unsigned char d = static_cast<unsigned char>(out[i + 1]);
      if (d >= 0xA0 && d <= 0xBE && d != 0xB7) out[i + 1] = static_cast<char>(d - 0x20);
      ++i;
    }
  }
  return out;
}

}  // namespace

int chercher_constante(const Grid& table, std::string_view texte, int ligneCourante, bool suivant) {
  const std::string cherche = majuscules(texte);
  if (cherche.empty()) return -1;
  const int step = suivant ? 1 : -1;
  for (int r = ligneCourante + step; r >= 1 && r < table.rowCount(); r += step) {
    if (majuscules(table.cell(1, r)).find(cherche) != std::string::npos ||
        majuscules(table.cell(2, r)).find(cherche) != std::string::npos)
      return r;
  }
  return -1;
}

std::string texte_copie_constantes(const Grid& table, int row0, int row1, int col0, int col1) {
  std::string out;
  auto ligne = [&](int r) {
    for (int c = std::max(0, col0); c <= col1 && c < table.columnCount(); ++c) {
      out += table.cell(c, r);
      out += '\t';
    }
    out += "\r\n";
  };
  ligne(0);
  for (int r = std::max(1, row0); r <= row1 && r < table.rowCount(); ++r) ligne(r);
  return out;
}

std::array<std::string, 3> aide_table_constantes(const TableConstantes& table, int col, int row) {
  if (col == table.colonneLogKT()) return {message(519), message(520), message(521)};
  if (row >= 1 && row <= 3)
    return {message(522), " K0=#CO2   137  Ligne 588    K1=#H2CO3 35   Ligne 338",
            " K2=#HCO3- 68   Ligne 350 " + message(523)};
  if (col >= 0 && col <= 2) return {message(782), message(783), {}};
  return {};
}

std::string texte_separateur_decimal() {
  const char sep = decimalSeparator();
  if (sep == ',') return message(516);
  if (sep == '.') return message(517);
  return message(518) + std::string(1, sep) + ">";
}

std::string texte_constante_plafonnee(int row) { return message(514) + " " + std::to_string(row) + " " + message(515); }

CouleurConstante couleur_cellule_constante(const TableConstantes& table, int col, int row) {
  if (row < 1 || row >= table.rowCount()) return CouleurConstante::Aucune;
  const Grid& g = table.grille();
  auto vide = [&](int c) { return trimBlanks(g.cell(c, row)).empty(); };
  if (col == table.colonneLogKT() || col == table.colonneDH()) {
    if (vide(table.colonneA()) && !vide(table.colonneDH())) return CouleurConstante::Aqua;
    if (col == table.colonneLogKT() && vide(table.colonneDH()) && !vide(table.colonneLogK25()))
      return CouleurConstante::Lime;
  }
  if (col >= 0 && col <= 2 && table.lignePhases() > 0 && row <= table.lignePhases() + 1) return CouleurConstante::Aqua;
  return CouleurConstante::Aucune;
}

std::optional<Grid> lire_atomes(const std::filesystem::path& file) {
  auto lines = readTextLines(file);
  if (!lines || lines->empty()) return std::nullopt;
  std::vector<std::vector<std::string>> rows;
  std::size_t cols = 0;
  for (const auto& l : *lines) {
    std::vector<std::string> f;
    std::size_t p = 0;
    while (true) {
      auto q = l.find('\t', p);
      f.push_back(l.substr(p, q == std::string::npos ? std::string::npos : q - p));
      if (q == std::string::npos) break;
      p = q + 1;
    }
    cols = std::max(cols, f.size());
    rows.push_back(std::move(f));
  }
  Grid g(static_cast<int>(cols), static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c) g.setCell(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
  return g;
}

DocumentReference document_reference(std::string_view nom) {
  DocumentReference d;
  const std::string n(nom);
  d.texte = n.size() >= 4 && n.compare(n.size() - 4, 4, ".txt") == 0;
  if (auto p = trouver_fichier(nom)) {
    d.chemin = *p;
    d.trouve = true;
  } else {
    d.chemin = fichier_programme(nom);
    d.erreur.assign(1, '<');
    d.erreur += pathToUtf8(d.chemin);
    d.erreur += "> introuvable";
  }
  return d;
}

std::string texte_methodes_calcul() {
  std::string out;
  for (int n = msg::kMethodesCalcul; n <= msg::kMethodesCalculDernier; ++n) {
    std::string m = message(n);
    if (m == "-" || m.empty() || m.rfind("ww(", 0) == 0) continue;
    out += m;
    out += '\n';
  }
  return out;
}

std::vector<ProblemeEspece> appliquer_grille_especes(const Grid& grille, bool avertir) {
  auto problemes = lire_cond_specifique(grille);
  if (avertir) {
    std::string text = "les modifications éventuelles sont prises en compte";
    if (!problemes.empty()) {
      text += "\n\n";
      text += message(msg::kEspecesInutilisables);
      for (const auto& p : problemes) {
        text += '\n';
        text += std::to_string(p.ligne);
        text += ' ';
        text += p.nom;
        text += " (";
        text += p.raison;
        text += ')';
      }
    }
    dialogs().inform(text);
  }
  return problemes;
}

}  // namespace ionaras
