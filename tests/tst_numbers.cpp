/*
 * Tests the run time's number handling: ParseNumber reading typed text under the default QLocale,
 * toInt16 and toInt32 turning doubles into whole numbers, and IntegerText writing them back. Each
 * parsing test sets the default locale from its row just before the call, and cleanup puts it back
 * to C after every row, so no locale carries into the next test. Expected failures go through
 * verifyRaises, which checks only the kind of RuntimeError raised. Parsed doubles are compared
 * through exactly() rather than a plain QCOMPARE, as rows such as negative zero and the smallest
 * subnormal need.
 */
#include "Exactly.h"
#include "Numbers.h"
#include "RuntimeError.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using runtime::RuntimeError;

// Runs `call` and checks that it raises the run time's error of `kind`.
template <typename Call>
static void verifyRaises(RuntimeError::Kind kind, Call call)
{
    try {
        call();
    } catch (const RuntimeError &error) {
        // A failed QCOMPARE returns from verifyRaises, not from the calling test, so the caller's
        // later statements still run after the failure is recorded.
        QCOMPARE(error.kind(), kind);
        return;
    }
    // Reached only when call() returns normally; the return inside the catch is what marks
    // success.
    QFAIL("no RuntimeError was raised");
}

class NumbersTest : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls cleanup after each test function and each data row, so the locale that a row
    // sets never outlives it.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void parsesNumbers_data();
    void parsesNumbers();
    void refusesNonNumbers_data();
    void refusesNonNumbers();
    void readsPastesWithMarksAround_data();
    void readsPastesWithMarksAround();
    void overflowsBeyondTheDoubleRange_data();
    void overflowsBeyondTheDoubleRange();
    void keepsTheFailedTextInTheError();

    void convertsWholeNumbers_data();
    void convertsWholeNumbers();
    void overflowsOutsideTheType_data();
    void overflowsOutsideTheType();

    void integerText_data();
    void integerText();
};

void NumbersTest::parsesNumbers_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale taiwan(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan);
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);

    QTest::newRow("plain") << english << "95" << 95.0;
    QTest::newRow("leading zero") << english << "012" << 12.0;
    QTest::newRow("point zero") << english << "12.0" << 12.0;
    QTest::newRow("fraction") << english << "12.5" << 12.5;
    QTest::newRow("point first") << english << ".5" << 0.5;
    QTest::newRow("point last") << english << "5." << 5.0;
    QTest::newRow("minus") << english << "-12" << -12.0;
    QTest::newRow("plus") << english << "+12" << 12.0;
    // The expected value is negative zero, which compares equal to 0.0 under ==, so a plain
    // comparison could not tell the sign apart.
    QTest::newRow("minus zero") << english << "-0" << -0.0;
    QTest::newRow("exponent") << english << "1.2e1" << 12.0;
    QTest::newRow("exponent capital, signed") << english << "1200E-2" << 12.0;
    QTest::newRow("blanks around") << english << "  \t95 \n" << 95.0;
    // Five thousand leading zeros must still read as 12, not as NotANumber or Overflow.
    QTest::newRow("long digit run") << english << QString(5000, u'0') + "12" << 12.0;
    // This text rounds to the smallest positive subnormal, which is accepted; 1e-400 further down
    // lies below it and is an Overflow.
    QTest::newRow("smallest subnormal") << english << "4.9e-324" << std::numeric_limits<double>::denorm_min();
    // Exactly the largest finite double; 1e400 in the overflow rows is past it.
    QTest::newRow("largest double") << english << "1.7976931348623157e308" << std::numeric_limits<double>::max();
    QTest::newRow("taiwan locale") << taiwan << "12.5" << 12.5;

    QTest::newRow("full-width digits") << taiwan << u"９５"_s << 95.0;
    QTest::newRow("full-width plus") << taiwan << u"＋１２"_s << 12.0;
    QTest::newRow("full-width minus") << taiwan << u"－１２"_s << -12.0;
    QTest::newRow("full-width point") << taiwan << u"１２．０"_s << 12.0;
    QTest::newRow("ideographic spaces around") << taiwan << u"\u3000９５\u3000"_s << 95.0;

    QTest::newRow("comma locale") << german << "12,5" << 12.5;
    // In a comma locale the full-width comma is taken as the decimal separator, as the ASCII one
    // is.
    QTest::newRow("comma locale, full-width comma") << german << u"１２，５"_s << 12.5;
    // U+2212 is accepted as a minus in every locale tried here, not only where the locale writes
    // its own minus that way.
    QTest::newRow("locale minus sign") << swedish << u"\u221212"_s << -12.0;
    QTest::newRow("typographic minus, point locale") << english << u"\u221212"_s << -12.0;
    QTest::newRow("typographic minus, comma locale") << german << u"\u221212,5"_s << -12.5;
    QTest::newRow("typographic minus, taiwan locale") << taiwan << u"\u221295"_s << -95.0;

    // Where the locale writes numbers in digits of its own, a player types them.
    const QLocale egyptian(QLocale::Arabic, QLocale::Egypt);
    // Arabic-Indic digits with the Arabic decimal separator, read in the locale that uses them.
    QTest::newRow("locale's own digits, Arabic-Indic") << egyptian << u"١٢٫٥"_s << 12.5;
    QTest::newRow("locale's own digits, Devanagari") << QLocale(QLocale::Marathi, QLocale::India) << u"९५"_s << 95.0;
    QTest::newRow("ASCII digits where the locale has its own") << egyptian << u"95"_s << 95.0;
}

