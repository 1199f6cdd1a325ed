#pragma once

class QDialog;

namespace runtime {

// Keeps the keyboard in `box`, a modal box, while it is open, and hands it
// back to the window behind once it closes, as a desktop does. On the page
// nothing else does: a click or a tap on the window behind would leave
// Enter and Escape with no window, and a closed box would leave the answer
// field's keys with none.
void keepKeyboardInBox(QDialog *box);

} // namespace runtime
