// The about box: product, version, contact and download links, temporary folder.
// Created anew each time it opens.
#pragma once

#include <QDialog>

namespace ionaras::ui {

class AboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit AboutBox(QWidget* parent = nullptr);
};

}  // namespace ionaras::ui