void NumbersTest::parsesNumbers()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(double, value);

    QLocale::setDefault(locale);
    try {
        QCOMPARE(exactly(runtime::ParseNumber(text)), exactly(value));
    } catch (const RuntimeError &error) {
        QFAIL(error.what());
    }
}

void NumbersTest::refusesNonNumbers_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);

    QTest::newRow("empty") << english << "";
    QTest::newRow("blanks only") << english << "   ";
    QTest::newRow("letters") << english << "abc";
    QTest::newRow("digits then letters") << english << "12abc";
    QTest::newRow("inner blank") << english << "1 2";
    // Textual infinity and NaN are NotANumber, not Overflow.
    QTest::newRow("inf") << english << "inf";
    QTest::newRow("infinity") << english << "Infinity";
    QTest::newRow("nan") << english << "nan";
    QTest::newRow("hexadecimal") << english << "0x1A";
    QTest::newRow("hexadecimal float") << english << "0x1p3";
    // A group separator is refused even where the locale would group with it, so 1,234 is never
    // read as 1234.
    QTest::newRow("group separator") << english << "1,234";
    QTest::newRow("point alone") << english << ".";
    QTest::newRow("sign alone") << english << "-";
    QTest::newRow("two signs") << english << "+-1";
    QTest::newRow("two points") << english << "1.2.3";
    QTest::newRow("exponent without digits") << english << "1e";
    QTest::newRow("exponent alone") << english << "e5";
    QTest::newRow("chinese numerals") << english << u"九十五"_s;
    QTest::newRow("ideographic full stop") << english << u"12。5"_s;
    QTest::newRow("control character") << english << u"1"_s + QChar(0) + u"2"_s;
    QTest::newRow("lone surrogate") << english << QString(QChar(0xD800));
    // The separator follows the default locale: a point under German is refused, while 12,5
    // parses.
    QTest::newRow("point in a comma locale") << german << "12.5";
    // A zero-width space is accepted at the ends (see PastedMarks) but refused between digits.
    QTest::newRow("zero-width space inside") << english << u"1\u200B2"_s;
    // Arabic-Indic digits are read only where the locale uses them; under English they are
    // refused.
    QTest::newRow("another locale's digits") << english << u"١٢"_s;
}

void NumbersTest::refusesNonNumbers()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);

    QLocale::setDefault(locale);
    verifyRaises(RuntimeError::Kind::NotANumber, [&] { runtime::ParseNumber(text); });
}

// Format characters (Unicode's Cf) that a number copied from a right-to-left
// page, a spreadsheet or a chat brings along. They draw as nothing.
static const struct
{
    // Goes into each row name through %s in addRow.
    const char *name;
    // A code point, not a UTF-16 unit: 0xE0001 lies beyond the BMP and becomes a surrogate pair in
    // the text.
    char32_t mark;
} PastedMarks[] = {
    {"LRM", 0x200E},
    {"RLM", 0x200F},
    {"Arabic letter mark", 0x061C},
    {"LRI", 0x2066},
    {"RLI", 0x2067},
    {"FSI", 0x2068},
    {"PDI", 0x2069},
    {"BOM", 0xFEFF},
    {"zero-width space", 0x200B},
    {"language tag, beyond the BMP", 0xE0001},
};

void NumbersTest::readsPastesWithMarksAround_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok"); // false: refused as not a number

    for (const auto &[name, mark] : PastedMarks) {
        // (QString::fromUcs4 would take U+FEFF for a byte order mark and drop it.)
        const QString m = QStringView(QChar::fromUcs4(mark)).toString();
        QTest::addRow("%s before", name) << m + u"141"_s << true;
        QTest::addRow("%s after", name) << u"141"_s + m << true;
        // Blanks and marks alternate on both sides, so stripping has to go on until neither kind
        // is left at an end.
        QTest::addRow("%s both sides, with blanks", name) << u" "_s + m + m + u" 141\t"_s + m << true;
        // Marks are stripped only from the outer ends; inside the digits, or between the sign and
        // them, they make the text NotANumber.
        QTest::addRow("%s inside", name) << u"14"_s + m + u"1"_s << false;
        QTest::addRow("%s after the sign", name) << u"-"_s + m + u"141"_s << false;
        // Once the mark is stripped nothing remains, which is refused like empty text.
        QTest::addRow("%s alone", name) << m << false;
    }
    // An isolate round the number, as a chat program wraps a quoted one.
    QTest::newRow("isolated") << u"\u2068141\u2069"_s << true;
}

