// Context help follows the mouse: every widget of a window reports its mouse moves
// to the window's event filter.
#pragma once

class QObject;
class QWidget;

namespace ionaras::ui {

/// Turns mouse tracking on for `root` and every widget below it, with `filter` as
/// their event filter (widgets added later must be given it too).
void suivre_souris(QWidget* root, QObject* filter);

}  // namespace ionaras::ui
