#include "core/files/CommandLine.h"

#include "core/table/NumberText.h"

namespace ionaras {

std::string nom_fichier_ligne_commande(const std::vector<std::string>& arguments) {
  std::string name;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i) name += ' ';
    name += arguments[i];
  }
  if (auto q = name.find('"'); q != std::string::npos) name = enlever_blancs(std::string_view(name).substr(q + 1));
  if (name.find(kZExe) != std::string::npos) return std::string(kZExe);
  return name;
}

std::string enlever_guillemets(std::string_view name) {
  std::string_view s = trimBlanks(name);
  if (!s.empty() && s.front() == '"') s.remove_prefix(1);
  if (!s.empty() && s.back() == '"') s.remove_suffix(1);
  return enlever_blancs(s);
}

bool est_fichier_dia(std::string_view name) {
  return name.find(".dia") != std::string_view::npos || name.find(".DIA") != std::string_view::npos;
}

}  // namespace ionaras
