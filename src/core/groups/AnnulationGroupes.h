// One level of undo for the automatic group assignments: the "Groupe" texts of every
// sample, in row order, saved just before "Traiter " and "désaffecter tout".
#pragma once

#include <string>
#include <vector>

namespace ionaras {

struct AnnulationGroupes {
  bool disponible = false;  // nothing to undo until the first save
  std::vector<std::string> groupes;
};

}  // namespace ionaras
