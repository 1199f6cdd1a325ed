#pragma once

#include <QSize>

namespace runtime {

// Draws every window at the largest scale at which a window of `size` fits
// the page with a margin around it, from 1 to 3: a tablet's or a phone's
// screen is filled, where at 1 the form would be a small stamp. Qt takes a
// scale for the windows it has yet to make, so the scale is chosen once,
// from the page's size as the program starts, before the first window is
// shown; it is kept as the page turns or zooms. To be called once.
void scaleToFitPage(QSize size);

} // namespace runtime
