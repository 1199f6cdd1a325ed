#pragma once

#include <QPixmap>
#include <QWidget>

namespace runtime {

// A form's top-level widget: its background picture, drawn unscaled from the
// top-left corner and clipped at the edges.
class FormWindow : public QWidget
{
    Q_OBJECT

public:
    explicit FormWindow(const QPixmap &picture, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};

} // namespace runtime
