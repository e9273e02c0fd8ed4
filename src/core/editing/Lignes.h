// Inserting and deleting samples (rows) of the analysis table.
#pragma once

#include "core/app/Document.h"

namespace ionaras {

struct ResultatLignes {
  bool fait = false;           // the table changed
  int ligneCourante = 1;       // the current row afterwards
  bool saisieGlobale = false;  // insert: the caller switches to global entry mode
};

/// "Insérer une analyse": question Oui (insert above the current sample), Non (insert
/// below it), Annuler. The new row is empty (its "n" too) and becomes current; on Oui
/// or Non the caller switches to global entry mode (`saisieGlobale`). An empty table uses its empty row. A full
/// table (10500 analyses) is refused with a message.
ResultatLignes inserer_analyse(Document& doc, int ligneCourante);

enum class SensSuppression { VersLeBas, VersLeHaut };

/// "Supprimer vers le bas" / "haut": question Oui (delete the current sample), Non
/// (after a confirmation, delete it with every sample below / above it), Annuler.
/// With no analysis: message 293. The caller recalculates every analysis when
/// `fait` is true.
ResultatLignes effacer_analyse(Document& doc, int ligneCourante, SensSuppression sens);

/// Rebuilds the Schoeller (1..25) and Stiff (1..40) slot lists from their columns:
/// a cell holding a whole number in range puts its row in that slot (a later row
/// with the same number takes the slot over). Called after rows move.
void reconstruire_listes_selection(AnalysisTable& table);

}  // namespace ionaras
