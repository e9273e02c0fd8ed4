// The core's ask/notify interface, answered by the windows of the program.
#pragma once

#include <functional>

#include "core/messages/Dialogs.h"

class QWidget;

namespace ionaras::ui {

class MessageDialog;

class QtDialogs : public Dialogs {
 public:
  QtDialogs(QWidget* parent, MessageDialog* messageDialog);

  char ask(const Question& question) override;
  void inform(std::string_view text) override;
  bool confirm(std::string_view text) override;
  void processEvents() override;
  void progress(std::string_view text) override;

  /// Where progress texts go (the working panel of the main window).
  std::function<void(const std::string&)> onProgress;

 private:
  QWidget* parent_;
  MessageDialog* dialog_;
};

}  // namespace ionaras::ui
