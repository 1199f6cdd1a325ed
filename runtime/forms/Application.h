#pragma once

#include <QApplication>

namespace runtime {

// The program's application object: the toolkit set up the way the forms
// expect it (their fonts, the title message boxes carry).
class Application : public QApplication
{
    Q_OBJECT

public:
    // title: what message boxes show in their title bar. Window captions are
    // the forms' own and get nothing appended.
    // desktopId: the desktop entry's name without ".desktop", by which the
    // desktop finds the program's icon and name.
    Application(int &argc, char **argv, QStringView title, QStringView desktopId = {});
};

} // namespace runtime
