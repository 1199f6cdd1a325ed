#include "Numbers.h"

#include "RuntimeError.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace runtime {

namespace {

template <typename Int>
Int toWhole(double value)
{
    // nearbyint rounds halves to even under the default rounding mode, as the
    // classic whole-number conversion does; the comparisons are false for NaN.
    const double whole = std::nearbyint(value);
    if (!(whole >= std::numeric_limits<Int>::min() && whole <= std::numeric_limits<Int>::max()))
        throw RuntimeError(RuntimeError::Kind::Overflow, QString::number(value, 'g', 17));
    return static_cast<Int>(whole);
}

// Walks a text through the number grammar, writing the C form that
// std::from_chars reads.
//
//   number   = [sign] mantissa [exponent]
//   mantissa = digits [point [digits]] | point digits
//   exponent = ("e" | "E") [sign] digits
//
// The sign and the point are the locale's. The ASCII signs are always taken
// too, and so is the typographic minus U+2212, which some input methods and
// every typeset example write. Digits are 0-9 and, where the locale writes
// numbers with digits of its own (Arabic-Indic in Egypt, Devanagari for
// Marathi), those too: a player there types them. Digits of other scripts,
// group separators, "inf"/"nan" and hexadecimal are refused: a quiz answer
// is written plainly, and whatever is not is refused rather than guessed at.
// So is any character the eye cannot see, such as a zero-width space inside
// the digits, as an inner blank is; around the number such marks are
// dropped first (see withoutBlanksAround).
class Reader
{
public:
    Reader(QStringView text, const QLocale &locale) : m_text(text), m_locale(locale), m_zero(localeZero(locale)) { }

    bool read(std::string &out)
    {
        readSign(out);
        const int whole = readDigits(out);
        int fraction = 0;
        if (take(m_locale.decimalPoint())) {
            out += '.';
            fraction = readDigits(out);
        }
        if (whole + fraction == 0)
            return false;
        if (take(u"e") || take(u"E")) {
            out += 'e';
            readSign(out);
            if (readDigits(out) == 0)
                return false;
        }
        return m_pos == m_text.size();
    }

private:
    bool take(QStringView token)
    {
        if (token.isEmpty() || !m_text.mid(m_pos).startsWith(token))
            return false;
        m_pos += token.size();
        return true;
    }

    // The locale's zero, where its ten digits follow it in one block of the
    // BMP (all that CLDR has for the locales Qt knows); '0' otherwise.
    static char16_t localeZero(const QLocale &locale)
    {
        const QString zero = locale.zeroDigit();
        return zero.size() == 1 ? zero.at(0).unicode() : u'0';
    }

    void readSign(std::string &out)
    {
        if (take(u"-") || take(u"\u2212") || take(m_locale.negativeSign()))
            out += '-';
        else if (!take(u"+"))
            take(m_locale.positiveSign());
    }

    int readDigits(std::string &out)
    {
        int count = 0;
        for (; m_pos < m_text.size(); ++m_pos, ++count) {
            const char16_t c = m_text.at(m_pos).unicode();
            if (c >= u'0' && c <= u'9')
                out += char(c);
            else if (c >= m_zero && c <= m_zero + 9)
                out += char('0' + (c - m_zero));
            else
                break;
        }
        return count;
    }

    QStringView m_text;
    const QLocale &m_locale;
    char16_t m_zero;
    qsizetype m_pos = 0;
};

// A code point of `text`, from its UTF-16 units at `at` (forwards) or
// before `at` (backwards); a lone surrogate stands for itself.
char32_t codePointFrom(QStringView text, qsizetype at, qsizetype &units)
{
    units = 1;
    if (text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(text.at(at), text.at(at + 1));
    }
    return text.at(at).unicode();
}

char32_t codePointBefore(QStringView text, qsizetype at, qsizetype &units)
{
    units = 1;
    if (text.at(at - 1).isLowSurrogate() && at >= 2 && text.at(at - 2).isHighSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(text.at(at - 2), text.at(at - 1));
    }
    return text.at(at - 1).unicode();
}

// Blanks, and the invisible format marks (Unicode's category Cf) that a
// number copied from a right-to-left page, a spreadsheet or a chat brings
// along: U+200E LEFT-TO-RIGHT MARK, the bidirectional isolates, U+FEFF,
// U+200B. The player sees the number alone, so around it they count for
// nothing; between its characters they are still refused.
bool isBlankOrMark(char32_t c)
{
    return QChar::isSpace(c) || QChar::category(c) == QChar::Other_Format;
}

// Reads `cForm`, a number as Reader writes it, whole into `value`, as
// std::from_chars does: std::errc::result_out_of_range where it lies beyond
// a double, too large or so small that it would read as 0.
std::errc readDouble(const std::string &cForm, double &value)
{
#if defined(__cpp_lib_to_chars)
    const char *end = cForm.data() + cForm.size();
    const auto [stop, error] = std::from_chars(cForm.data(), end, value);
    return stop == end || error != std::errc() ? error : std::errc::invalid_argument;
#else
    // The C++ library of WebAssembly's toolchain (libc++ 14) reads no
    // double with from_chars: the C library's strtod, whose word on range
    // differs from one C library to another, so the value tells.
    char *stop = nullptr;
    value = std::strtod(cForm.c_str(), &stop);
    if (stop != cForm.c_str() + cForm.size())
        return std::errc::invalid_argument;
    const std::string_view digits = std::string_view(cForm).substr(0, cForm.find_first_of("eE"));
    if (std::isinf(value) || (value == 0 && digits.find_first_of("123456789") != std::string_view::npos))
        return std::errc::result_out_of_range;
    return std::errc();
#endif
}

QStringView withoutBlanksAround(QStringView text)
{
    qsizetype begin = 0, end = text.size(), units = 0;
    while (begin < end && isBlankOrMark(codePointFrom(text, begin, units)))
        begin += units;
    while (end > begin && isBlankOrMark(codePointBefore(text, end, units)))
        end -= units;
    return text.sliced(begin, end - begin);
}

} // namespace

qint16 toInt16(double value)
{
    return toWhole<qint16>(value);
}
qint32 toInt32(double value)
{
    return toWhole<qint32>(value);
}

QString IntegerText(qint32 value)
{
    return QString::number(value);
}

double ParseNumber(const QString &text)
{
    // Players type through Chinese input methods, which give full-width
    // digits, signs and points ("９５", "＋１２", "１２．０"). Compatibility
    // normalisation turns them, and the ideographic space, into ASCII.
    const QString normal = text.normalized(QString::NormalizationForm_KC);
    const QStringView plain = withoutBlanksAround(normal);

    std::string cForm;
    cForm.reserve(size_t(plain.size()));
    double value = 0;
    if (Reader(plain, QLocale()).read(cForm)) {
        const std::errc error = readDouble(cForm, value);
        // A number all the same, only beyond what a double holds, either
        // way: too large, or so small that it would read as 0.
        if (error == std::errc::result_out_of_range)
            throw RuntimeError(RuntimeError::Kind::Overflow, text);
        if (error == std::errc())
            return value;
    }
    throw RuntimeError(RuntimeError::Kind::NotANumber, text);
}

} // namespace runtime
