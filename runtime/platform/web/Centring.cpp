#include "Centring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace runtime {

namespace {

class Centring : public QObject
{
public:
    Centring(QWidget *window, std::function<QRect()> over) : QObject(window), m_window(window), m_over(std::move(over))
    {
        window->installEventFilter(this);
        // The page's size is the screen's.
        connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &Centring::centre);
        if (QScreen *screen = QGuiApplication::primaryScreen())
            connect(screen, &QScreen::geometryChanged, this, &Centring::centre);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // A box sizes itself as it is shown, after its show event.
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize)
            centre();
        return false;
    }

private:
    void centre()
    {
        QRect frame = m_window->frameGeometry();
        frame.moveCenter(m_over().center());
        // A top-level window's position is its frame's; its title bar, if it
        // has one, stays on the page.
        m_window->move(std::max(frame.left(), 0), std::max(frame.top(), 0));
    }

    QWidget *m_window;
    std::function<QRect()> m_over;
};

} // namespace

void keepCentred(QWidget *window, std::function<QRect()> over)
{
    new Centring(window, std::move(over));
}

} // namespace runtime
