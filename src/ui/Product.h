// Name, version and contact of the product.
#pragma once

#include <QString>

namespace ionaras::ui {

inline const QString kNomProduit = QStringLiteral("Ionaras");
inline const QString kVersion = QStringLiteral(IONARAS_VERSION);
/// The application title (task bar, process lists).
inline const QString kTitreApplication = QStringLiteral("Quenvale");
inline const QString kSousTitre = QStringLiteral("Hydrochimie : analyses d'eaux et diagrammes");
inline const QString kContact = QStringLiteral("contact@ionaras.org");
inline const QString kSiteWeb = QStringLiteral("https://ionaras.org");

/// The caption of the main window: the letters of the product name spaced by two
/// blanks, framed as "   I  o  n  a  r  a  s     ( v 8.44 )    ".
QString legende_produit();

}  // namespace ionaras::ui
