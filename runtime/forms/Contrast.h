#pragma once

class QColor;

namespace runtime {

// The contrast ratio of two colours as WCAG 2 defines it, from 1 (the same
// lightness) to 21 (black on white): (L1 + 0.05) / (L2 + 0.05) of their
// relative luminances, the lighter one above.
double contrastRatio(const QColor &a, const QColor &b);

} // namespace runtime
