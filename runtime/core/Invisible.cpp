#include "Invisible.h"

#include <QList>

namespace runtime {

namespace {

// Blanks, tabs and line breaks show as the room they take, and stay.
bool isInvisible(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return (category == QChar::Other_Format || category == QChar::Other_Control) && !QChar::isSpace(c);
}

} // namespace

QString withInvisibleShown(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (isInvisible(c))
            shown += QStringLiteral("<U+%1>").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
        else
            shown += QStringView(QChar::fromUcs4(c));
    }
    return shown;
}

} // namespace runtime
