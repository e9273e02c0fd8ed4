#include "ui/Product.h"

#include <QStringList>

namespace ionaras::ui {

QString legende_produit() {
  QStringList letters;
  for (QChar c : kNomProduit) letters << QString(c);
  return QStringLiteral("   ") + letters.join(QStringLiteral("  ")) + QStringLiteral("     ( v ") + kVersion +
         QStringLiteral(" )    ");
}

}  // namespace ionaras::ui