void NumbersTest::readsPastesWithMarksAround()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);

    // Set here because cleanup left the default at C.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (ok)
        QCOMPARE(runtime::ParseNumber(text), 141.0);
    else
        verifyRaises(RuntimeError::Kind::NotANumber, [&] { runtime::ParseNumber(text); });
}

void NumbersTest::overflowsBeyondTheDoubleRange_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("beyond the double range") << english << "1e400";
    QTest::newRow("beyond, negative") << english << "-1e400";
    // Underflow below the smallest subnormal is reported as Overflow, the same kind as a value too
    // large.
    QTest::newRow("below the double range") << english << "1e-400";
    // An exponent too big for any integer type still ends in Overflow.
    QTest::newRow("huge exponent") << english << "1e99999999999999999999";
    // Four hundred nines is about 1e400 with no exponent written, so the digit count alone must
    // overflow.
    QTest::newRow("400 digits") << english << QString(400, u'9');
    QTest::newRow("comma locale") << QLocale(QLocale::German, QLocale::Germany) << u"1,5e400"_s;
}

void NumbersTest::overflowsBeyondTheDoubleRange()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);

    QLocale::setDefault(locale);
    verifyRaises(RuntimeError::Kind::Overflow, [&] { runtime::ParseNumber(text); });
}

void NumbersTest::keepsTheFailedTextInTheError()
{
    // Far longer than a readable line, so the two checks together show that subject() holds the
    // whole text while what() does not carry it.
    const QString pasted = QString(100000, u'x');
    try {
        runtime::ParseNumber(pasted);
        QFAIL("no RuntimeError was raised");
    } catch (const RuntimeError &error) {
        QCOMPARE(error.subject(), pasted);
        // The description for developers stays one readable line.
        QVERIFY(qstrlen(error.what()) < 100);
    }
}

void NumbersTest::convertsWholeNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("int16");
    QTest::addColumn<int>("int32");

    QTest::newRow("one") << 1.0 << 1 << 1;
    QTest::newRow("hundred") << 100.0 << 100 << 100;
    QTest::newRow("int16 max") << 32767.0 << 32767 << 32767;
    QTest::newRow("int16 min") << -32768.0 << -32768 << -32768;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, for both widths.
    QTest::newRow("half rounds to even, down") << 2.5 << 2 << 2;
    QTest::newRow("half rounds to even, up") << 3.5 << 4 << 4;
}

void NumbersTest::convertsWholeNumbers()
{
    QFETCH(double, value);
    QFETCH(int, int16);
    QFETCH(int, int32);

    QCOMPARE(runtime::toInt16(value), qint16(int16));
    QCOMPARE(runtime::toInt32(value), qint32(int32));
}

void NumbersTest::overflowsOutsideTheType_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("int32Overflows");

    // Out of int16 range but inside int32: toInt16 raises Overflow while toInt32 returns the
    // value.
    QTest::newRow("int16 max + 1") << 32768.0 << false;
    QTest::newRow("int16 min - 1") << -32769.0 << false;
    QTest::newRow("int32 max + 1") << 2147483648.0 << true;
    QTest::newRow("int32 min - 1") << -2147483649.0 << true;
    // Infinity and NaN raise Overflow in both widths, not NotANumber.
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << true;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << true;
}

void NumbersTest::overflowsOutsideTheType()
{
    QFETCH(double, value);
    QFETCH(bool, int32Overflows);

    verifyRaises(RuntimeError::Kind::Overflow, [&] { runtime::toInt16(value); });
    if (int32Overflows)
        verifyRaises(RuntimeError::Kind::Overflow, [&] { runtime::toInt32(value); });
    else
        QCOMPARE(runtime::toInt32(value), qint32(value));
}

void NumbersTest::integerText_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("one digit") << 7 << "7";
    QTest::newRow("hundred") << 100 << "100";
    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("negative") << -12 << "-12";
    // The most negative int32, whose magnitude has no positive int32, must still come out with its
    // sign and all ten digits.
    QTest::newRow("int32 min") << std::numeric_limits<qint32>::min() << "-2147483648";
}

void NumbersTest::integerText()
{
    QFETCH(int, value);
    QFETCH(QString, text);

    // Digits only, whatever the locale would group or translate.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    QCOMPARE(runtime::IntegerText(value), text);
}

// Only QCoreApplication is needed, since nothing here draws.
QTEST_GUILESS_MAIN(NumbersTest)
#include "tst_numbers.moc"
