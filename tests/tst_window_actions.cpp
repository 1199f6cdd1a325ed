/*
 * Tests of the quiz window's reactions to a player: clicks at fixed points delivered through the
 * window handle, typed keys, input-method commits and pastes. Each test gets a fresh QuizWindow
 * from init, fed a fixed list of values for its random source, and cleanup destroys it and demands
 * that no top-level widget remains. A MessageBoxAnswerer made before an action collects the boxes
 * that action shows, and the tests read their text, title, sign, buttons and format from its boxes
 * list. visibleState is compared before and after an action to prove that nothing the player sees
 * was lost.
 */
#include "ButtonPoints.h"
#include "MessageBoxAnswerer.h"
#include "QuizWindow.h"
#include "WidgetTestMain.h"

#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The verdicts for a right and a wrong answer, compared with the box text exactly.
const QString RightText = u"正確~恭喜~"_s;
const QString WrongText = u"錯~Sorry~"_s;

} // namespace

class WindowActionsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void checksBeforeAnyStartAgainstZero_data();
    void checksBeforeAnyStartAgainstZero();
    void startShowsTheAddends();
    void judgesAnswersAndKeepsEverything();
    void startLeavesTheTypedAnswer();
    void nonNumbersGetAWarningAndLoseNothing_data();
    void nonNumbersGetAWarningAndLoseNothing();
    void enterDoesNotCheck();
    void clicksElsewhereDoNothing_data();
    void clicksElsewhereDoNothing();
    void aPressDraggedOffTheLabelIsNoClick();
    void aDoubleClickIsOneClick();

private:
    QWidget *window() const { return m_quiz->window(); }
    QLabel *label(const QString &name) const { return m_quiz->control<QLabel>(name); }
    QLineEdit *text1() const { return m_quiz->control<QLineEdit>(u"Text1"_s); }
    // The calls the window made on its random source. The tests count the "reseed" entries to
    // learn how many starts ran, and an empty list means no start ran at all.
    const QStringList &randomCalls() const { return m_quiz->random.calls; }

    // A click of the left button at a point of the window, delivered through
    // the window system's path: whatever lies on top there receives it.
    void clickAt(QPoint point, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(window()->windowHandle(), button, {}, point);
    }
    void type(const QString &text)
    {
        // The field is cleared first, so each answer replaces the last one instead of being
        // appended to it.
        text1()->clear();
        QTest::keyClicks(text1(), text);
    }
    // As a Chinese input method hands over what the player composed.
    void commitThroughInputMethod(const QString &text)
    {
        text1()->clear();
        // Only a commit string is sent, with no preedit, as when composing is finished; the field
        // takes it as typed input rather than through setText.
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(text1(), &event);
    }
    // What the player sees: the two slots, the answer, and the control that
    // has the window's focus (once the window is active again).
    QStringList visibleState() const
    {
        // focusedControl gives a control's name, such as "Text1", so the whole state compares as
        // one string list.
        return {label(u"Label1"_s)->text(), label(u"Label3"_s)->text(), text1()->text(), m_quiz->focusedControl()};
    }

    // Made again in each init and reset in each cleanup, so no test sees another test's window.
    std::unique_ptr<QuizWindow> m_quiz;
};

void WindowActionsTest::init()
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan));
    // The values are used two per start: the first start shows 37 and 58, the second 5 and 5, as
    // startShowsTheAddends checks.
    m_quiz = std::make_unique<QuizWindow>(QList<double>{0.365, 0.575, 0.045, 0.045}); // 37 + 58, then 5 + 5
    // Clicks and keys below assume an active window; the test stops here if it never becomes
    // active.
    QVERIFY(m_quiz->waitUntilActive());
}

void WindowActionsTest::cleanup()
{
    m_quiz.reset();
    // A window or box left open by one test fails that test here, rather than confusing the next
    // one.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void WindowActionsTest::checksBeforeAnyStartAgainstZero_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");

    // Before any start the sum is 0, so "0" and "0.0" are right and "1" is wrong.
    QTest::newRow("0") << "0" << RightText;
    QTest::newRow("0.0") << "0.0" << RightText;
    QTest::newRow("1") << "1" << WrongText;
}

