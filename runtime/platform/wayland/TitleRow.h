#pragma once

#include <QWidget>

#include <memory>

namespace runtime {

// Whether the program draws its windows' title rows itself: on Qt's Wayland
// platform. There Qt 6.4 draws a title bar of its own, with minimize and
// maximize buttons whatever a window's flags or fixed size say, and the
// compositor's answer to a maximize ends the program with a protocol error;
// the common compositors (Weston, GNOME's) draw none for a window without
// it. Elsewhere the desktop's title bar honours the window's flags.
bool drawsOwnTitleRows();

// To be called before the toolkit starts: tells Qt's Wayland platform that
// it draws no title bars, as every window has a title row of the program's
// own. Otherwise Qt 6.4, on the first window's show, starts the graphics
// driver (EGL, some 50 MiB) only to learn whether it could draw one, for
// windows that it draws in software. A player's own setting stays.
void leaveTitleBarsToTheProgram();

// Makes `window` frameless and gives it a title row: its caption, a close
// box, and a row to drag it by. A double click on it does nothing: the
// windows are of a fixed size. The row lies over the window's top, which
// the window's contents margins keep clear for it, so a layout (a message
// box's) lays the contents out below it. Gives the width the window needs
// for the whole caption; the window's contents set its width.
int addTitleRow(QWidget *window);

// The width a desktop's own title bar needs to show `caption` whole: the
// caption in the desktop's title font, and on either side room for two
// buttons (KDE's, for one, has the program's icon at the left, a minimize
// and a close box at the right, and centres the caption between them).
int titleBarWidthFor(const QString &caption);

// The frame topLevelFor() puts around a window's contents: to screen
// readers the window itself, which the contents are a pane of.
class TitledFrame : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
};

// The top-level window that shows `contents`, a window of its own until now:
// where the program draws its own title rows, a frameless window with a
// title row above `contents`; elsewhere `contents` itself.
std::unique_ptr<QWidget> topLevelFor(std::unique_ptr<QWidget> contents);

} // namespace runtime
