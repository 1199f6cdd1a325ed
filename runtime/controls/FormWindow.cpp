#include "FormWindow.h"

#include "BoxColours.h"
#include "Picture.h"

#include <QPaintEvent>
#include <QPainter>

namespace runtime {

FormWindow::FormWindow(const QString &picture, QByteArrayView finePicture, QWidget *parent)
    : QWidget(parent), m_picturePath(picture), m_finePictureBytes(finePicture)
{
    // Read now the one the screen the window opens on needs; reading it
    // while painting the first frame, with everything else the frame holds,
    // would raise the program's peak memory.
    pictureFor(devicePixelRatioF());
}

const QImage &FormWindow::pictureFor(qreal devicePixelRatio)
{
    // Each picture is read only where it is drawn: a screen of twice the
    // density never needs the usual one.
    if (devicePixelRatio > 1 && !m_finePictureBytes.isEmpty()) {
        if (!m_finePicture) {
            m_finePicture = bitmapImage(m_finePictureBytes);
            m_finePicture->setDevicePixelRatio(2);
        }
        if (!m_finePicture->isNull())
            return *m_finePicture;
    }
    if (!m_picture)
        m_picture = loadImage(m_picturePath);
    return *m_picture;
}

bool FormWindow::event(QEvent *event)
{
    // The window's palette follows the application's, whether the window is
    // a top-level one or inside a frame (TitledFrame.h).
    if (event->type() == QEvent::PaletteChange)
        refreshTextColours(this);
    return QWidget::event(event);
}

void FormWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QImage &picture = pictureFor(devicePixelRatioF());
    // Between ratios 1 and 2 the fine picture is drawn smaller than it is:
    // smoothly, rather than by dropping pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(0, 0, picture);
    // Wherever the picture ends, if it is smaller than the window.
    for (const QRect &uncovered : event->region() - QRect(QPoint(), picture.deviceIndependentSize().toSize()))
        painter.fillRect(uncovered, palette().window());
}

} // namespace runtime
