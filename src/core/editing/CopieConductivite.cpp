/*
 * Asks the user to confirm a conductivity copy, then copies the source column into the target
 * column row by row and reports how many rows were copied.
 */
#include "core/editing/CopieConductivite.h"

#include <string>

#include "core/messages/Dialogs.h"
#include "core/messages/MessageTable.h"
#include "core/table/NumberText.h"

namespace ionaras {

int copier_conductivite(Document& doc, const OptionsCopieConductivite& o) {
  // The captions of the panel's choices, as the confirmation quotes them.
  const char* copie = o.copie == CopieConductivite::CcalcVersC25Lab ? "cCALC    => c25Lab"
                      : o.copie == CopieConductivite::CcalcVersC25  ? "cCALC    => c25°C"
                                                                    : "c25Lab   => c25°C";
  const std::string condition = message(o.seulementSiVide ? 1783 : 1784);  // "que si vide", "dans tous les cas"
  // Declining returns -1 before the table is read, so nothing changes.
  if (!dialogs().confirm(message(1036) + " " + copie + "  +  " + condition + "  ?")) return -1;

  AnalysisTable& t = doc.table;
  // A header that is not found gives a negative index, which skips the loop; the report then shows
  // 0 copies.
  int source = t.find(o.copie == CopieConductivite::C25LabVersC25 ? "c25Lab" : "cCALC");
  int cible = t.find(o.copie == CopieConductivite::CcalcVersC25Lab ? "c25Lab" : "c25°C");
  int copies = 0;
  if (source >= 0 && cible >= 0) {
    // Rows run 1..analysisCount inclusive because row 0 holds the headers: with 3 analyses, rows
    // 1, 2 and 3 are visited.
    for (int r = 1; r <= t.analysisCount(); ++r) {
      if (o.seulementSiVide && !trimBlanks(t.cell(cible, r)).empty()) continue;
      t.setCell(cible, r, t.cell(source, r));
      ++copies;
    }
  }
  // Copies are counted even when the copied text equals the old one, so the flag rises then too.
  if (copies > 0) doc.modified = true;
  dialogs().inform(std::to_string(copies) + " " + message(1037) + " " + std::to_string(t.analysisCount()) + " " +
                   message(647));
  return copies;
}

}  // namespace ionaras
