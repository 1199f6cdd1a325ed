#include "Exactly.h"
#include "Random.h"

#include <QList>
#include <QTest>

#include <cstdint>
#include <limits>
#include <utility>

using runtime::ClockSeededRandom;

// A clock that reads the given ticks in turn, then stays at the last one.
static runtime::Clock scriptedClock(QList<std::uint64_t> ticks)
{
    return [ticks = std::move(ticks), next = qsizetype(0)]() mutable {
        return ticks.at(std::min(next++, ticks.size() - 1));
    };
}

// The first two fractions after a reseed: what one round draws.
static std::pair<double, double> drawRound(ClockSeededRandom &random)
{
    random.Reseed();
    const double first = random.NextFraction();
    return {first, random.NextFraction()};
}

class RandomTest : public QObject
{
    Q_OBJECT

private slots:
    void fractionFromBits_data();
    void fractionFromBits();
    void sameClockGivesTheSameNumbers();
    void reseedingNeverReplaysARound_data();
    void reseedingNeverReplaysARound();
};

void RandomTest::fractionFromBits_data()
{
    QTest::addColumn<quint64>("bits");
    QTest::addColumn<double>("fraction");

    constexpr quint64 all = std::numeric_limits<quint64>::max();
    QTest::newRow("zero") << quint64(0) << 0.0;
    QTest::newRow("only the bits below the top 53") << quint64(0x7FF) << 0.0;
    QTest::newRow("lowest bit of the top 53") << (quint64(1) << 11) << 0x1.0p-53;
    QTest::newRow("top bit") << (quint64(1) << 63) << 0.5;
    // A conversion that divides all 64 bits by 2^64 rounds this one to 1.0.
    QTest::newRow("all ones") << all << 1.0 - 0x1.0p-53;
}

void RandomTest::fractionFromBits()
{
    QFETCH(quint64, bits);
    QFETCH(double, fraction);

    QCOMPARE(exactly(runtime::fractionFromBits(bits)), exactly(fraction));
}

void RandomTest::sameClockGivesTheSameNumbers()
{
    // The seed comes from the clock and from nothing else.
    ClockSeededRandom a(scriptedClock({1000, 2000}));
    ClockSeededRandom b(scriptedClock({1000, 2000}));
    QCOMPARE(drawRound(a), drawRound(b));
}

void RandomTest::reseedingNeverReplaysARound_data()
{
    // The generator reads the clock once when made and once per reseed.
    QTest::addColumn<QList<std::uint64_t>>("ticks");

    QTest::newRow("every reseed in the same tick") << QList<std::uint64_t>{42};
    QTest::newRow("one tick on, where the last seed already is") << QList<std::uint64_t>{42, 42, 43, 44};
    QTest::newRow("clock set back") << QList<std::uint64_t>{1000000, 10, 10, 11};
    QTest::newRow("clock at zero") << QList<std::uint64_t>{0};
}

void RandomTest::reseedingNeverReplaysARound()
{
    QFETCH(QList<std::uint64_t>, ticks);

    ClockSeededRandom random(scriptedClock(ticks));
    QList<std::pair<double, double>> rounds;
    for (int i = 0; i < 5; ++i) {
        const auto round = drawRound(random);
        // Two pairs of 53-bit fractions: equal by chance once in 2^106.
        QVERIFY2(!rounds.contains(round), qPrintable(QStringLiteral("round %1 replays an earlier one").arg(i + 1)));
        rounds << round;
    }
}

QTEST_APPLESS_MAIN(RandomTest)
#include "tst_random.moc"
