// Ten thousand rounds on the real window: starts and checks by real clicks,
// with answers of every kind a player can type or paste, each box answered.
// Every addend stays in 1..100, every verdict fits its text, and the heap does
// not grow with the rounds played.

#include "ButtonPoints.h"
#include "Form1.h"
#include "MessageBoxAnswerer.h"
#include "Random.h"
#include "WidgetTestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

#include <malloc.h>

#include <optional>

using namespace Qt::StringLiterals;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLVANI_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TOLVANI_ADDRESS_SANITIZER
#endif

namespace {

#ifdef TOLVANI_ADDRESS_SANITIZER
constexpr bool HeapIsMeasurable = false;
#else
constexpr bool HeapIsMeasurable = true;
#endif

// An answer text and the number it stands for (none: not a number).
struct Answer
{
    QString text;
    std::optional<double> value;
};

QString fullWidth(const QString &ascii)
{
    QString wide;
    for (const QChar c : ascii)
        wide += c.isDigit() ? QChar(u'０' + (c.unicode() - u'0')) : c == u'-' ? QChar(u'－') : c;
    return wide;
}

// Mostly near misses and hits, in every form the grammar reads, with
// non-numbers and 100,000-character pastes mixed in.
Answer makeAnswer(QRandomGenerator &random, int sum)
{
    // Never below 0, so that the forms below that add a sign keep one sign.
    const int value = std::max(0, sum + int(random.bounded(7)) - 3);
    const QString digits = QString::number(value);
    const QString junk = u"abcxyz九十五+- ,.eE"_s;
    switch (random.bounded(20)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        return {digits, value};
    case 6:
        return {digits + u".0"_s, value};
    case 7:
        return {u"00"_s + digits, value};
    case 8:
        return {digits + u"e0"_s, value};
    case 9:
        return {fullWidth(digits), value};
    case 10:
        return {u"-"_s + digits, -value};
    case 11:
        return {digits + u".5"_s, value + 0.5};
    case 12:
        return {u"  "_s + digits + u"\u3000"_s, value};
    case 13:
    case 14: {
        QString text;
        for (int i = int(random.bounded(12)); i > 0; --i)
            text += junk.at(random.bounded(junk.size()));
        return {text, std::nullopt}; // no digit run alone makes a number of this alphabet
    }
    case 15:
        return {QString(), std::nullopt};
    case 16:
        return {digits + u"x"_s, std::nullopt};
    case 17:
        if (random.bounded(5) == 0)
            return {QString(100000 - digits.size(), u'0') + digits, value};
        return {digits, value};
    case 18:
        if (random.bounded(5) == 0)
            return {QString(100000, u'9') + u'?', std::nullopt};
        return {digits, value};
    default:
        return {u"+"_s + digits, value};
    }
}

// Bytes the program holds on its heap now.
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

} // namespace

class SoakTest : public QObject
{
    Q_OBJECT

private slots:
    void tenThousandRounds();
};

void SoakTest::tenThousandRounds()
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan));
    runtime::ClockSeededRandom clock;
    Form1 form(clock);
    form.show();
    QWidget *window = form.widget();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QWindow *handle = window->windowHandle();
    auto *label1 = window->findChild<QLabel *>(u"Label1"_s);
    auto *label3 = window->findChild<QLabel *>(u"Label3"_s);
    auto *text1 = window->findChild<QLineEdit *>(u"Text1"_s);

    constexpr int rounds = 10000, settled = 1000;
    // Room for allocator noise and caches that fill up (a few KiB here);
    // none for a leak: 9,000 rounds of two clicks leaking 16 bytes each
    // already pass the bound.
    constexpr size_t allowedGrowth = 256 * 1024;

    QRandomGenerator random(20261213); // the same answers every run
    MessageBoxAnswerer answerer;
    size_t heapAfterSettling = 0;
    for (int round = 1; round <= rounds; ++round) {
        QTest::mouseClick(handle, Qt::LeftButton, {}, StartButton);
        bool firstIsNumber = false, secondIsNumber = false;
        const int first = label1->text().toInt(&firstIsNumber), second = label3->text().toInt(&secondIsNumber);
        QVERIFY(firstIsNumber && first >= 1 && first <= 100);
        QVERIFY(secondIsNumber && second >= 1 && second <= 100);

        const Answer answer = makeAnswer(random, first + second);
        text1->setText(answer.text);
        QTest::mouseClick(handle, Qt::LeftButton, {}, CheckButton);

        QCOMPARE(answerer.boxes.size(), 1);
        const QString shown = answerer.boxes.takeFirst().text;
        if (!answer.value)
            QVERIFY2(shown.startsWith(u"請輸入數字"_s), qPrintable(answer.text.left(40)));
        else
            QCOMPARE(shown, *answer.value == first + second ? u"正確~恭喜~"_s : u"錯~Sorry~"_s);
        QCOMPARE(text1->text(), answer.text);

        if (round == settled || round == rounds) {
            // Measured with the field empty, so a pasted page does not count.
            text1->clear();
            QCoreApplication::processEvents();
        }
        if (round == settled)
            heapAfterSettling = heapInUse();
    }

    if (!HeapIsMeasurable) {
        qInfo("heap not measured: AddressSanitizer's allocator hides it from mallinfo2 (LeakSanitizer checks leaks)");
        return;
    }
    const size_t heapAtEnd = heapInUse();
    qInfo("heap in use after %d rounds: %zu bytes; after %d: %zu bytes", settled, heapAfterSettling, rounds, heapAtEnd);
    QVERIFY2(heapAtEnd <= heapAfterSettling + allowedGrowth,
             qPrintable(u"the heap grew by %1 bytes"_s.arg(qint64(heapAtEnd) - qint64(heapAfterSettling))));
}

TOLVANI_WIDGET_TEST_MAIN(SoakTest)
#include "tst_soak.moc"
