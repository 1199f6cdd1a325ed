#pragma once

class QString;
class QWidget;

namespace runtime {

// Makes labels that have a click procedure known to assistive technology
// (screen readers, through AT-SPI on Linux) as push buttons named by their
// text, with a Press action that runs the procedure as a click does. To
// everything else they stay labels: no focus, no change of look. Forms are
// announced as windows (or, in a frame with the program's own title row,
// the frame is), text fields as one run of text (AccessibleField.h), and
// the labels' announcer as a notification (LabelAnnouncer.h).
void installAccessibleControls();

// Describes a message box to screen readers by its text, where the screen
// reader that comes with the toolkit needs that to read the text at all.
void describeBox(QWidget *box, const QString &text);

} // namespace runtime
