#include "Abbreviate.h"

#include <QTest>

using namespace Qt::StringLiterals;

class AbbreviateTest : public QObject
{
    Q_OBJECT

private slots:
    void abbreviates_data();
    void abbreviates();
};

void AbbreviateTest::abbreviates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("shown");

    QTest::newRow("shorter than the limit") << u"95"_s << 5 << u"95"_s;
    QTest::newRow("exactly the limit") << u"12345"_s << 5 << u"12345"_s;
    QTest::newRow("one over") << u"123456"_s << 5 << u"1234…"_s;
    QTest::newRow("limit of one") << u"123"_s << 1 << u"…"_s;
    // U+1F600 is two UTF-16 units; a cut between them would leave half a
    // character, which draws as a box or breaks the text's encoding.
    QTest::newRow("cut would split a pair") << u"abc😀def"_s << 5 << u"abc…"_s;
    QTest::newRow("pair just fits") << u"ab😀def"_s << 5 << u"ab😀…"_s;
}

void AbbreviateTest::abbreviates()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, shown);

    const QString abbreviated = runtime::abbreviate(text, limit);
    QCOMPARE(abbreviated, shown);
    QVERIFY(abbreviated.size() <= limit);
}

QTEST_APPLESS_MAIN(AbbreviateTest)
#include "tst_abbreviate.moc"
