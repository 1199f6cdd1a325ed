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
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void reportsWhatUnwindsAProcedure_data();
    void reportsWhatUnwindsAProcedure();
};

void ClickDeliveryTest::reportsWhatUnwindsAProcedure_data()
{
    QTest::addColumn<Thrown>("thrown");
    QTest::addColumn<QString>("warning");

    QTest::newRow("not a number") << Thrown::NotANumber << u"請輸入數字：「abc」不是數字。"_s;
    QTest::newRow("overflow") << Thrown::Overflow << u"數值超出範圍：1e400"_s;
    QTest::newRow("standard exception") << Thrown::StandardException << u"程式發生錯誤：bad thing"_s;
    QTest::newRow("anything else") << Thrown::SomethingElse << u"程式發生未知的錯誤。"_s;
}

void ClickDeliveryTest::reportsWhatUnwindsAProcedure()
{
    QFETCH(Thrown, thrown);
    QFETCH(QString, warning);

    MessageBoxAnswerer answerer;
    // Returns normally: nothing unwinds into the event dispatch.
    runtime::deliverClick([thrown] {
        switch (thrown) {
        case Thrown::NotANumber:
            throw RuntimeError(RuntimeError::Kind::NotANumber, u"abc"_s);
        case Thrown::Overflow:
            throw RuntimeError(RuntimeError::Kind::Overflow, u"1e400"_s);
        case Thrown::StandardException:
            throw std::runtime_error("bad thing");
        case Thrown::SomethingElse:
            throw 42;
        }
    });

    QCOMPARE(answerer.boxes.size(), 1);
    QCOMPARE(answerer.boxes.first().text, warning);
    QCOMPARE(answerer.boxes.first().icon, QMessageBox::Warning);
    QCOMPARE(answerer.boxes.first().format, Qt::PlainText);
}

TOLVANI_WIDGET_TEST_MAIN(ClickDeliveryTest)
#include "tst_click_delivery.moc"
