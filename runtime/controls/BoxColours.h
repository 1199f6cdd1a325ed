#pragma once

class QColor;
class QWidget;

namespace runtime {

// Gives a control with text (a label or a text field) its box colour, and
// text in the system's colour where that reads on the box: at least 4.5 to
// 1, the contrast WCAG AA asks of text. Where it does not (a dark desktop's
// near-white text on a light box) the text is black. Every other colour is
// the system's, and follows it.
void setBoxColour(QWidget *control, const QColor &box);

// Weighs the text colours of a form's controls again, against the system's
// colours as they are now: for a desktop whose theme changes while the form
// is open.
void refreshTextColours(QWidget *form);

// The contrast ratio of two colours as WCAG 2 defines it, from 1 (the same
// lightness) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);

} // namespace runtime
