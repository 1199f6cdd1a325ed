#pragma once

class QWidget;

namespace runtime {

// Has the desktop place `box`, a message box with a parent window, as it
// places its own modal dialogs: over the parent. To be called before the box
// is shown; it is told each time the box's window is on the desktop, and the
// desktop places the box when its first picture comes, which is drawn only
// once the event loop runs again. Only GNOME's compositor needs telling, and
// only on Wayland (where Qt 6.4 tells it no more than the parent, and the
// box opened at the screen's top-left corner); elsewhere it does nothing.
void placeAsModalDialog(QWidget *box);

} // namespace runtime
