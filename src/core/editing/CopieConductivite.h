// The conductivity copy panel ("cCALC => c25Lab ou c25°C"): copies the calculated
// conductivity into a measured column (useful to estimate the precipitation of
// minerals), or the laboratory value into the field value.
#pragma once

#include "core/app/Document.h"

namespace ionaras {

enum class CopieConductivite { CcalcVersC25Lab, CcalcVersC25, C25LabVersC25 };

struct OptionsCopieConductivite {
  CopieConductivite copie = CopieConductivite::CcalcVersC25Lab;
  bool seulementSiVide = true;  // "que si vide"; false: "dans tous les cas"
};

/// "OK" of the panel: a confirmation naming the copy and the condition; on Yes, for
/// every sample, the source cell is copied into the target cell ("que si vide": only
/// when the target is empty after trimming); then the number of copies is shown.
/// Returns the number of copies (-1 when the user declined).
int copier_conductivite(Document& doc, const OptionsCopieConductivite& options);

}  // namespace ionaras
