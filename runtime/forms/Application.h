#pragma once

#include "DisplayGuard.h"

#include <QApplication>

namespace runtime {

// The program's application object: the toolkit set up the way the forms
// expect it (their fonts, the title message boxes carry, the toolkit's own
// words in the desktop's language), and a plain word instead of an abort
// when there is no display to open.
//
// The toolkit's settings that it reads as it starts come first, then
// DisplayGuard, so that both are in place before QApplication opens the
// display. (No Q_OBJECT: moc wants the QObject base first, and
// nothing here needs a meta-object of its own.)
struct ToolkitStartSettings
{
    ToolkitStartSettings();
};

class Application : private ToolkitStartSettings, private DisplayGuard, public QApplication
{
public:
    // title: what message boxes show in their title bar. Window captions are
    // the forms' own and get nothing appended.
    // desktopId: the desktop entry's name without ".desktop", by which the
    // desktop finds the program's icon and name.
    Application(int &argc, char **argv, QStringView title, QStringView desktopId = {});

    // Runs the event loop and gives its status; the platform then sees to
    // what must follow it (afterEventLoop, Platform.h).
    int run();
};

} // namespace runtime
