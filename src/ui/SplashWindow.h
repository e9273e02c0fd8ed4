// The start-up window: product name, version and contact, shown while the windows are
// created; a mouse move over it closes it.
#pragma once

#include <QWidget>

namespace ionaras::ui {

class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  explicit SplashWindow(QWidget* parent = nullptr);
  /// Closes after a short pause (200 ms) so that the main window is painted first.
  void finishSoon();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace ionaras::ui
