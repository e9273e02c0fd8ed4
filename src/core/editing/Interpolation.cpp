/*
 * Hands the interpolation workbook model to a caller-supplied opener, or shows a message when
 * there is no opener or only text-file mode.
 */
#include "core/editing/Interpolation.h"

#include "core/messages/Dialogs.h"

namespace ionaras {

bool commande_interpolation(Tableur tableur, const std::function<void(std::string_view modele)>& ouvrirModele) {
  if (tableur == Tableur::Texte || !ouvrirModele) {
    afficher_message(897);
    return false;
  }
  ouvrirModele(kModeleInterpolation);
  return true;
}

}  // namespace ionaras
