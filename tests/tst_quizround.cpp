/*
 * Tests QuizRound, which draws two addends on StartRound and judges typed answers with
 * CheckAnswer. StartRound reseeds its random source and then takes two fractions, first for the
 * qint16 first addend and then for the qint32 second one, mapping each fraction r to floor(r *
 * 100) + 1. ScriptedRandom hands out fixed fractions and records each call, so the tests check
 * both the addends and the order of the calls. Answers are parsed under the default locale, which
 * init sets to US English and cleanup resets to C. The last test runs the clock-seeded generator
 * and checks the spread of addends with a chi-square bound.
 */
#include "QuizRound.h"
#include "Random.h"
#include "RuntimeError.h"
#include "ScriptedRandom.h"

#include <QLocale>
#include <QTest>

#include <array>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

// The fraction that floor(r * 100) + 1 maps to `addend`: the middle of its bin.
static double fractionFor(int addend)
{
    // The middle of the bin keeps rounding from crossing an edge: fractionFor(37) = 0.365, and
    // 0.365 * 100 = 36.5, floor 36, plus 1 gives 37.
    return (addend - 0.5) / 100.0;
}

// A round whose addends were drawn from the given fractions.
struct ScriptedRound
{
    // random is declared before round, so it is built first; StartRound runs only once both exist.
    ScriptedRound(int first, int second) : random({fractionFor(first), fractionFor(second)}) { round.StartRound(); }
    ScriptedRandom random;
    QuizRound round{random};
};

// Pearson's chi-square of `counts` against an even spread over its bins.
template <size_t N>
static double chiSquare(const std::array<int, N> &counts, int total)
{
    // For 100,000 rounds over 100 bins each expects 1000; a bin holding 1100 adds 100 * 100 / 1000
    // = 10 to the sum.
    const double expected = double(total) / N;
    double sum = 0;
    for (const int count : counts)
        sum += (count - expected) * (count - expected) / expected;
    return sum;
}

class QuizRoundTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void addendsAreZeroBeforeTheFirstRound();
    void mapsFractionsToAddends_data();
    void mapsFractionsToAddends();
    void reseedsThenDrawsFirstThenSecond();
    void everyStartReseedsAndReplacesBothAddends();

    void checksAnswers_data();
    void checksAnswers();
    void refusesNonNumbers_data();
    void refusesNonNumbers();
    void judgingTwiceGivesTheSameVerdict();

    void realGeneratorSpreadsEvenly();
};

void QuizRoundTest::addendsAreZeroBeforeTheFirstRound()
{
    ScriptedRandom random;
    const QuizRound round(random);
    QCOMPARE(round.FirstAddend(), qint16(0));
    QCOMPARE(round.SecondAddend(), qint32(0));
    // An empty call list shows that constructing a QuizRound neither reseeds nor draws.
    QVERIFY(random.calls.isEmpty());
}

void QuizRoundTest::mapsFractionsToAddends_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<int>("addend");

    const double belowOne = std::nextafter(1.0, 0.0);
    QTest::newRow("zero") << 0.0 << 1;
    QTest::newRow("smallest above zero") << std::numeric_limits<double>::denorm_min() << 1;
    QTest::newRow("just below 0.01") << std::nextafter(0.01, 0.0) << 1;
    // The double nearest 0.01 lies just above it, so the product is 1.0 and the addend is 2; one
    // step lower gives a product below 1 and addend 1.
    QTest::newRow("0.01") << 0.01 << 2;
    QTest::newRow("half") << 0.5 << 51;
    QTest::newRow("0.99") << 0.99 << 100;
    QTest::newRow("largest below one") << belowOne << 100;
    // Where a product formed in single precision would round up to 100.
    QTest::newRow("largest below one in float") << double(std::nextafter(1.0f, 0.0f)) << 100;
}

