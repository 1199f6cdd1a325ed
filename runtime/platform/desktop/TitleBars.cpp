/*
 * Derives title bar height and caption width from the desktop's bold title font.
 */
#include "TitleBars.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include <algorithm>

namespace runtime {

QFont titleFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    return font;
}

int titleBarHeight()
{
    return std::max(28, QFontMetrics(titleFont()).height() + 12);
}

int titleBarWidthFor(const QString &caption)
{
    // Each side keeps room for two button squares plus 8, so at height 28 the caption gets
    // 2*(56+8)=128 more pixels.
    return QFontMetrics(titleFont()).horizontalAdvance(caption) + 2 * (2 * titleBarHeight() + 8);
}

} // namespace runtime
