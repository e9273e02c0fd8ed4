#include "core/table/Fields.h"

#include <vector>

#include "core/table/NumberText.h"

namespace ionaras {

namespace {

std::vector<std::string_view> splitStrict(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    auto pos = text.find(sep, start);
    if (pos == std::string_view::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, pos - start));
    start = pos + 1;
  }
}

}  // namespace

std::string extraire_champ(std::string_view text, int n, char separator) {
  if (text.empty()) return std::string(kChampVide);
  if (n < 1) return {};
  int index = 0;
  for (std::string_view field : splitStrict(text, separator)) {
    if (field.empty()) continue;  // a run of separators counts as one
    if (++index == n) return enlever_blancs(field);
  }
  return {};
}

std::string extraire_champ_strict(std::string_view text, int n, char separator) {
  if (text.empty()) return std::string(kChampVide);
  if (n < 1) return {};
  if (text.front() == separator) text.remove_prefix(1);
  if (!text.empty() && text.back() == separator) text.remove_suffix(1);
  auto fields = splitStrict(text, separator);
  if (n > static_cast<int>(fields.size())) return {};
  return enlever_blancs(fields[static_cast<std::size_t>(n - 1)]);
}

std::string champ_barre(std::string_view text, int n) {
  std::string t(text);
  t += ' ';
  return extraire_champ(t, n, '|');
}

std::string remplacer_champ_barre(std::string_view text, int n, std::string_view value) {
  auto fields = splitStrict(text, '|');
  const int separators = static_cast<int>(fields.size()) - 1;
  if (separators == 0 || separators < n - 1 || n < 1) return std::string(value);
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) out += '|';
    out += static_cast<int>(i) == n - 1 ? std::string(value) : enlever_blancs(fields[i]);
  }
  return out;
}

}  // namespace ionaras
