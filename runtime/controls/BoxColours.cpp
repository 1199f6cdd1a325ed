#include "BoxColours.h"

#include <QApplication>
#include <QColor>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

// An sRGB channel, 0 to 1, made linear.
double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor &color)
{
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

// The box and text roles of a control: a text field's differ from a label's.
std::pair<QPalette::ColorRole, QPalette::ColorRole> roles(const QWidget *control)
{
    if (qobject_cast<const QLineEdit *>(control))
        return {QPalette::Base, QPalette::Text};
    return {QPalette::Window, QPalette::WindowText};
}

} // namespace

void setBoxColour(QWidget *control, const QColor &box)
{
    const auto [back, text] = roles(control);
    // Only the roles set here are the control's own; the rest it takes from
    // the system, now and after any change of theme.
    QPalette own;
    own.setColor(back, box);
    // Text that is black already stays black either way, and light themes'
    // is: they are spared the weighing, whose first use of the C library's
    // pow() maps in a fifth of a MiB at start-up.
    const QColor systemText = QApplication::palette(control).color(text);
    if (systemText != Qt::black && contrastRatio(systemText, box) < 4.5)
        own.setColor(text, Qt::black);
    control->setPalette(own);
}

void refreshTextColours(QWidget *form)
{
    // The controls with a box colour of their own are the ones to weigh.
    for (QWidget *control : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QPalette::ColorRole back = roles(control).first;
        if (control->palette().isBrushSet(QPalette::Active, back))
            setBoxColour(control, control->palette().color(back));
    }
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace runtime
