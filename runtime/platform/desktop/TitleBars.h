#pragma once

#include <QFont>
#include <QString>

namespace runtime {

// The title bars of desktops, which every desktop platform's windows have,
// drawn by the desktop or, where it draws none, by the program (wayland/).

// The desktop's title font, bold as title bars set it.
QFont titleFont();

// As high as the desktops' own title bars, for the title font's height.
int titleBarHeight();

// The width a desktop's own title bar needs to show `caption` whole: the
// caption in the desktop's title font, and on either side room for two
// buttons (KDE's, for one, has the program's icon at the left, a minimize
// and a close box at the right, and centres the caption between them).
int titleBarWidthFor(const QString &caption);

} // namespace runtime
