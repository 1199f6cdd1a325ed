// The toolkit's own words, the message boxes' button and the answer field's
// menu, in the desktop's language. CTest runs this program once for each
// language it knows, with LANG (and LC_ALL, LANGUAGE) set to it: what the
// program reads at start, as on a desktop of that language.

#include "Form1.h"
#include "MessageBoxAnswerer.h"
#include "Messages.h"
#include "QuizWindow.h"
#include "WidgetTestMain.h"

#include <QAction>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTest>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct ToolkitWords
{
    QString ok;   // the message box's one button
    QString undo; // the first entry of the answer field's menu
    QString paste;
};

// By the desktop's locale, as the environment names it.
const std::map<QString, ToolkitWords> Expected{
    {u"zh_TW"_s, {u"確定"_s, u"復原(&U)"_s, u"貼上(&P)"_s}},
    {u"en_US"_s, {u"OK"_s, u"&Undo"_s, u"&Paste"_s}},
};

} // namespace

class ToolkitWordsTest : public QObject
{
    Q_OBJECT

private slots:
    void speaksTheDesktopsLanguage();
};

void ToolkitWordsTest::speaksTheDesktopsLanguage()
{
    const QString desktop = QLocale::system().name();
    const auto expected = Expected.find(desktop);
    QVERIFY2(expected != Expected.end(), qPrintable(u"no words known for the locale %1"_s.arg(desktop)));

    MessageBoxAnswerer answerer;
    runtime::ShowMessage(u"正確~恭喜~"_s);
    QCOMPARE(answerer.boxes.size(), 1);
    QCOMPARE(answerer.boxes.first().buttonTexts, QStringList{expected->second.ok});

    QuizWindow quiz({});
    const std::unique_ptr<QMenu> menu(quiz.control<QLineEdit>(u"Text1"_s)->createStandardContextMenu());
    QStringList entries;
    for (const QAction *action : menu->actions())
        entries << action->text().section(u'\t', 0, 0); // without the shortcut
    QVERIFY2(entries.contains(expected->second.undo), qPrintable(entries.join(u", ")));
    QVERIFY2(entries.contains(expected->second.paste), qPrintable(entries.join(u", ")));
}

TOLVANI_WIDGET_TEST_MAIN(ToolkitWordsTest)
#include "tst_toolkit_words.moc"
