#include "Fonts.h"

#include <QFont>
#include <QStringList>
#include <QtMath>

using namespace Qt::StringLiterals;

namespace runtime {

QFont FontFrom(const FontDescription &description)
{
    QFont font(description.family.toString());
    font.setPixelSize(qRound(description.points * 96 / 72));
    return font;
}

void InstallFontSubstitutes()
{
    // The first installed face of each list is used. AR PL UMing is a Ming
    // (serif) face like 新細明體, and its TW cut has the Traditional glyph
    // forms; Liberation Sans has Arial's metrics, so texts take the same room.
    // Naming them here also spares fontconfig a fallback search per font.
    QFont::insertSubstitutions(u"新細明體"_s, {u"PMingLiU"_s, u"AR PL UMing TW"_s});
    QFont::insertSubstitutions(u"Arial"_s, {u"Liberation Sans"_s});
}

} // namespace runtime
