/*
 * Checks that runtime::deliverClick stops anything a click procedure throws from unwinding, and
 * turns each kind into exactly one plain-text warning box. The kinds are a RuntimeError of either
 * kind, a std::exception, or any other value. Each data row pairs a default locale, what to throw,
 * the text the error carries and the expected warning. The test sets the locale, lets
 * MessageBoxAnswerer collect the boxes shown, then compares the single box.
 */
#include "ClickDelivery.h"
#include "MessageBoxAnswerer.h"
#include "RuntimeError.h"
#include "WidgetTestMain.h"

#include <QLocale>
#include <QTest>

#include <stdexcept>

using namespace Qt::StringLiterals;
using runtime::RuntimeError;

// What an event procedure can let unwind.
enum class Thrown { NotANumber, Overflow, StandardException, SomethingElse };

class ClickDeliveryTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row sets the default locale, so it is reset to C after every row to keep it from
    // reaching the next one.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void reportsWhatUnwindsAProcedure_data();
    void reportsWhatUnwindsAProcedure();
};

void ClickDeliveryTest::reportsWhatUnwindsAProcedure_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<Thrown>("thrown");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("warning");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale taiwan(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan);

    // The example number is written the desktop's way: its decimal separator
    // is what a player used to another one needs to see.
    QTest::newRow("not a number") << english << Thrown::NotANumber << u"abc"_s
                                  << u"請輸入數字（例如 12.5）：「abc」不是數字。"_s;
    QTest::newRow("not a number, comma locale")
        << german << Thrown::NotANumber << u"73.0"_s << u"請輸入數字（例如 12,5）：「73.0」不是數字。"_s;
    // A lone blank counts as nothing typed: the warning ends after the example and quotes nothing.
    QTest::newRow("nothing typed") << taiwan << Thrown::NotANumber << u" "_s << u"請輸入數字（例如 12.5）。"_s;
    // Of 1000 characters only the first 39 are quoted, then an ellipsis; the overflow row below is
    // cut the same way.
    QTest::newRow("a long paste, shortened") << english << Thrown::NotANumber << QString(1000, u'x')
                                             << u"請輸入數字（例如 12.5）：「%1…」不是數字。"_s.arg(QString(39, u'x'));
    // A mark that draws as nothing is shown, so that the quote does not look
    // like a valid number; blanks stay as they are.
    QTest::newRow("invisible marks shown") << english << Thrown::NotANumber << u"14\u200E1\u200B"_s
                                           << u"請輸入數字（例如 12.5）：「14<U+200E>1<U+200B>」不是數字。"_s;
    QTest::newRow("a mark alone") << english << Thrown::NotANumber << u"\uFEFF"_s
                                  << u"請輸入數字（例如 12.5）：「<U+FEFF>」不是數字。"_s;
    // A mark beyond the BMP is written by its whole code point, as <U+E0001>, a bell as <U+0007>,
    // while the plain space between stays.
    QTest::newRow("marks beyond the BMP, control characters")
        << english << Thrown::NotANumber << u"1\U000E0001 2\u0007"_s
        << u"請輸入數字（例如 12.5）：「1<U+E0001> 2<U+0007>」不是數字。"_s;
    QTest::newRow("out of range") << german << Thrown::Overflow << QString(400, u'9')
                                  << u"數值超出範圍：「%1…」"_s.arg(QString(39, u'9'));
    QTest::newRow("standard exception") << english << Thrown::StandardException << QString()
                                        << u"程式發生錯誤：bad thing"_s;
    // An int is neither a RuntimeError nor a std::exception, so only the generic message can be
    // expected.
    QTest::newRow("anything else") << english << Thrown::SomethingElse << QString() << u"程式發生未知的錯誤。"_s;
}

void ClickDeliveryTest::reportsWhatUnwindsAProcedure()
{
    QFETCH(QLocale, locale);
    QFETCH(Thrown, thrown);
    QFETCH(QString, subject);
    QFETCH(QString, warning);

    QLocale::setDefault(locale);
    // Made before the click so that it is already there to record the box the click raises.
    MessageBoxAnswerer answerer;
    // Returns normally: nothing unwinds into the event dispatch.
    runtime::deliverClick([&] {
        switch (thrown) {
        case Thrown::NotANumber:
            throw RuntimeError(RuntimeError::Kind::NotANumber, subject);
        case Thrown::Overflow:
            throw RuntimeError(RuntimeError::Kind::Overflow, subject);
        case Thrown::StandardException:
            throw std::runtime_error("bad thing");
        case Thrown::SomethingElse:
            throw 42;
        }
    });

    // Exactly one box: a second report or none at all both fail here.
    QCOMPARE(answerer.boxes.size(), 1);
    QCOMPARE(answerer.boxes.first().text, warning);
    QCOMPARE(answerer.boxes.first().sign, MessageBoxAnswerer::warningSign());
    // Plain text, so a quoted input such as "<U+200E>" is shown as written instead of being read
    // as markup.
    QCOMPARE(answerer.boxes.first().format, Qt::PlainText);
}

TOLVANI_WIDGET_TEST_MAIN(ClickDeliveryTest)
#include "tst_click_delivery.moc"
