#include "ShapeControl.h"

#include <QPainter>

namespace runtime {

ShapeControl::ShapeControl(const QColor &fill, const QColor &border, QWidget *parent)
    : QWidget(parent), m_fill(fill), m_border(border)
{
}

void ShapeControl::paintEvent(QPaintEvent *)
{
    // The border is one pixel of the window wide, however many of the
    // screen's that is: on a screen of twice the density, two, with dots and
    // gaps twice as long, so the frame looks as at the usual density, only
    // finer. Such a pen is centred half a window pixel inside the edge.
    const int penWidth = std::max(1, qRound(devicePixelRatioF()));
    const qreal inset = penWidth > 1 ? 0.5 : 0;
    const QRectF outline = QRectF(rect()).adjusted(inset, inset, inset - 1, inset - 1);
    // The corners are rounded by a quarter of the shorter side.
    const qreal radius = std::min(width(), height()) / 4.0;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // First the whole shape in the fill colour, its outline included, so the
    // gaps between the dots show the fill; then the dots over it.
    QPen pen(m_fill, penWidth);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(m_fill);
    painter.drawRoundedRect(outline, radius, radius);

    pen.setColor(m_border);
    pen.setStyle(Qt::DotLine);
    // Square caps would lengthen each dot by the pen's width, which a
    // one-pixel pen hides and a wider one shows.
    if (penWidth > 1)
        pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(outline, radius, radius);
}

} // namespace runtime
