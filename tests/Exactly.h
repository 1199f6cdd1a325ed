#pragma once

#include <QString>

// A double as a text that tells every two doubles apart, -0 from 0 included.
// QCOMPARE takes two doubles as equal when they agree to about 12 digits;
// compared through this, they must be the very same number.
inline QString exactly(double value)
{
    return QString::number(value, 'g', 17);
}
