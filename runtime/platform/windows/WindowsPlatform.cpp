#include "Platform.h"

#include "TitleBars.h"

#include <QDialog>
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

void showModal(std::unique_ptr<QDialog> box)
{
    box->exec();
}

} // namespace runtime
