#include "ui/MouseTracking.h"

#include <QWidget>

namespace ionaras::ui {

void suivre_souris(QWidget* root, QObject* filter) {
  root->setMouseTracking(true);
  root->installEventFilter(filter);
  for (QWidget* w : root->findChildren<QWidget*>()) {
    w->setMouseTracking(true);
    w->installEventFilter(filter);
  }
}

}  // namespace ionaras::ui
