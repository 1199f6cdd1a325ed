/*
 * Attaches a helper owned by the box that pulls the focus back into the box whenever another
 * window takes it while the box shows, and activates the window behind once the box hides.
 */
#include "BoxKeyboard.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace runtime {

namespace {

class BoxKeyboard : public QObject
{
public:
    explicit BoxKeyboard(QDialog *box) : QObject(box), m_box(box)
    {
        if (QWidget *parent = box->parentWidget())
            m_behind = parent->window();
        box->installEventFilter(this);
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *focused) {
            if (m_box->isVisible() && focused != m_box->windowHandle())
                // Once the activation that took it away is over.
                QTimer::singleShot(0, m_box, [box = m_box] {
                    // Checked again, since the box may have closed before this deferred call runs.
                    if (box->isVisible())
                        box->activateWindow();
                });
        });
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && m_behind)
            m_behind->activateWindow();
        return false;
    }

private:
    QDialog *m_box;
    // Null for a box without a parent, or once that window is destroyed; either way hiding
    // activates nothing.
    QPointer<QWidget> m_behind;
};

} // namespace

void keepKeyboardInBox(QDialog *box)
{
    new BoxKeyboard(box);
}

} // namespace runtime
