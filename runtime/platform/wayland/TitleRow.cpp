#include "TitleRow.h"

#include "TitleBars.h"
#include "TitledFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWindow>

#include <optional>

namespace runtime {

namespace {

// The close box: a cross, on a shaded square while the pointer is over it.
class CloseBox : public QAbstractButton
{
public:
    explicit CloseBox(QWidget *parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("CloseBox"));
        // The tab key stays in the window's own controls.
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
        // The words Qt's own title bars use, in the desktop's language.
        const QString name = QCoreApplication::translate("QMdiSubWindow", "Close");
        setToolTip(name);
        setAccessibleName(name);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (underMouse())
            painter.fillRect(rect(), palette().mid().color());
        painter.setPen(QPen(palette().windowText().color(), 1.5));
        const QRectF cross = QRectF(rect()).adjusted(8, 8, -8, -8);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.topRight(), cross.bottomLeft());
    }
};

// Between two colours: 0 is `from`, 1 is `to`.
QColor between(const QColor &from, const QColor &to, qreal share)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * share,
                            from.greenF() + (to.greenF() - from.greenF()) * share,
                            from.blueF() + (to.blueF() - from.blueF()) * share);
}

// The row: the window's caption centred, elided where it would not fit, and
// a close box at the right. Like the desktop's own title bars: the caption
// in the desktop's title font (never the form's, which the application
// font is), the colours the desktop's, shaded toward the text colour while
// the window is active and flat while it is not, so that light and dark
// themes alike tell the two apart.
class TitleRow : public QWidget
{
public:
    explicit TitleRow(QWidget *window) : QWidget(window)
    {
        setObjectName(QStringLiteral("TitleRow"));
        setFont(titleFont());
        setFixedHeight(titleBarHeight());
        auto *close = new CloseBox(this);
        close->setFixedSize(height() - 4, height() - 4);
        connect(close, &QAbstractButton::clicked, window, &QWidget::close);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 2, 2, 2);
        layout->addStretch();
        layout->addWidget(close);
        window->installEventFilter(this);
        setGeometry(0, 0, window->width(), height());
    }

    // Room for the whole caption, clear of the close box on either side.
    QSize minimumSizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(window()->windowTitle()) + 2 * sideMargin(), height()};
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            setGeometry(0, 0, static_cast<QWidget *>(watched)->width(), height());
        else if (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::ActivationChange)
            update();
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        const QColor ground = palette().window().color(), text = palette().windowText().color();
        const bool active = isActiveWindow();
        QPainter painter(this);
        painter.fillRect(rect(), active ? between(ground, text, 0.08) : ground);
        // Half way between the two: clear on light and dark themes alike.
        painter.setPen(between(ground, text, 0.5));
        painter.drawLine(0, height() - 1, width(), height() - 1);
        painter.setPen(active ? text : between(text, ground, 0.45));
        // Centred in the row, clear of the close box on either side.
        const QRect room = rect().adjusted(sideMargin(), 0, -sideMargin(), 0);
        const QString caption = painter.fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, room.width());
        painter.drawText(room, Qt::AlignCenter, caption);
    }

    // The window follows a drag that starts on the row. Not a mere click:
    // the compositor takes the pointer over for the move, and Qt never
    // hears that the button went up again.
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_pressedAt = event->position().toPoint();
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!m_pressedAt || !(event->buttons() & Qt::LeftButton)
            || (event->position().toPoint() - *m_pressedAt).manhattanLength() < QApplication::startDragDistance())
            return;
        m_pressedAt.reset();
        if (window()->windowHandle())
            window()->windowHandle()->startSystemMove();
    }

    void mouseReleaseEvent(QMouseEvent *) override { m_pressedAt.reset(); }

    // Neither maximized nor restored: the window keeps its size.
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }

private:
    int sideMargin() const { return height() + 4; }

    std::optional<QPoint> m_pressedAt;
};

} // namespace

void leaveTitleBarsToTheProgram()
{
    if (!qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION"))
        qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
}

int addTitleRow(QWidget *window)
{
    window->setWindowFlag(Qt::FramelessWindowHint);
    auto *row = new TitleRow(window);
    QMargins margins = window->contentsMargins();
    margins.setTop(margins.top() + row->height());
    window->setContentsMargins(margins);
    return row->minimumSizeHint().width();
}

std::unique_ptr<QWidget> frameWithTitleRow(std::unique_ptr<QWidget> contents)
{
    auto frame = std::make_unique<TitledFrame>();
    auto *layout = new QVBoxLayout(frame.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    contents->setWindowFlags(Qt::Widget);
    layout->addWidget(contents.release());
    addTitleRow(frame.get());
    return frame;
}

} // namespace runtime
