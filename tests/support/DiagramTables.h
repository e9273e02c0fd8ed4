// Analysis tables for diagram tests and benchmarks: the standard layout filled from
// rows of (header, value) pairs, or from a small CSV file (UTF-8, "," separator, a
// header line; lines starting with "#" are comments).
#pragma once

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/table/AnalysisTable.h"

namespace ionaras::test {

using LigneAnalyse = std::vector<std::pair<std::string, std::string>>;

inline AnalysisTable tableAnalyses(const std::vector<LigneAnalyse>& lignes) {
  AnalysisTable t;
  t.reinitialiser({});
  t.setAnalysisCount(static_cast<int>(lignes.size()));
  for (std::size_t r = 0; r < lignes.size(); ++r) {
    int row = static_cast<int>(r) + 1;
    t.setCell(t.find("n"), row, numero_echantillon(row));
    for (const auto& [h, v] : lignes[r]) t.setCell(t.find(h), row, v);
  }
  t.refreshCachedColumns();
  return t;
}

inline std::vector<std::string> champsCsv(const std::string& ligne) {
  std::vector<std::string> f;
  std::string cur;
  for (char c : ligne) {
    if (c == ',') {
      f.push_back(cur);
      cur.clear();
    } else if (c != '\r') {
      cur += c;
    }
  }
  f.push_back(cur);
  return f;
}

/// The rows of a CSV file; `groupe` replaces the "Groupe" column when not empty.
inline std::vector<LigneAnalyse> lignesCsv(const std::string& chemin, const std::string& groupe = "1") {
  std::ifstream in(chemin);
  std::string l;
  std::vector<std::string> entetes;
  std::vector<LigneAnalyse> out;
  while (std::getline(in, l)) {
    if (l.empty() || l[0] == '#') continue;
    auto f = champsCsv(l);
    if (entetes.empty()) {
      entetes = f;
      for (auto& h : entetes)
        if (h.rfind("c25°C", 0) == 0) h = "c25°C";
      continue;
    }
    LigneAnalyse a;
    for (std::size_t i = 0; i < f.size() && i < entetes.size(); ++i) {
      if (entetes[i] == "Groupe" && !groupe.empty()) continue;
      a.emplace_back(entetes[i], f[i]);
    }
    if (!groupe.empty()) a.emplace_back("Groupe", groupe);
    out.push_back(std::move(a));
  }
  return out;
}

}  // namespace ionaras::test
