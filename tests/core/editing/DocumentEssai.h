// A document with the standard columns and a few samples, for the editing and group
// tests.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/Document.h"
#include "core/messages/Dialogs.h"

namespace ionaras::test {

/// `n` samples numbered 1..n with the standard columns.
inline Document documentEssai(int n) {
  Document d;
  d.table.reinitialiser({});
  d.table.setAnalysisCount(n);
  numeroter_analyses(d.table, 1, n);
  return d;
}

/// Writes `values` into column `header`, from row 1 down.
inline void remplir(Document& d, std::string_view header, std::initializer_list<std::string_view> values) {
  int col = d.table.find(header);
  int r = 1;
  for (auto v : values) d.table.setCell(col, r++, std::string(v));
}

/// The texts of column `header`, rows 1..analysis count.
inline std::vector<std::string> colonne(const Document& d, std::string_view header) {
  std::vector<std::string> out;
  int col = d.table.find(header);
  for (int r = 1; r <= d.table.analysisCount(); ++r) out.push_back(d.table.cell(col, r));
  return out;
}

/// The texts of the last information box, or "" when none was shown.
inline std::string dernierMessage(const ScriptedDialogs& s) {
  for (auto it = s.log.rbegin(); it != s.log.rend(); ++it)
    if (it->kind == ScriptedDialogs::Entry::Inform) return it->question.text;
  return {};
}

inline int nombreMessages(const ScriptedDialogs& s) {
  int n = 0;
  for (const auto& e : s.log) n += e.kind == ScriptedDialogs::Entry::Inform;
  return n;
}

}  // namespace ionaras::test
