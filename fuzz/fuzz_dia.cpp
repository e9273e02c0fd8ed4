// The data-file reader on any bytes: never a crash, a hang or a sanitizer report, and
// what it read writes back as a file that reads and writes again byte for byte.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/files/FichierDia.h"
#include "core/files/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ionaras;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const bool complet = size == 0 || (data[0] & 1) == 0;
  Document doc;
  auto r = lire_octets_dia(doc, std::move(bytes), complet);
  if (!r.lu) return 0;
  // A file the program wrote reads and writes back unchanged.
  const std::string first = texte_fichier_dia(doc);
  Document again;
  auto r2 = lire_octets_dia(again, encodeForFile(first), complet);
  if (r2.lu && r2.sectionEndommagee.empty() && texte_fichier_dia(again) != first) std::abort();
  return 0;
}
