#include "ui/GradientPainter.h"

#include <QPainter>

namespace ionaras::ui {

QColor couleur_bande(QColor top, QColor bottom, int i) {
  auto channel = [i](int t, int b) { return t + (b - t) * i / 255; };
  return QColor(channel(top.red(), bottom.red()), channel(top.green(), bottom.green()),
                channel(top.blue(), bottom.blue()));
}

void peindre_degrade(QPainter& painter, const QRect& rect, QColor top, QColor bottom) {
  const int h = rect.height();
  for (int i = 0; i < 256; ++i) {
    const int y0 = i * h / 256, y1 = (i + 1) * h / 256;
    if (y1 <= y0) continue;
    painter.fillRect(QRect(rect.left(), rect.top() + y0, rect.width(), y1 - y0), couleur_bande(top, bottom, i));
  }
}

}  // namespace ionaras::ui
