#include "FormWindow.h"

#include "BoxColours.h"
#include "Picture.h"

#include <QPaintEvent>
#include <QPainter>

namespace runtime {

FormWindow::FormWindow(const QString &picture, const QString &finePicture, QWidget *parent)
    : QWidget(parent), m_picture(loadPicture(picture)), m_finePicturePath(finePicture)
{ }

const QPixmap &FormWindow::pictureFor(qreal devicePixelRatio)
{
    if (devicePixelRatio <= 1)
        return m_picture;
    if (!m_finePicture) {
        m_finePicture = m_finePicturePath.isEmpty() ? QPixmap() : loadPicture(m_finePicturePath);
        m_finePicture->setDevicePixelRatio(2);
    }
    return m_finePicture->isNull() ? m_picture : *m_finePicture;
}

bool FormWindow::event(QEvent *event)
{
    // A top-level window hears of a new application palette; one inside a
    // frame (TitleRow.h) hears that its own palette changed with it.
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange)
        refreshTextColours(this);
    return QWidget::event(event);
}

void FormWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QPixmap &picture = pictureFor(devicePixelRatioF());
    // Between ratios 1 and 2 the fine picture is drawn smaller than it is:
    // smoothly, rather than by dropping pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(0, 0, picture);
    // Wherever the picture ends, if it is smaller than the window.
    for (const QRect &uncovered : event->region() - QRect(QPoint(), picture.deviceIndependentSize().toSize()))
        painter.fillRect(uncovered, palette().window());
}

} // namespace runtime
