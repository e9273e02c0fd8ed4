// Vertical gradient of the main window and the message dialog: 256 horizontal bands,
// band i from y = i*H/256 to (i+1)*H/256, coloured top + (bottom - top)*i/255 per
// channel (integer multiply-then-divide), so that band 255 has exactly the bottom colour.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace ionaras::ui {

/// The colour of band i (0..255).
QColor couleur_bande(QColor top, QColor bottom, int i);

/// Paints the gradient over `rect` (its height is H, its width the full width).
void peindre_degrade(QPainter& painter, const QRect& rect, QColor top, QColor bottom);

// The look of the program: fixed colours, not left to a theme.
namespace couleurs {
inline const QColor kDegradeHaut(133, 242, 248);
inline const QColor kDegradeBas(21, 95, 185);
inline const QColor kTableau(184, 252, 240);
inline const QColor kBoutonFichier(253, 213, 208);
inline const QColor kBoutonOutil(243, 227, 195);
inline const QColor kLegendeEdition(21, 95, 185);
inline const QColor kPanneauJaune(245, 197, 27);
inline const QColor kPanneauPrn(200, 213, 255);
inline const QColor kPanneauPhreeqc(128, 237, 116);
inline const QColor kPanneauPressePapier(198, 198, 255);
inline const QColor kPanneauObservatoire(140, 240, 255);
inline const QColor kBoutonObservatoire(146, 233, 248);
inline const QColor kAideFlottante(240, 255, 255);
inline const QColor kTravail(0, 255, 255);
inline const QColor kDialogueHaut(0, 0, 140);
inline const QColor kDialogueBas(28, 205, 208);
inline const QColor kBoutonDialogue(28, 28, 115);
inline const QColor kSplash(213, 189, 117);
}  // namespace couleurs

}  // namespace ionaras::ui
