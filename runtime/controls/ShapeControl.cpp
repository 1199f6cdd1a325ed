#include "ShapeControl.h"

#include <QPainter>

namespace runtime {

ShapeControl::ShapeControl(const QColor &fill, const QColor &border, QWidget *parent)
    : QWidget(parent), m_fill(fill), m_border(border)
{ }

void ShapeControl::paintEvent(QPaintEvent *)
{
    // Drawn in the screen's own pixels, on whole ones: at a scale such as
    // 125 % a window pixel is 1.25 of them, and a side drawn in window pixels
    // would step from one column of the screen to the next.
    const qreal ratio = devicePixelRatioF();
    const QSize screenSize = (QSizeF(size()) * ratio).toSize();
    // The border is one pixel of the window wide, however many of the
    // screen's that is: on a screen of twice the density, two, with dots and
    // gaps twice as long, so the frame looks as at the usual density, only
    // finer. The pen is centred on the pixels it covers, half its width
    // inside the edge: on a line between two pixels, the rounded corners
    // would put their ends in one column and the side in the next. At the
    // usual density the frames keep the dots they have always had, traced
    // on the pixels' corners.
    const int penWidth = std::max(1, qRound(ratio));
    const bool usualDensity = ratio == 1;
    const qreal inset = usualDensity ? 0 : penWidth / 2.0;
    const qreal outset = usualDensity ? 1 : penWidth / 2.0;
    const QRectF outline = QRectF(QPointF(), screenSize).adjusted(inset, inset, -outset, -outset);
    // The corners are rounded by a quarter of the shorter side.
    const qreal radius = std::min(width(), height()) / 4.0 * ratio;

    QPainter painter(this);
    painter.scale(1 / ratio, 1 / ratio);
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
