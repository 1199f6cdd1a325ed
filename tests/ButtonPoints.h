#pragma once

#include "Form1Description.h"

#include <QPoint>
#include <QRect>

// A control's rectangle in window pixels, as the window's description places it.
inline QRect rectOf(QStringView control)
{
    for (const runtime::ControlDescription &description : Form1Description.controls)
        if (description.name == control)
            return runtime::pixelRect(description.rectangle);
    qFatal("Form1 has no control %s", qPrintable(control.toString()));
}

// Where a player clicks to press the two label-buttons: their middles.
inline const QPoint StartButton = rectOf(u"Label5").center(); // 開始玩
inline const QPoint CheckButton = rectOf(u"Label6").center(); // 輸入答案
