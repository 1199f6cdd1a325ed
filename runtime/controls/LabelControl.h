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
    bool hasClickProcedure() const { return bool(m_clickProcedure); }

    // Runs the click procedure now, or from the event loop as soon as the
    // caller has returned (for callers that must not wait for it).
    void click();
    void clickLater();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_clickProcedure;
    bool m_pressed = false;
};

} // namespace runtime
