#pragma once

#include <QRect>

#include <functional>

class QWidget;

namespace runtime {

// Keeps `window`, a top-level window, centred over the rectangle `over`
// gives, from when it is shown and whenever it or the page changes size: the
// page is the one screen on the web, and nothing else places windows there.
void keepCentred(QWidget *window, std::function<QRect()> over);

} // namespace runtime
