#include "core/table/MarquesPiper.h"

#include "core/table/Casse.h"

namespace ionaras {

std::string normaliser_piper(std::string_view cell) {
  std::string up = majuscules_ascii(cell);
  std::string out;
  for (char l : {'C', 'A', 'L'})
    if (up.find(l) != std::string::npos) out += l;
  return out;
}

std::string basculer_lettre_piper(std::string_view cell, char letter) {
  std::string s = normaliser_piper(cell);
  char l = majuscules_ascii(std::string_view(&letter, 1))[0];
  auto pos = s.find(l);
  if (pos != std::string::npos)
    s.erase(pos, 1);
  else
    s += l;
  return normaliser_piper(s);
}

std::string appliquer_reperes_piper(std::string_view cell, std::string_view marks, bool ajouter) {
  std::string s = normaliser_piper(cell);
  for (char l : normaliser_piper(marks)) {
    auto pos = s.find(l);
    if (ajouter && pos == std::string::npos) s += l;
    if (!ajouter && pos != std::string::npos) s.erase(pos, 1);
  }
  return normaliser_piper(s);
}

}  // namespace ionaras
