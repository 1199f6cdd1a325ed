// The floor the page's start is measured against (make bench-web): a bare
// window with one label, built with the same Qt and flags as the quiz and
// served with the same page.

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    // On the web the event loop outlives main, which unwinds at once: what
    // the loop needs lives on the heap.
    auto *app = new QApplication(argc, argv);
    auto *label = new QLabel(QStringLiteral("Tolvani"));
    label->resize(349, 250);
    label->show();
    return app->exec();
}