void WindowActionsTest::checksBeforeAnyStartAgainstZero()
{
    QFETCH(QString, answer);
    QFETCH(QString, message);

    type(answer);
    MessageBoxAnswerer answerer;
    clickAt(CheckButton);

    QCOMPARE(answerer.boxes.size(), 1);
    const MessageBoxAnswerer::Box box = answerer.boxes.first();
    QCOMPARE(box.text, message);
    QCOMPARE(box.title, u"Tolvani"_s);
    // A verdict box has no icon; the warning for a non-number does have one.
    QVERIFY(box.sign.isNull());
    QCOMPARE(box.buttons, QList<QMessageBox::StandardButton>({QMessageBox::Ok}));
    QCOMPARE(box.modality, Qt::ApplicationModal);
    QCOMPARE(box.format, Qt::PlainText);
    QVERIFY(box.wasActiveModal);
    QCOMPARE(label(u"Label1"_s)->text(), u"歡迎~~"_s);
}

void WindowActionsTest::startShowsTheAddends()
{
    MessageBoxAnswerer answerer;
    clickAt(StartButton);
    QCOMPARE(label(u"Label1"_s)->text(), u"37"_s);
    QCOMPARE(label(u"Label3"_s)->text(), u"58"_s);

    clickAt(StartButton);
    QCOMPARE(label(u"Label1"_s)->text(), u"5"_s);
    QCOMPARE(label(u"Label3"_s)->text(), u"5"_s);
    // One reseed per start. Starting shows no box and leaves the focus in the answer field.
    QCOMPARE(randomCalls().count(u"reseed"_s), 2);
    QVERIFY(answerer.boxes.isEmpty());
    QCOMPARE(QApplication::focusWidget(), text1());
}

void WindowActionsTest::judgesAnswersAndKeepsEverything()
{
    clickAt(StartButton);
    MessageBoxAnswerer answerer;

    type(u"94"_s);
    clickAt(CheckButton);
    const QStringList afterWrong = visibleState();
    // A wrong answer keeps the addends, the typed answer and the focus.
    QCOMPARE(afterWrong, QStringList({"37", "58", "94", "Text1"}));

    type(u"95"_s);
    clickAt(CheckButton);
    clickAt(CheckButton); // the same answer, judged again
    // The full-width ９５ from an input method reads as 95, which is 37 + 58 and so is right.
    commitThroughInputMethod(u"９５"_s);
    clickAt(CheckButton);

    QStringList messages;
    for (const auto &box : answerer.boxes)
        messages << box.text;
    QCOMPARE(messages, QStringList({WrongText, RightText, RightText, RightText}));
    QCOMPARE(visibleState(), QStringList({"37", "58", u"９５"_s, "Text1"}));
    // Checking drew no new numbers: only the single start reseeded.
    QCOMPARE(randomCalls().count(u"reseed"_s), 1);
}

void WindowActionsTest::startLeavesTheTypedAnswer()
{
    type(u"12"_s);
    clickAt(StartButton);
    // Starting changes the addends but not the answer already typed.
    QCOMPARE(visibleState(), QStringList({"37", "58", "12", "Text1"}));
}

void WindowActionsTest::nonNumbersGetAWarningAndLoseNothing_data()
{
    QTest::addColumn<QString>("answer");

    QTest::newRow("empty") << QString();
    QTest::newRow("letters") << "abc";
    QTest::newRow("digits and letters") << u"９５ab"_s;
    QTest::newRow("the sum written out") << "37+58";
    QTest::newRow("inf") << "inf";
    QTest::newRow("a 100,000-character paste") << QString(100000, u'9') + u'x';
    QTest::newRow("markup") << u"<b>1</b>"_s; // shown as typed, never as bold
}

void WindowActionsTest::nonNumbersGetAWarningAndLoseNothing()
{
    QFETCH(QString, answer);

    clickAt(StartButton);
    text1()->setText(answer); // as pasted
    const QStringList before = visibleState();

    MessageBoxAnswerer answerer;
    clickAt(CheckButton);

    QCOMPARE(answerer.boxes.size(), 1);
    const MessageBoxAnswerer::Box box = answerer.boxes.first();
    QVERIFY(!box.sign.isNull());
    QCOMPARE(box.sign, MessageBoxAnswerer::warningSign());
    QCOMPARE(box.title, u"Tolvani"_s);
    QCOMPARE(box.buttons, QList<QMessageBox::StandardButton>({QMessageBox::Ok}));
    QCOMPARE(box.format, Qt::PlainText);
    QVERIFY2(box.text.contains(u"請輸入數字"_s), qPrintable(box.text));
    QVERIFY(!box.text.contains(RightText) && !box.text.contains(WrongText));
    // Even the 100,000-character paste must come back in a short warning.
    QVERIFY2(box.text.size() < 80, "the answer is shortened in the warning");
    // The warning clears nothing, and the game goes on against the same addends.
    QCOMPARE(visibleState(), before);

    // And the game goes on, against the same numbers.
    type(u"95"_s);
    clickAt(CheckButton);
    QCOMPARE(answerer.boxes.size(), 2);
    QCOMPARE(answerer.boxes.last().text, RightText);
}

