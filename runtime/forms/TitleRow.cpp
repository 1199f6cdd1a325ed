#include "TitleRow.h"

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

// The row: the window's caption centred, elided where it would not fit, and
// a close box at the right, in the desktop's colours.
class TitleRow : public QWidget
{
public:
    explicit TitleRow(QWidget *window) : QWidget(window)
    {
        setObjectName(QStringLiteral("TitleRow"));
        setFixedHeight(std::max(28, fontMetrics().height() + 12));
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
        return {QFontMetrics(captionFont()).horizontalAdvance(window()->windowTitle()) + 2 * sideMargin(), height()};
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            setGeometry(0, 0, static_cast<QWidget *>(watched)->width(), height());
        else if (event->type() == QEvent::WindowTitleChange)
            update();
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window().color().darker(108));
        painter.setPen(palette().mid().color());
        painter.drawLine(0, height() - 1, width(), height() - 1);
        painter.setFont(captionFont());
        painter.setPen(palette().windowText().color());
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
    QFont captionFont() const
    {
        QFont bold = font();
        bold.setBold(true);
        return bold;
    }
    int sideMargin() const { return height() + 4; }

    std::optional<QPoint> m_pressedAt;
};

} // namespace

bool drawsOwnTitleRows()
{
    return QApplication::platformName().startsWith(QLatin1String("wayland"));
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

std::unique_ptr<QWidget> topLevelFor(std::unique_ptr<QWidget> contents)
{
    if (!drawsOwnTitleRows())
        return contents;
    auto frame = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(frame.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    contents->setWindowFlags(Qt::Widget);
    layout->addWidget(contents.release());
    addTitleRow(frame.get());
    return frame;
}

} // namespace runtime
