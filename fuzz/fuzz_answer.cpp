// libFuzzer target for the answer path: arbitrary bytes, read as UTF-8 text,
// go to ParseNumber and to CheckAnswer on a round of 37 + 58.
//
// For every input: either the run time's not-a-number or overflow error, or
// a verdict; the verdict is Right exactly when the number read equals the
// sum; the round never changes. In the C locale, a text in the plain grammar
// (ASCII digits, one sign, a point, an exponent) reads as exactly the number
// std::strtod reads, and is refused, as out of range, only where strtod
// finds it beyond the double range. Anything else (another exception, a
// crash, a sanitizer report, a hang) is a finding.

#include "Numbers.h"
#include "QuizRound.h"
#include "RuntimeError.h"
#include "ScriptedRandom.h"

#include <QLocale>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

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
        QLocale(QLocale::German, QLocale::Germany), // decimal comma
        QLocale(QLocale::Swedish, QLocale::Sweden), // minus sign U+2212
        QLocale(QLocale::Arabic, QLocale::Egypt),   // signs with direction marks
    };
    return locales[selector % std::size(locales)];
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// [sign] (digits [. [digits]] | . digits) [(e|E) [sign] digits], nothing else.
bool isPlainNumber(const std::string &text)
{
    size_t at = 0;
    const auto sign = [&] {
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
    };
    const auto digits = [&] {
        const size_t from = at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        return at - from;
    };
    sign();
    size_t mantissa = digits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        sign();
        if (digits() == 0)
            return false;
    }
    return at == text.size();
}

// The C library's reading of a plain number; none where it is beyond the
// double range (strtod's ERANGE with an infinite or zero result: ERANGE with
// a subnormal result is a number all the same).
std::optional<double> strtodReading(const std::string &text)
{
    errno = 0;
    const double value = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE && (std::isinf(value) || value == 0))
        return std::nullopt;
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    static ScriptedRandom random({0.365, 0.575}); // 37 + 58
    static QuizRound round(random);
    static const bool started = (round.StartRound(), true);
    (void)started;

    QLocale::setDefault(localeFor(data[0]));
    const std::string bytes(reinterpret_cast<const char *>(data + 1), size - 1);
    const QString text = QString::fromStdString(bytes);

    using Kind = runtime::RuntimeError::Kind;
    const auto expectedKind = [](const runtime::RuntimeError &error, const char *what) {
        if (error.kind() != Kind::NotANumber && error.kind() != Kind::Overflow)
            finding(what);
        return error.kind();
    };

    std::optional<double> number;
    std::optional<Kind> refusal;
    try {
        number = runtime::ParseNumber(text);
    } catch (const runtime::RuntimeError &error) {
        refusal = expectedKind(error, "ParseNumber raised an error other than not-a-number or overflow");
    }

    std::optional<Verdict> verdict;
    try {
        verdict = round.CheckAnswer(text);
    } catch (const runtime::RuntimeError &error) {
        expectedKind(error, "CheckAnswer raised an error other than not-a-number or overflow");
    }

    if (QLocale() == QLocale::c() && isPlainNumber(bytes)) {
        const std::optional<double> expected = strtodReading(bytes);
        if (!expected && refusal != Kind::Overflow)
            finding("a plain number beyond the double range was not refused as out of range");
        if (expected && !number)
            finding("a plain number strtod reads was refused");
        // Bit for bit: -0 is not 0 here.
        if (number && std::memcmp(&*number, &*expected, sizeof(double)) != 0)
            finding("ParseNumber read a plain number other than strtod does");
    }

    if (number.has_value() != verdict.has_value())
        finding("CheckAnswer and ParseNumber disagree on whether the text is a number");
    if (verdict && (*verdict == Verdict::Right) != (*number == 95.0))
        finding("the verdict does not follow from the number read");
    if (round.FirstAddend() != 37 || round.SecondAddend() != 58)
        finding("checking an answer changed the round");
    return 0;
}
