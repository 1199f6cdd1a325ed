#include "Verdict.h"

QString messageText(Verdict verdict)
{
    // The tildes are the plain U+007E, not the full-width one.
    switch (verdict) {
    case Verdict::Right:
        return QStringLiteral(u"正確~恭喜~");
    case Verdict::Wrong:
        return QStringLiteral(u"錯~Sorry~");
    }
    return {};
}
