// The text-file import and the header recognition on any bytes.
#include <cstdint>
#include <string>

#include "core/files/Correspondance.h"
#include "core/files/ImportTexte.h"
#include "core/files/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ionaras;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  auto lines = splitLines(decodeText(bytes));
  const int unite = size ? data[0] % 3 : 0;
  AnalysisTable table;
  table.reinitialiser({});
  importer_texte_lignes(table, lines, unite, "fuzz.txt");
  ContexteEntetes ctx;
  for (const auto& l : lines) {
    std::string h = l;
    for (const char* cible : {"Ca", "c25°C", "Libellé", "CO3", "T°C", "NO3"}) reconnaitre_entete(h, cible, &ctx);
    nom_normalise(l);
    reparer_accents(l);
  }
  return 0;
}
