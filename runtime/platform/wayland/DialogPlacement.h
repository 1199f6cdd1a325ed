#pragma once

class QWidget;

namespace runtime {

// Marks `box`, a message box with a parent window, as a modal dialog in
// GNOME's extension of Wayland (gtk_shell1), where the compositor offers it:
// GNOME's compositor then places the box as it places its own modal dialogs,
// over the parent. Qt 6.4 tells it no more than the parent, and the box
// opened at the screen's top-left corner. To be called before the box is
// shown; the box is marked each time its window is on the desktop, and the
// desktop places it when its first picture comes, which is drawn only once
// the event loop runs again.
void markAsModalDialog(QWidget *box);

} // namespace runtime
