#include "core/editing/Formule.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "core/constants/Especes.h"
#include "core/engine/Recalcul.h"
#include "core/messages/Dialogs.h"
#include "core/messages/MessageNumbers.h"
#include "core/messages/MessageTable.h"
#include "core/table/NumberText.h"

namespace ionaras {

namespace {

bool estChiffre(char c) { return c >= '0' && c <= '9'; }
bool estOperateur(char c) { return c == '*' || c == '/' || c == '+' || c == '-'; }

// Reads one operand: digits with one decimal mark ("." or ","), then an optional
// exponent E[sign]digits. False when malformed; `tropGrand` when it overflows.
bool lireOperande(std::string_view s, double& v, bool& tropGrand) {
  tropGrand = false;
  std::string c;
  std::size_t i = 0, mantissa = 0;
  while (i < s.size() && estChiffre(s[i])) c += s[i++], ++mantissa;
  if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
    c += '.';
    ++i;
    while (i < s.size() && estChiffre(s[i])) c += s[i++], ++mantissa;
  }
  if (mantissa == 0) return false;
  bool exposantNegatif = false;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    c += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) exposantNegatif = s[i] == '-', c += s[i++];
    std::size_t digits = 0;
    while (i < s.size() && estChiffre(s[i])) c += s[i++], ++digits;
    if (digits == 0) return false;
  }
  if (i != s.size()) return false;
  if (c.front() == '.') c.insert(c.begin(), '0');
  auto [ptr, ec] = std::from_chars(c.data(), c.data() + c.size(), v);
  if (ec == std::errc::result_out_of_range) {
    if (exposantNegatif) {
      v = 0;  // below the smallest double: zero
      return true;
    }
    tropGrand = true;
    return false;
  }
  return ec == std::errc() && ptr == c.data() + c.size() && std::isfinite(v);
}

struct Jeton {
  char op = 0;         // 0 for a number
  std::string nombre;  // the operand's text, trimmed
};

// Splits the formula into signed operands and binary operators. An operand is
// everything up to the next operator; a "+" or "-" right after an "E" belongs to
// the exponent; a sign right after an operator (or at the start) is unary.
ResultatFormule decouper(std::string_view t, std::vector<Jeton>& jetons) {
  ResultatFormule r;
  std::size_t i = 0;
  bool attendNombre = true;
  while (i < t.size()) {
    if (t[i] == ' ') {
      ++i;
      continue;
    }
    if (attendNombre) {
      std::string signe;
      if (t[i] == '+' || t[i] == '-') {
        signe = t[i] == '-' ? "-" : "";
        ++i;
        while (i < t.size() && t[i] == ' ') ++i;
      }
      std::size_t debut = i;
      while (i < t.size()) {
        char c = t[i];
        if (estOperateur(c)) {
          bool exposant = (c == '+' || c == '-') && i > debut && (t[i - 1] == 'E' || t[i - 1] == 'e') &&
                          i - 1 > debut && (estChiffre(t[i - 2]) || t[i - 2] == '.' || t[i - 2] == ',');
          if (!exposant) break;
        }
        ++i;
      }
      std::string nombre(trimBlanks(t.substr(debut, i - debut)));
      if (nombre.empty()) {
        r.erreur = ErreurFormule::OperateursConsecutifs;
        return r;
      }
      jetons.push_back({0, signe + nombre});
      attendNombre = false;
    } else {
      jetons.push_back({t[i], {}});
      ++i;
      attendNombre = true;
    }
  }
  if (attendNombre) r.erreur = ErreurFormule::OperateursConsecutifs;  // empty text or a final operator
  return r;
}

}  // namespace

