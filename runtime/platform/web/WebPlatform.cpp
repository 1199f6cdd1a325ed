#include "Platform.h"

#include "TitleBars.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QWidget>

// The page is the program's screen: the browser draws no windows, and Qt's
// web platform draws every window inside the page, with a title bar of its
// own for those that have one. The form's window is the page's content,
// with no title bar; the boxes open over it with theirs.

namespace runtime {

namespace {

// The forms' faces, built into the program (CMakeLists.txt), made known as
// the application starts, before any form asks for them.
void addFaces()
{
    QFontDatabase::addApplicationFont(QStringLiteral(":/faces/uming-tw.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/faces/liberation-sans.ttf"));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(addFaces)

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

// Shown, and gone when closed; modal all the same, as a box's modality is
// its own, whether or not anything waits for it.
void showModal(std::unique_ptr<QDialog> box)
{
    box->setAttribute(Qt::WA_DeleteOnClose);
    box.release()->show();
}

} // namespace runtime
