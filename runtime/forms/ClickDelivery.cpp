#include "ClickDelivery.h"

#include "Abbreviate.h"
#include "Invisible.h"
#include "Messages.h"
#include "RuntimeError.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

QString describe(const RuntimeError &error)
{
    // A whole pasted page would make the box wider than the screen; a mark
    // that draws as nothing would make the quote look like a valid number.
    const QString subject = abbreviate(withInvisibleShown(error.subject()), 40);
    switch (error.kind()) {
    case RuntimeError::Kind::NotANumber: {
        // A number written the way this desktop writes one, so that a
        // player used to another decimal separator sees which one it takes.
        const QString example = QLocale().toString(12.5);
        if (subject.trimmed().isEmpty())
            return u"請輸入數字（例如 %1）。"_s.arg(example);
        return u"請輸入數字（例如 %1）：「%2」不是數字。"_s.arg(example, subject);
    }
    case RuntimeError::Kind::Overflow:
        return u"數值超出範圍：「%1」"_s.arg(subject);
    }
    return QString::fromStdString(error.what());
}

} // namespace

void deliverClick(const std::function<void()> &procedure)
{
    // Nothing may unwind into the toolkit's event dispatch: report and go on.
    try {
        procedure();
    } catch (const RuntimeError &error) {
        showWarning(describe(error));
    } catch (const std::exception &error) {
        showWarning(u"程式發生錯誤：%1"_s.arg(abbreviate(QString::fromLocal8Bit(error.what()), 200)));
    } catch (...) {
        showWarning(u"程式發生未知的錯誤。"_s);
    }
}

} // namespace runtime