ResultatFormule evaluer_formule(std::string_view texte) {
  std::vector<Jeton> jetons;
  ResultatFormule r = decouper(trimBlanks(texte), jetons);
  if (r.erreur != ErreurFormule::Aucune) return r;

  // Operand values, then the products and quotients of each term left to right,
  // then the sum of the terms left to right.
  std::vector<double> termes;
  std::vector<char> signesTermes;  // '+' or '-' before each term
  double terme = 0;
  char opEnAttente = 0;  // '*' or '/' waiting for its right operand
  for (const Jeton& j : jetons) {
    if (j.op == '+' || j.op == '-') {
      termes.push_back(terme);
      signesTermes.push_back(j.op);
      continue;
    }
    if (j.op == '*' || j.op == '/') {
      opEnAttente = j.op;
      continue;
    }
    bool negatif = !j.nombre.empty() && j.nombre[0] == '-';
    std::string_view corps = std::string_view(j.nombre).substr(negatif ? 1 : 0);
    double v = 0;
    bool tropGrand = false;
    if (!lireOperande(corps, v, tropGrand)) {
      r.erreur = tropGrand ? ErreurFormule::NombreTropGrand : ErreurFormule::NombreIllisible;
      r.operande = j.nombre;
      return r;
    }
    if (negatif) v = -v;
    if (opEnAttente == '*') {
      terme *= v;
    } else if (opEnAttente == '/') {
      if (v == 0) {
        r.erreur = ErreurFormule::DivisionParZero;
        return r;
      }
      terme /= v;
    } else {
      terme = v;  // first operand of a term
    }
    opEnAttente = 0;
    if (!std::isfinite(terme)) {
      r.erreur = ErreurFormule::NombreTropGrand;
      return r;
    }
  }
  double somme = termes.empty() ? terme : termes.front();
  for (std::size_t k = 0; k < signesTermes.size(); ++k) {
    double suivant = k + 1 < termes.size() ? termes[k + 1] : terme;
    somme = signesTermes[k] == '+' ? somme + suivant : somme - suivant;
    if (!std::isfinite(somme)) {
      r.erreur = ErreurFormule::NombreTropGrand;
      return r;
    }
  }
  r.valeur = somme == 0 ? 0 : somme;  // no "-0"
  return r;
}

namespace {

// The numeric test of the table (digits, "+-*/", "E", the decimal mark, at most one
// "/"), with every "." or "," taken as the decimal mark (a formula may hold several
// numbers) and a lower-case exponent "e" after a digit accepted.
bool formuleNumerique(std::string_view t) {
  const char sep = decimalSeparator();
  std::string s(t);
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '.' || s[i] == ',') s[i] = sep;
    if (s[i] != 'e') continue;
    if (i == 0 || !(estChiffre(s[i - 1]) || s[i - 1] == sep)) return false;
    s[i] = 'E';
  }
  return est_numerique(s);
}

std::string messageErreur(const ResultatFormule& r) {
  switch (r.erreur) {
    case ErreurFormule::Aucune:
      return {};
    case ErreurFormule::NombreIllisible:
      return message(msg::kNombreNonValide) + " <" + r.operande + ">";
    case ErreurFormule::OperateursConsecutifs:
      return message(msg::kOperateursConsecutifs);
    case ErreurFormule::DivisionParZero:
      return message(msg::kDivisionParZero);
    case ErreurFormule::NombreTropGrand:
      return message(msg::kNombreTropGrand);
  }
  return {};
}

}  // namespace

Saisie evaluer_saisie(std::string_view texte, std::string_view entete, const MasseMolaire& masse) {
  Saisie s;
  std::string_view t = trimBlanks(texte);
  // Unit suffix: a number or formula followed by m or M is in mmol/L.
  if (!t.empty() && (t.back() == 'm' || t.back() == 'M')) {
    std::string_view reste = trimBlanks(t.substr(0, t.size() - 1));
    if (formuleNumerique(reste)) {
      ResultatFormule r = evaluer_formule(reste);
      if (r.erreur != ErreurFormule::Aucune) {
        s.accepte = false;
        s.message = messageErreur(r);
        return s;
      }
      double m = masse ? masse(entete) : 0;
      if (!(m > 0) || !std::isfinite(m)) {
        s.texte = format_general(r.valeur);
        s.message = message(msg::kSansMasseMolaire) + " (" + std::string(entete) + ")";
        return s;
      }
      double v = r.valeur * m;
      if (!std::isfinite(v)) {
        s.accepte = false;
        s.message = message(msg::kNombreTropGrand);
        return s;
      }
      s.texte = format_general(v);
      return s;
    }
  }
  if (formuleNumerique(t)) {
    ResultatFormule r = evaluer_formule(t);
    if (r.erreur != ErreurFormule::Aucune) {
      s.accepte = false;
      s.message = messageErreur(r);
      return s;
    }
    s.texte = format_general(r.valeur);
    return s;
  }
  s.texte = std::string(t);
  return s;
}

double masse_molaire_espece(std::string_view entete) { return espece_donnee('M', entete); }

std::string traite_formule(AnalysisTable& table, int col, int row, std::string_view texte, const MasseMolaire& masse) {
  Saisie s = evaluer_saisie(texte, trimBlanks(table.cell(col, 0)), masse);
  if (s.accepte) table.setCell(col, row, s.texte);
  if (!s.message.empty()) dialogs().inform(s.message);
  return table.cell(col, row);
}

}  // namespace ionaras
