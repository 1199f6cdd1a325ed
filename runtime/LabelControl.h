#pragma once

#include <QLabel>

#include <functional>

namespace runtime {

// A label that can run an event procedure when it is clicked. Without one it
// behaves as any label: the mouse passes through to what lies beneath.
class LabelControl : public QLabel
{
    Q_OBJECT

public:
    explicit LabelControl(QWidget *parent = nullptr);

    void setClickProcedure(std::function<void()> procedure);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_clickProcedure;
    bool m_pressed = false;
};

} // namespace runtime
