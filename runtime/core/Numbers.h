#pragma once

#include <QString>
#include <QtGlobal>

namespace runtime {

// Whole-number conversion: the value, rounded to the nearest whole number
// (halves to even), in the integer type; RuntimeError::Kind::Overflow outside it.
qint16 toInt16(double value);
qint32 toInt32(double value);

// The decimal text of a whole number: digits alone, '-' before a negative one.
QString IntegerText(qint32 value);

// Reads a number the way the user's locale (QLocale()) writes it. Throws
// RuntimeError::Kind::NotANumber for anything else, the empty text included,
// and RuntimeError::Kind::Overflow for a number beyond the double range.
double ParseNumber(const QString &text);

} // namespace runtime