void QuizRoundTest::mapsFractionsToAddends()
{
    QFETCH(double, fraction);
    QFETCH(int, addend);

    ScriptedRandom random({fraction, fraction});
    QuizRound round(random);
    const AddendTexts texts = round.StartRound();

    QCOMPARE(round.FirstAddend(), qint16(addend));
    QCOMPARE(round.SecondAddend(), qint32(addend));
    QCOMPARE(texts.first, QString::number(addend));
    QCOMPARE(texts.second, QString::number(addend));
}

void QuizRoundTest::reseedsThenDrawsFirstThenSecond()
{
    // 0.0 gives 1 and 0.999 gives floor(99.9) + 1 = 100, so the addends show which draw went to
    // which.
    ScriptedRandom random({0.0, 0.999});
    QuizRound round(random);
    const AddendTexts texts = round.StartRound();

    QCOMPARE(random.calls, QStringList({"reseed", "fraction", "fraction"}));
    QCOMPARE(round.FirstAddend(), qint16(1));
    QCOMPARE(round.SecondAddend(), qint32(100));
    QCOMPARE(texts.first, u"1"_s);
    QCOMPARE(texts.second, u"100"_s);
}

void QuizRoundTest::everyStartReseedsAndReplacesBothAddends()
{
    // Two rounds' worth of fractions: the second round's 5 and 5 must replace 37 and 58 entirely.
    ScriptedRandom random({fractionFor(37), fractionFor(58), fractionFor(5), fractionFor(5)});
    QuizRound round(random);
    round.StartRound();
    const AddendTexts texts = round.StartRound();

    QCOMPARE(random.calls.count("reseed"), 2);
    QCOMPARE(round.FirstAddend(), qint16(5));
    QCOMPARE(round.SecondAddend(), qint32(5));
    QCOMPARE(texts.first, u"5"_s);
    QCOMPARE(texts.second, u"5"_s);
}

void QuizRoundTest::checksAnswers_data()
{
    QTest::addColumn<QLocale>("locale");
    // With 0, 0 StartRound is not called, so fractionFor(0) is never drawn and the expected sum is
    // 0.
    QTest::addColumn<int>("first"); // 0, 0: no round started
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<Verdict>("verdict");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);

    QTest::newRow("before a round, 0") << english << 0 << 0 << "0" << Verdict::Right;
    QTest::newRow("before a round, 1") << english << 0 << 0 << "1" << Verdict::Wrong;
    // "-0" parses to negative zero, which equals the sum 0 and so is Right.
    QTest::newRow("before a round, -0") << english << 0 << 0 << "-0" << Verdict::Right;

    QTest::newRow("12") << english << 5 << 7 << "12" << Verdict::Right;
    QTest::newRow("012") << english << 5 << 7 << "012" << Verdict::Right;
    QTest::newRow("12.0") << english << 5 << 7 << "12.0" << Verdict::Right;
    QTest::newRow("12.5") << english << 5 << 7 << "12.5" << Verdict::Wrong;
    QTest::newRow("-12") << english << 5 << 7 << "-12" << Verdict::Wrong;
    QTest::newRow("13") << english << 5 << 7 << "13" << Verdict::Wrong;
    QTest::newRow("1.2e1") << english << 5 << 7 << "1.2e1" << Verdict::Right;
    // A different double from 12, and it is judged Wrong: the sum is matched exactly, with no
    // tolerance.
    QTest::newRow("a hair above") << english << 5 << 7 << "12.000000000001" << Verdict::Wrong;
    QTest::newRow("blanks") << english << 5 << 7 << " 12 " << Verdict::Right;
    QTest::newRow("full-width") << english << 5 << 7 << u"１２"_s << Verdict::Right;
    QTest::newRow("comma locale, 12,0") << german << 5 << 7 << "12,0" << Verdict::Right;
    QTest::newRow("comma locale, 12,5") << german << 5 << 7 << "12,5" << Verdict::Wrong;

    QTest::newRow("smallest sum") << english << 1 << 1 << "2" << Verdict::Right;
    QTest::newRow("largest sum") << english << 100 << 100 << "200" << Verdict::Right;
    QTest::newRow("equal addends") << english << 37 << 37 << "74" << Verdict::Right;
    QTest::newRow("37 + 58") << english << 37 << 58 << "95" << Verdict::Right;
    // Twice the first addend is Wrong, so the check uses the second addend rather than repeating
    // the first.
    QTest::newRow("first + first") << english << 37 << 58 << "74" << Verdict::Wrong;
}

