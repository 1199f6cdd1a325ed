// The floor for this window's content: a bare Qt window, the program's size,
// that loads the same two faces the program's texts resolve to and draws a
// Chinese and a Latin label in them, at the sizes the program uses. Whatever
// the program costs beyond this is its own: the picture, the frames, the
// form's set-up.

#include "FirstFrame.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(349, 250);
    // The faces the program's fonts resolve to on Debian (fonts-arphic-uming,
    // fonts-liberation2); the Ming face drawn unhinted, as the program does.
    QFont ming(QStringLiteral("AR PL UMing TW"));
    ming.setPixelSize(15);
    ming.setHintingPreference(QFont::PreferNoHinting);
    QFont latin(QStringLiteral("Liberation Sans"));
    latin.setPixelSize(15);
    QLabel chinese(QStringLiteral("歡迎~~"), &window);
    chinese.setFont(ming);
    chinese.setGeometry(16, 24, 81, 25);
    QLabel welcome(QStringLiteral("Welcome~~"), &window);
    welcome.setFont(latin);
    welcome.setGeometry(152, 24, 81, 25);
    FirstFrame firstFrame(&window);
    window.show();
    return app.exec();
}
