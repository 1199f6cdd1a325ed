/*
 * Shortens text longer than the limit and ends it with an ellipsis.
 */
#include "Abbreviate.h"

namespace runtime {

QString abbreviate(const QString &text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    qsizetype keep = limit - 1; // room for the ellipsis
    // Never split a pair: "a😀b" with limit 3 gives "a…".
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep) + u'…';
}

} // namespace runtime
