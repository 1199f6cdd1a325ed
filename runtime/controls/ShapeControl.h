#pragma once

#include <QColor>
#include <QWidget>

namespace runtime {

// A filled rounded rectangle with a dotted one-pixel border, drawn crisp
// (no antialiasing); outside its corners, whatever lies beneath shows.
class ShapeControl : public QWidget
{
    Q_OBJECT

public:
    ShapeControl(const QColor &fill, const QColor &border, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
    QColor m_border;
};

} // namespace runtime
