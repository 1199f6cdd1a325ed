#pragma once

#include <QString>

namespace runtime {

// The text cut to at most `limit` characters, with "…" where it was cut, and
// never through the middle of a surrogate pair. Error reports use it so that a
// pasted page of text still gives a readable line.
QString abbreviate(const QString &text, qsizetype limit);

} // namespace runtime
