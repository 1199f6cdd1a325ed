// Title rows: the one the program draws on Wayland (the caption in the
// desktop's title font, active and inactive windows told apart, a divider
// that shows on light and dark themes), and the room message boxes leave
// for the desktop's own title bar elsewhere.

#include "BoxColours.h"
#include "MessageBoxAnswerer.h"
#include "Messages.h"
#include "Platform.h"
#include "TitleBars.h"
#include "TitleRow.h"
#include "WidgetTestMain.h"

#include <QFontDatabase>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A window with the program's title row, as the frame on Wayland has.
std::unique_ptr<QWidget> windowWithTitleRow()
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(u"Tolvani"_s);
    window->resize(349, 250);
    runtime::addTitleRow(window.get());
    return window;
}

QWidget *titleRowOf(QWidget *window)
{
    return window->findChild<QWidget *>(u"TitleRow"_s);
}

} // namespace

class TitleRowsTest : public QObject
{
    Q_OBJECT

private slots:
    void captionIsInTheDesktopsTitleFont();
    void activeAndInactiveWindowsDiffer();
    void dividerShowsOnEveryTheme_data();
    void dividerShowsOnEveryTheme();
    void boxesLeaveRoomForTheirTitle();
};

void TitleRowsTest::captionIsInTheDesktopsTitleFont()
{
    // The application font is the form's Ming face, which sets "Tolvani"
    // as "To1vani".
    const auto window = windowWithTitleRow();
    const QFont caption = titleRowOf(window.get())->font();
    QCOMPARE(caption.family(), QFontDatabase::systemFont(QFontDatabase::TitleFont).family());
    QVERIFY(caption.family() != QApplication::font().family());
}

void TitleRowsTest::activeAndInactiveWindowsDiffer()
{
    const auto first = windowWithTitleRow(), second = windowWithTitleRow();
    first->show();
    second->show();
    first->activateWindow();
    QTRY_VERIFY(first->isActiveWindow());
    const QImage active = titleRowOf(first.get())->grab().toImage();
    second->activateWindow();
    QTRY_VERIFY(!first->isActiveWindow());
    const QImage inactive = titleRowOf(first.get())->grab().toImage();
    QVERIFY(active != inactive);
}

void TitleRowsTest::dividerShowsOnEveryTheme_data()
{
    // Palettes as Qt makes them from a button colour: the text colours
    // follow, light on dark.
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << QPalette(QColor(0xef, 0xef, 0xef));
    QTest::newRow("dark") << QPalette(QColor(0x35, 0x35, 0x35));
}

void TitleRowsTest::dividerShowsOnEveryTheme()
{
    QFETCH(QPalette, palette);
    const auto window = windowWithTitleRow();
    window->setPalette(palette);
    QWidget *row = titleRowOf(window.get());
    const QImage shot = row->grab().toImage();
    const QColor ground = shot.pixelColor(4, 2), divider = shot.pixelColor(4, shot.height() - 1);
    // WCAG's least contrast for the parts of an interface that are not text.
    QVERIFY2(runtime::contrastRatio(ground, divider) >= 3,
             qPrintable(u"%1 on %2"_s.arg(divider.name(), ground.name())));
}

void TitleRowsTest::boxesLeaveRoomForTheirTitle()
{
    // Here (no Wayland) the desktop draws the boxes' title bars, with the
    // caption between its buttons.
    QVERIFY(!runtime::drawsOwnTitleRows());
    MessageBoxAnswerer answerer;
    runtime::ShowMessage(u"錯~Sorry~"_s);
    runtime::showWarning(u"?"_s);
    QCOMPARE(answerer.boxes.size(), 2);
    for (const MessageBoxAnswerer::Box &box : std::as_const(answerer.boxes))
        QVERIFY2(box.width >= runtime::titleBarWidthFor(box.title), qPrintable(QString::number(box.width)));
}

TOLVANI_WIDGET_TEST_MAIN(TitleRowsTest)
#include "tst_title_rows.moc"
