// Renders the quiz window, mid-game, into a PNG for the README:
//
//   QT_QPA_PLATFORM=offscreen shoot_window OUTPUT.png
//
// The round is scripted (37 + 58, with 95 typed in) so that the picture only
// changes when the window does.

#include "Application.h"
#include "Form1.h"
#include "Form1Description.h"
#include "ScriptedRandom.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>

#include <cstdio>

int main(int argc, char *argv[])
{
    runtime::Application app(argc, argv, Form1Description.caption);
    if (argc != 2) {
        std::fprintf(stderr, "usage: shoot_window OUTPUT.png\n");
        return 2;
    }
    // A platform theme (qt6ct, for one) sets the desktop's font once the
    // application runs: the picture shows what the window makes of it.
    QCoreApplication::processEvents();
    ScriptedRandom random({0.365, 0.575}); // 37 + 58
    Form1 form(random);
    form.Label5_Click();
    QWidget *window = form.widget();
    window->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("95"));
    form.show();
    if (!window->grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "shoot_window: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
