#include "Platform.h"

#include "DialogPlacement.h"
#include "OnWayland.h"
#include "TeardownWatch.h"
#include "TitleBars.h"
#include "TitleRow.h"

#include <QDialog>
#include <QWidget>

// X11 or Wayland, decided here and nowhere else: on X11 the desktop does all
// of it, and on Wayland the program does what the compositor does not.

namespace runtime {

void beforeToolkitStarts()
{
    // Read by Qt's Wayland platform as it starts, whether or not it starts
    // on Wayland.
    leaveTitleBarsToTheProgram();
}

void afterEventLoop(int status)
{
    if (onWayland())
        endIfTeardownHangs(status);
}

// On Qt's Wayland platform: there Qt 6.4 draws a title bar of its own, with
// minimize and maximize buttons whatever a window's flags or fixed size say,
// and the compositor's answer to a maximize ends the program with a protocol
// error; the common compositors (Weston, GNOME's) draw none for a window
// without it. On X11 the desktop's title bar honours the window's flags.
bool drawsOwnTitleRows()
{
    return onWayland();
}

std::unique_ptr<QWidget> topLevelFor(std::unique_ptr<QWidget> contents)
{
    return drawsOwnTitleRows() ? frameWithTitleRow(std::move(contents)) : std::move(contents);
}

int prepareTitle(QWidget *box)
{
    return drawsOwnTitleRows() ? addTitleRow(box) : titleBarWidthFor(box->windowTitle());
}

// Only GNOME's compositor needs telling, and only on Wayland; on X11 every
// window manager places a box with a parent over it.
void placeAsModalDialog(QWidget *box)
{
    if (onWayland())
        markAsModalDialog(box);
}

void showModal(std::unique_ptr<QDialog> box)
{
    box->exec();
}

} // namespace runtime