void WindowActionsTest::enterDoesNotCheck()
{
    type(u"0"_s);
    MessageBoxAnswerer answerer;
    // Neither Return nor Enter may act as the check button.
    QTest::keyClick(text1(), Qt::Key_Return);
    QTest::keyClick(text1(), Qt::Key_Enter);
    // A check would open its box within the key press, or just after it.
    QCoreApplication::processEvents();
    QVERIFY(answerer.boxes.isEmpty());
}

void WindowActionsTest::clicksElsewhereDoNothing_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<Qt::MouseButton>("button");

    // The frames' margins: three pixels inside each frame's edge, halfway along it.
    const QRect shape1 = rectOf(u"Shape1"), shape2 = rectOf(u"Shape2");
    // Each margin point lies inside a frame but off its controls.
    QTest::newRow("Shape1's margin, left") << QPoint(shape1.left() + 3, shape1.center().y()) << Qt::LeftButton;
    QTest::newRow("Shape1's margin, top") << QPoint(shape1.center().x(), shape1.top() + 3) << Qt::LeftButton;
    QTest::newRow("Shape2's margin, right") << QPoint(shape2.right() - 3, shape2.center().y()) << Qt::LeftButton;
    QTest::newRow("Shape2's margin, bottom") << QPoint(shape2.center().x(), shape2.bottom() - 3) << Qt::LeftButton;
    for (const QStringView name : {u"Label1", u"Label2", u"Label3", u"Label4", u"Label7", u"Text1"})
        QTest::newRow(qPrintable(name.toString())) << rectOf(name).center() << Qt::LeftButton;
    QTest::newRow("the picture") << QPoint(300, 120) << Qt::LeftButton;
    // The right and middle buttons on the start and check points must not act as left clicks.
    QTest::newRow("開始玩, right button") << StartButton << Qt::RightButton;
    QTest::newRow("輸入答案, right button") << CheckButton << Qt::RightButton;
    QTest::newRow("開始玩, middle button") << StartButton << Qt::MiddleButton;
}

void WindowActionsTest::clicksElsewhereDoNothing()
{
    QFETCH(QPoint, point);
    QFETCH(Qt::MouseButton, button);

    type(u"0"_s);
    const QStringList before = visibleState();
    MessageBoxAnswerer answerer;
    clickAt(point, button);
    // Lets any queued reaction to the click run before the checks.
    QCoreApplication::processEvents();

    QVERIFY(answerer.boxes.isEmpty());
    // Not even a reseed happened, so no start ran.
    QVERIFY(randomCalls().isEmpty());
    QCOMPARE(visibleState(), before);
}

void WindowActionsTest::aPressDraggedOffTheLabelIsNoClick()
{
    QWindow *handle = window()->windowHandle();
    // The press starts on the start point but the release comes at (150, 100); this must not count
    // as a start.
    QTest::mousePress(handle, Qt::LeftButton, {}, StartButton);
    QTest::mouseMove(handle, QPoint(150, 100));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(150, 100));
    QVERIFY(randomCalls().isEmpty());
    QCOMPARE(label(u"Label1"_s)->text(), u"歡迎~~"_s);
}

void WindowActionsTest::aDoubleClickIsOneClick()
{
    // A double click on the start point must start only once: one reseed, and Label1 shows 37, not
    // the 5 a second start would give.
    QTest::mouseDClick(window()->windowHandle(), Qt::LeftButton, {}, StartButton);
    QCOMPARE(randomCalls().count(u"reseed"_s), 1);
    QCOMPARE(label(u"Label1"_s)->text(), u"37"_s);
}

TOLVANI_WIDGET_TEST_MAIN(WindowActionsTest)
#include "tst_window_actions.moc"
