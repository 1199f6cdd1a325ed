// Click response of the real window: real clicks through the window system's
// path, each timed from the click to the paint that shows its result (the new
// digits in Label1; the verdict box), first on a fresh window and again after
// 10,000 rounds.

#include "Application.h"
#include "ButtonPoints.h"
#include "Form1.h"
#include "Form1Description.h"
#include "Random.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// Notes when a watched widget has been painted, once the whole frame is done,
// and answers message boxes once they are on screen.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *label) : m_label(label) { qApp->installEventFilter(this); }

    bool labelPainted = false;
    qint64 boxPaintedNs = 0;
    QElapsedTimer clock;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        if (object == m_label) {
            QMetaObject::invokeMethod(this, [this] { labelPainted = true; }, Qt::QueuedConnection);
        } else if (auto *box = qobject_cast<QMessageBox *>(object); box && !m_answering) {
            m_answering = true;
            QMetaObject::invokeMethod(
                this,
                [this, box] {
                    boxPaintedNs = clock.nsecsElapsed();
                    box->button(QMessageBox::Ok)->click();
                    m_answering = false;
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget *m_label;
    bool m_answering = false;
};

double medianMs(std::vector<qint64> ns)
{
    std::sort(ns.begin(), ns.end());
    return double(ns[ns.size() / 2]) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    runtime::Application app(argc, argv, Form1Description.caption);
    runtime::ClockSeededRandom random;
    Form1 form(random);
    QWidget *window = form.widget();
    form.show();
    if (!QTest::qWaitForWindowExposed(window))
        return 1;
    QWindow *handle = window->windowHandle();
    auto *label1 = window->findChild<QLabel *>(QStringLiteral("Label1"));
    PaintWatch watch(label1);
    window->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("100"));

    // The time to the new digits; none when the draw repeated the old first
    // number, which leaves nothing to paint.
    const auto start = [&]() -> std::optional<qint64> {
        const QString before = label1->text();
        watch.labelPainted = false;
        watch.clock.start();
        QTest::mouseClick(handle, Qt::LeftButton, {}, StartButton);
        if (label1->text() == before)
            return std::nullopt;
        while (!watch.labelPainted)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return watch.clock.nsecsElapsed();
    };
    const auto check = [&] {
        watch.clock.start();
        QTest::mouseClick(handle, Qt::LeftButton, {}, CheckButton); // returns once the box is answered
        return watch.boxPaintedNs;
    };
    const auto measure = [&](const char *when) {
        std::vector<qint64> starts, checks;
        while (starts.size() < 200) {
            if (const auto time = start())
                starts.push_back(*time);
            checks.push_back(check());
        }
        std::printf("  %s: 開始玩 to new digits %.2f ms, 輸入答案 to the box %.2f ms (medians of 200 or more)\n", when,
                    medianMs(starts), medianMs(checks));
    };

    for (int i = 0; i < 50; ++i) { // warm-up
        start();
        check();
    }
    measure("fresh window      ");
    for (int i = 0; i < 10000; ++i) {
        start();
        check();
    }
    measure("after 10,000 rounds");
    return 0;
}
