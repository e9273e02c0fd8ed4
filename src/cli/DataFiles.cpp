#include "cli/DataFiles.h"

#include "core/files/Correspondance.h"

namespace ionaras::cli {

std::optional<Lecture> lire_document(const std::string& path, int unite) {
  Lecture l;
  l.doc.table.reinitialiser(lire_colonnes_supplementaires());
  l.doc.table.setCreateMissingColumns(true);
  OptionsLecture options;
  options.choisirUnite = [unite] { return unite; };
  l.result = lire_fichier_dia(l.doc, path, true, options);
  if (!l.result.lu) return std::nullopt;
  return l;
}

}  // namespace ionaras::cli
