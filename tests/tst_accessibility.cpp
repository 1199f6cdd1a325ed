#include "FormWindow.h"
#include "MessageBoxAnswerer.h"
#include "QuizWindow.h"
#include "TitledFrame.h"
#include "WidgetTestMain.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rolesNamesAndActions_data();
    void rolesNamesAndActions();
    void theProgramIsNamed();
    void pressingStartBeginsARound();
    void pressingCheckShowsTheVerdict_data();
    void pressingCheckShowsTheVerdict();
    void newNumbersAreReadOutOnce();
    void theAnswerIsOneRunOfText_data();
    void theAnswerIsOneRunOfText();
    void aFramedFormIsAPaneOfItsFrame();

private:
    QWidget *window() const { return m_quiz->window(); }
    QAccessibleInterface *accessible(const QString &name) const
    {
        QObject *object = name == window()->objectName() ? window() : window()->findChild<QWidget *>(name);
        return QAccessible::queryAccessibleInterface(object);
    }
    void press(const QString &name)
    {
        QAccessibleActionInterface *actions = accessible(name)->actionInterface();
        QVERIFY(actions);
        actions->doAction(QAccessibleActionInterface::pressAction());
    }
    QString focusedControl() const { return m_quiz->focusedControl(); }

    std::unique_ptr<QuizWindow> m_quiz;
};

void AccessibilityTest::init()
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan));
    m_quiz = std::make_unique<QuizWindow>(QList<double>{0.365, 0.575}); // 37 + 58
    QVERIFY(m_quiz->waitUntilActive());
}

void AccessibilityTest::cleanup()
{
    m_quiz.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void AccessibilityTest::rolesNamesAndActions_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<bool>("focusable");

    const QStringList press{QAccessibleActionInterface::pressAction()};
    QTest::newRow("開始玩") << "Label5" << QAccessible::Button << u"開始玩"_s << press << false;
    QTest::newRow("輸入答案") << "Label6" << QAccessible::Button << u"輸入答案"_s << press << false;
    QTest::newRow("the answer field") << "Text1" << QAccessible::EditableText << u"請在下面輸入正確答案↓"_s
                                      << QStringList() << true;
    QTest::newRow("left number") << "Label1" << QAccessible::StaticText << u"歡迎~~"_s << QStringList() << false;
    QTest::newRow("right number") << "Label3" << QAccessible::StaticText << u"Welcome~~"_s << QStringList() << false;
    QTest::newRow("credit line") << "Label7" << QAccessible::StaticText << u"Made by Rinvel"_s << QStringList()
                                 << false;
    QTest::newRow("the window") << "Form1" << QAccessible::Window << u"Tolvani"_s << QStringList() << true;
}

void AccessibilityTest::rolesNamesAndActions()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QStringList, actions);
    QFETCH(bool, focusable);

    QAccessibleInterface *iface = accessible(control);
    QVERIFY(iface && iface->isValid());
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    if (!actions.isEmpty()) {
        QVERIFY(iface->actionInterface());
        QCOMPARE(iface->actionInterface()->actionNames(), actions);
    }
    if (control != u"Form1"_s)
        QCOMPARE(bool(iface->state().focusable), focusable);
    if (role == QAccessible::EditableText)
        QVERIFY(iface->editableTextInterface());
}

void AccessibilityTest::theProgramIsNamed()
{
    QAccessibleInterface *application = QAccessible::queryAccessibleInterface(qApp);
    QVERIFY(application);
    QCOMPARE(application->role(), QAccessible::Application);
    QCOMPARE(application->text(QAccessible::Name), u"Tolvani"_s);
}

// The name-change events that announce the new numbers reach a screen
// reader only through a platform bridge, which the offscreen platform lacks:
// tst_atspi hears them on a real accessibility bus.
void AccessibilityTest::pressingStartBeginsARound()
{
    press(u"Label5"_s);
    QCOMPARE(accessible(u"Label1"_s)->text(QAccessible::Name), u"歡迎~~"_s); // not before the call returns
    QTRY_COMPARE(accessible(u"Label1"_s)->text(QAccessible::Name), u"37"_s);
    QCOMPARE(accessible(u"Label3"_s)->text(QAccessible::Name), u"58"_s);
    QCOMPARE(focusedControl(), u"Text1"_s);
    QCOMPARE(window()->findChild<QWidget *>(u"Label5"_s)->focusPolicy(), Qt::NoFocus);
}

