#include "Fonts.h"

#include "Platform.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <QtMath>

#include <array>
#include <cstdio>

namespace runtime {

namespace {

// Faces that stand in for a family the windows ask for by name, best first.
// AR PL UMing is a Ming (serif) face like 新細明體, and its TW cut has the
// Traditional glyph forms; Liberation Sans has Arial's metrics, so texts take
// the same room.
struct StandIns
{
    QStringView asked;
    std::array<QStringView, 2> faces;
};
constexpr StandIns Substitutes[] = {
    {u"新細明體", {u"PMingLiU", u"AR PL UMing TW"}},
    {u"Arial", {u"Liberation Sans", {}}},
};

// Drawn without hinting. The face carries no hinting instructions, so
// FreeType's autohinter would analyse its Chinese outlines at every start:
// that was the largest single cost of the window's first frame. Unhinted,
// its strokes are a touch softer at 12 pixels.
constexpr QStringView Unhinted = u"AR PL UMing TW";

// The installed face for a family, resolved against the font list once, up
// front: a family that is not installed would otherwise send fontconfig on a
// search each time a font asks for it.
QString installedFace(QStringView family)
{
    static const QStringList installed = QFontDatabase::families();
    if (installed.contains(family))
        return family.toString();
    for (const StandIns &substitute : Substitutes)
        if (substitute.asked == family)
            for (const QStringView face : substitute.faces)
                if (!face.isEmpty() && installed.contains(face))
                    return face.toString();
    return family.toString(); // nothing better: the toolkit's own fallback
}

} // namespace

QFont fontFrom(const FontDescription &description)
{
    QFont font(installedFace(description.family));
    font.setPixelSize(qRound(description.points * 96 / 72));
    if (font.family() == Unhinted)
        font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void reportMissingChineseFace()
{
    if (!QFontDatabase::families(QFontDatabase::TraditionalChinese).isEmpty())
        return;
    const QByteArray command = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLocal8Bit();
    std::fprintf(stderr,
                 "%s: no installed font covers Traditional Chinese, so the window's Chinese texts show as empty "
                 "boxes; %s\n",
                 command.constData(), howToGetChineseFace().constData());
}

} // namespace runtime