void QuizRoundTest::checksAnswers()
{
    QFETCH(QLocale, locale);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, answer);
    QFETCH(Verdict, verdict);

    ScriptedRandom random({fractionFor(first), fractionFor(second)});
    QuizRound round(random);
    if (first != 0)
        round.StartRound();

    // Set after the round starts and before the check: the default locale in force at CheckAnswer
    // governs how the answer is read.
    QLocale::setDefault(locale);
    QCOMPARE(round.CheckAnswer(answer), verdict);
    // Judging leaves both addends as they were.
    QCOMPARE(round.FirstAddend(), qint16(first));
    QCOMPARE(round.SecondAddend(), qint32(second));
}

void QuizRoundTest::refusesNonNumbers_data()
{
    QTest::addColumn<QString>("answer");

    QTest::newRow("empty") << "";
    QTest::newRow("blank") << " ";
    QTest::newRow("letters") << "twelve";
    QTest::newRow("sum as text") << "5+7";
    QTest::newRow("comma in a point locale") << "12,0";
}

void QuizRoundTest::refusesNonNumbers()
{
    QFETCH(QString, answer);

    ScriptedRound scripted(5, 7);
    try {
        // CheckAnswer raises rather than giving Wrong for text that is not a number, and the
        // addends stay unchanged afterwards.
        scripted.round.CheckAnswer(answer);
        QFAIL("a verdict was given");
    } catch (const runtime::RuntimeError &error) {
        QCOMPARE(error.kind(), runtime::RuntimeError::Kind::NotANumber);
    }
    QCOMPARE(scripted.round.FirstAddend(), qint16(5));
    QCOMPARE(scripted.round.SecondAddend(), qint32(7));
}

void QuizRoundTest::judgingTwiceGivesTheSameVerdict()
{
    ScriptedRound scripted(5, 7);
    QCOMPARE(scripted.round.CheckAnswer("13"), Verdict::Wrong);
    QCOMPARE(scripted.round.CheckAnswer("13"), Verdict::Wrong);
    QCOMPARE(scripted.round.CheckAnswer("12"), Verdict::Right);
    // Repeated checks neither reseed nor draw: the calls are still those of the one StartRound.
    QCOMPARE(scripted.random.calls, QStringList({"reseed", "fraction", "fraction"}));
}

void QuizRoundTest::realGeneratorSpreadsEvenly()
{
    // 100,000 rounds through the real generator, reseeded from the clock every
    // time as in play. The bound is chi-square's 1 - 1e-6 quantile for 99
    // degrees of freedom: an even spread passes all but once in a million
    // runs, while one missing or doubled value, or a slant of a few percent,
    // lands far above it.
    constexpr int rounds = 100000;
    constexpr double bound = 181.0;
    runtime::ClockSeededRandom random;
    QuizRound round(random);
    // Bins are indexed by addend minus one.
    std::array<int, 100> first{}, second{};
    for (int i = 0; i < rounds; ++i) {
        round.StartRound();
        // QVERIFY returns on failure, so a value outside 1 to 100 stops the test before it could
        // index past the arrays.
        QVERIFY(round.FirstAddend() >= 1 && round.FirstAddend() <= 100);
        QVERIFY(round.SecondAddend() >= 1 && round.SecondAddend() <= 100);
        ++first[round.FirstAddend() - 1];
        ++second[round.SecondAddend() - 1];
    }
    QCOMPARE_LT(chiSquare(first, rounds), bound);
    QCOMPARE_LT(chiSquare(second, rounds), bound);
}

// Only QCoreApplication is needed, since nothing here draws.
QTEST_GUILESS_MAIN(QuizRoundTest)
#include "tst_quizround.moc"
