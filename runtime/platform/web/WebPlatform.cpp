#include "Platform.h"

#include "BoxKeyboard.h"
#include "Centring.h"
#include "PageScale.h"
#include "ScreenReaderMirror.h"
#include "TitleBars.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// The page is the program's screen: the browser draws no windows, and Qt's
// web platform draws every window inside the page, with a title bar of its
// own for those that have one. The form's window is the page's content,
// centred in it with no title bar; the boxes open over it with theirs.

namespace runtime {

namespace {

// The forms' faces, which a browser does not lend a page: the page puts them
// in this folder of the program's file system before the program starts
// (ports/web/start.js), and they are made known as the application starts,
// before any form asks for them.
void addFaces()
{
    const QDir faces(QStringLiteral("/faces"));
    for (const QString &face : faces.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name))
        QFontDatabase::addApplicationFont(faces.filePath(face));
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
    scaleToFitPage(contents->size());
    mirrorForScreenReaders();
    keepCentred(contents.get(), [] {
        const QScreen *page = QGuiApplication::primaryScreen();
        return page ? page->geometry() : QRect();
    });
    return contents;
}

int prepareTitle(QWidget *box)
{
    return titleBarWidthFor(box->windowTitle());
}

// Over the window it belongs to, as a desktop places a modal dialog.
void placeAsModalDialog(QWidget *box)
{
    if (QWidget *parent = box->parentWidget())
        keepCentred(box, [window = parent->window()] { return window->frameGeometry(); });
}

// Shown, and gone when closed; modal all the same, as a box's modality is
// its own, whether or not anything waits for it.
void showModal(std::unique_ptr<QDialog> box)
{
    box->setAttribute(Qt::WA_DeleteOnClose);
    keepKeyboardInBox(box.get());
    box.release()->show();
}

} // namespace runtime
