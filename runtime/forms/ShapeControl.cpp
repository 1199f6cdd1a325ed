#include "ShapeControl.h"

#include <QPainter>

namespace runtime {

ShapeControl::ShapeControl(const QColor &fill, const QColor &border, QWidget *parent)
    : QWidget(parent), m_fill(fill), m_border(border)
{
}

void ShapeControl::paintEvent(QPaintEvent *)
{
    // The corners are rounded by a quarter of the shorter side.
    const QRectF outline = QRectF(rect()).adjusted(0, 0, -1, -1);
    const qreal radius = std::min(width(), height()) / 4.0;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // First the whole shape in the fill colour, its outline included, so the
    // gaps between the dots show the fill; then the dots over it.
    QPen pen(m_fill, 1);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(m_fill);
    painter.drawRoundedRect(outline, radius, radius);

    pen.setColor(m_border);
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(outline, radius, radius);
}

} // namespace runtime
