/*
 * Paints a form: the palette's window colour over the whole damaged area first, then the
 * background picture unscaled from the top-left corner.
 */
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
    painter.fillRect(event->rect(), palette().window());  // wherever the picture ends
    painter.drawPixmap(0, 0, m_picture);
}

} // namespace runtime