void AccessibilityTest::pressingCheckShowsTheVerdict_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("boxStartsWith");

    QTest::newRow("right") << "95" << u"正確~恭喜~"_s;
    QTest::newRow("wrong") << "94" << u"錯~Sorry~"_s;
    QTest::newRow("not a number") << "abc" << u"請輸入數字"_s; // the same click delivery
}

void AccessibilityTest::pressingCheckShowsTheVerdict()
{
    QFETCH(QString, answer);
    QFETCH(QString, boxStartsWith);

    press(u"Label5"_s);
    QTRY_COMPARE(accessible(u"Label1"_s)->text(QAccessible::Name), u"37"_s);

    // Typed through the accessible text interface, as a screen reader would.
    QAccessibleEditableTextInterface *field = accessible(u"Text1"_s)->editableTextInterface();
    field->insertText(0, answer);
    QCOMPARE(m_quiz->control<QLineEdit>(u"Text1"_s)->text(), answer);

    MessageBoxAnswerer answerer;
    press(u"Label6"_s);
    QTRY_COMPARE(answerer.boxes.size(), 1);
    QVERIFY2(answerer.boxes.first().text.startsWith(boxStartsWith), qPrintable(answerer.boxes.first().text));
    QCOMPARE(focusedControl(), u"Text1"_s);
}

namespace {

// The names a widget has each time it is shown.
class ShowRecorder : public QObject
{
public:
    explicit ShowRecorder(QWidget *widget) { widget->installEventFilter(this); }

    QStringList names;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            names.append(static_cast<QWidget *>(watched)->accessibleName());
        return false;
    }
};

} // namespace

// Screen readers speak changes to the focused control only, and the focus
// stays in the answer field: the new pair is read out as the row shows it,
// by a notification, which screen readers read out as it is shown (on a
// real accessibility bus, tst_orca_* hear Orca speak it).
void AccessibilityTest::newNumbersAreReadOutOnce()
{
    auto *announcer = m_quiz->control(u"LabelAnnouncer"_s);
    QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->role(), QAccessible::Notification);
    QCOMPARE(announcer->size(), QSize(0, 0));
    ShowRecorder shown(announcer);

    press(u"Label5"_s);
    QTRY_COMPARE(shown.names, QStringList{u"37 + 58"_s});
    QTest::qWait(100);
    QCOMPARE(shown.names.size(), 1); // once for both numbers
    QCOMPARE(focusedControl(), u"Text1"_s);
}

// A screen reader puts the field's line together from its attribute runs.
void AccessibilityTest::theAnswerIsOneRunOfText_data()
{
    QTest::addColumn<QString>("answer");

    QTest::newRow("a number") << "40";
    QTest::newRow("one digit") << "7";
    QTest::newRow("not a number") << "abc";
    QTest::newRow("Chinese") << u"四十"_s;
}

void AccessibilityTest::theAnswerIsOneRunOfText()
{
    QFETCH(QString, answer);

    m_quiz->control<QLineEdit>(u"Text1"_s)->setText(answer);
    QAccessibleTextInterface *text = accessible(u"Text1"_s)->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), answer.size());
    for (int offset = 0; offset < answer.size(); ++offset) {
        int start = -1, end = -1;
        text->attributes(offset, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, int(answer.size())));
    }
    QCOMPARE(text->text(0, text->characterCount()), answer);
    // -2 stands for the caret's offset.
    text->setCursorPosition(0);
    int start = -1, end = -1;
    QCOMPARE(text->textAtOffset(-2, QAccessible::CharBoundary, &start, &end), answer.left(1));
}

// Where the program draws its own title rows (on Wayland), a form lies in a
// frame, which becomes the active window: screen readers follow the focus
// only inside that.
void AccessibilityTest::aFramedFormIsAPaneOfItsFrame()
{
    runtime::TitledFrame frame;
    frame.setWindowTitle(u"Tolvani"_s);
    auto *form = new runtime::FormWindow(u":/window/background.bmp"_s, {});
    QCOMPARE(QAccessible::queryAccessibleInterface(form)->role(), QAccessible::Window);
    form->setParent(&frame);

    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&frame);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), u"Tolvani"_s);
    QCOMPARE(QAccessible::queryAccessibleInterface(form)->role(), QAccessible::Client);
}

TOLVANI_WIDGET_TEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
