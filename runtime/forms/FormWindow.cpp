#include "FormWindow.h"

#include <QPaintEvent>
#include <QPainter>

namespace runtime {

FormWindow::FormWindow(const QPixmap &picture, QWidget *parent)
    : QWidget(parent), m_picture(picture)
{
}

void FormWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
    // Wherever the picture ends, if it is smaller than the window.
    for (const QRect &uncovered : event->region() - m_picture.rect())
        painter.fillRect(uncovered, palette().window());
}

} // namespace runtime
