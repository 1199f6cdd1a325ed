// The floor: what Qt itself costs to put a window with one label on screen,
// built the same way as the program and ended the same way.

#include "FirstFrame.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(349, 250);
    QLabel label(QStringLiteral("Tolvani"), &window);
    FirstFrame firstFrame(&window);
    window.show();
    return app.exec();
}
