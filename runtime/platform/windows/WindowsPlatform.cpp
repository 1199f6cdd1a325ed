#include "Platform.h"

#include "TitleBars.h"

#include <QWidget>

// Windows draws every window's title bar and places a box over the window
// it belongs to by itself.

namespace runtime {

void beforeToolkitStarts()
{ }

void afterEventLoop(int)
{ }

bool drawsOwnTitleRows()
{
    return false;
}

std::unique_ptr<QWidget> topLevelFor(std::unique_ptr<QWidget> contents)
{
    return contents;
}

int prepareTitle(QWidget *box)
{
    return titleBarWidthFor(box->windowTitle());
}

void placeAsModalDialog(QWidget *)
{ }

} // namespace runtime
