// libFuzzer target for the answer path: arbitrary bytes, read as UTF-8 text,
// go to ParseNumber and to CheckAnswer on a round of 37 + 58.
//
// For every input: either the run time's not-a-number error or a verdict;
// the verdict is Right exactly when the number read equals the sum; the
// round never changes. Anything else (another exception, a crash, a
// sanitizer report, a hang) is a finding.

#include "Numbers.h"
#include "QuizRound.h"
#include "RuntimeError.h"
#include "ScriptedRandom.h"

#include <QLocale>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

[[noreturn]] void finding(const char *what)
{
    std::fprintf(stderr, "fuzz_answer: %s\n", what);
    std::abort();
}

// The first byte picks the locale the answer is read in.
const QLocale &localeFor(std::uint8_t selector)
{
    static const QLocale locales[] = {
        QLocale::c(),
        QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan),
        QLocale(QLocale::German, QLocale::Germany),     // decimal comma
        QLocale(QLocale::Swedish, QLocale::Sweden),     // minus sign U+2212
        QLocale(QLocale::Arabic, QLocale::Egypt),       // signs with direction marks
    };
    return locales[selector % std::size(locales)];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    static ScriptedRandom random({0.365, 0.575});  // 37 + 58
    static QuizRound round(random);
    static const bool started = (round.StartRound(), true);
    (void)started;

    QLocale::setDefault(localeFor(data[0]));
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    std::optional<double> number;
    try {
        number = runtime::ParseNumber(text);
    } catch (const runtime::RuntimeError &error) {
        if (error.kind() != runtime::RuntimeError::Kind::NotANumber)
            finding("ParseNumber raised an error other than not-a-number");
    }

    std::optional<Verdict> verdict;
    try {
        verdict = round.CheckAnswer(text);
    } catch (const runtime::RuntimeError &error) {
        if (error.kind() != runtime::RuntimeError::Kind::NotANumber)
            finding("CheckAnswer raised an error other than not-a-number");
    }

    if (number.has_value() != verdict.has_value())
        finding("CheckAnswer and ParseNumber disagree on whether the text is a number");
    if (verdict && (*verdict == Verdict::Right) != (*number == 95.0))
        finding("the verdict does not follow from the number read");
    if (round.FirstAddend() != 37 || round.SecondAddend() != 58)
        finding("checking an answer changed the round");
    return 0;
}
