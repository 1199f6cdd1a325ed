#include "Platform.h"

#include "TitleBars.h"

#include <QWidget>

// The page is the program's screen: the browser draws no windows, and Qt's
// web platform draws every window inside the page, with a title bar of its
// own for those that have one. The form's window is the page's content,
// with no title bar; the boxes open over it with theirs.

namespace runtime {

void beforeToolkitStarts()
{ }

// On the web the event loop never returns: the browser runs it.
void afterEventLoop(int)
{ }

bool drawsOwnTitleRows()
{
    return false;
}

std::unique_ptr<QWidget> topLevelFor(std::unique_ptr<QWidget> contents)
{
    contents->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    return contents;
}

int prepareTitle(QWidget *box)
{
    return titleBarWidthFor(box->windowTitle());
}

// Qt's web platform opens a box over the window it belongs to by itself.
void placeAsModalDialog(QWidget *)
{ }

} // namespace runtime
