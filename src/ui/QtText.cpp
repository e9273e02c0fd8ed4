#include "ui/QtText.h"

#include "core/messages/MessageTable.h"

namespace ionaras::ui {

QString msg(int n) { return qs(message(n)); }

}  // namespace ionaras::ui
