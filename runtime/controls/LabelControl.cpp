#include "LabelControl.h"

#include <QMouseEvent>

namespace runtime {

LabelControl::LabelControl(QWidget *parent) : QLabel(parent)
{ }

void LabelControl::setClickProcedure(std::function<void()> procedure)
{
    m_clickProcedure = std::move(procedure);
}

void LabelControl::click()
{
    if (m_clickProcedure)
        m_clickProcedure();
}

void LabelControl::clickLater()
{
    QMetaObject::invokeMethod(this, &LabelControl::click, Qt::QueuedConnection);
}

void LabelControl::mousePressEvent(QMouseEvent *event)
{
    if (!m_clickProcedure || event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    m_pressed = true;
}

void LabelControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_clickProcedure || event->button() != Qt::LeftButton || !m_pressed) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    if (rect().contains(event->position().toPoint()))
        click();
}

void LabelControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt would treat the second press of a double click as one more press,
    // making a double click two clicks. It is one click and then a double
    // click, and no label does anything on a double click.
    if (!m_clickProcedure)
        QLabel::mouseDoubleClickEvent(event);
}

} // namespace runtime
