#pragma once

#include <QString>

namespace runtime {

// The text with every character that draws as nothing written as its code
// point, "<U+200E>": format marks and control characters other than blanks.
// A report that quotes a refused answer uses it, so that "\u200E141", a
// left-to-right mark before the digits, does not read as 141.
QString withInvisibleShown(const QString &text);

} // namespace runtime
