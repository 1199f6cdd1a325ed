// Plays the Windows program (make windows) under Wine on a real X server, as
// ports/windows/test-under-wine sets them up: a fresh Wine prefix, Xvfb, no
// window manager. What the program shows is read off the screen
// (ScreenText.h), against the texts it may show drawn first by the Windows
// program's own Qt under Wine (draw_texts.cpp).

#include "ButtonPoints.h"
#include "FinePicture.h"
#include "Picture.h"
#include "ScreenText.h"
#include "X11Desktop.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The window's inside, at 100 %.
const QSize ClientSize(runtime::pixels(Form1Description.clientWidth), runtime::pixels(Form1Description.clientHeight));

// The window's picture, as drawn at a scale of 1 or 2.
QImage pictureAt(int scale)
{
    if (scale == 2)
        return runtime::bitmapImage(finePicture()).convertToFormat(QImage::Format_RGB32);
    return QImage(u":/window/background.bmp"_s).convertToFormat(QImage::Format_RGB32);
}

// The texts a box may show (the verdicts, and the warning for "abc" in
// English-speaking Windows' way of writing 12.5), and its button's (in
// English and in Traditional Chinese).
const QStringList BoxTexts{u"正確~恭喜~"_s, u"錯~Sorry~"_s, u"請輸入數字（例如 12.5）：「abc」不是數字。"_s};
const QStringList ButtonTexts{u"OK"_s, u"確定"_s};

// Where the box's texts are shown, as draw_texts.cpp names it.
const QString BoxText = u"QMessageBox"_s;
const QString BoxButton = u"QMessageBox button"_s;

QProcessEnvironment wineEnvironment(const QString &locale)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // This test's own Qt runs offscreen; the program's is Qt for Windows.
    environment.remove(u"QT_QPA_PLATFORM"_s);
    environment.insert(u"LANG"_s, locale);
    environment.insert(u"LC_ALL"_s, locale);
    return environment;
}

} // namespace

class WineTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void windowShowsItsPictureAtItsSize_data();
    void windowShowsItsPictureAtItsSize();
    void playsARound();
    void boxButtonSpeaksTheDesktopsLanguage_data();
    void boxButtonSpeaksTheDesktopsLanguage();
    void closingTheWindowEndsTheProgram();

private:
    // Starts the program under Wine in `locale`, on a screen of `dpi` dots
    // an inch (Windows' 96 is 100 %), and waits until its window is drawn.
    bool startProgram(const QString &locale = u"C.UTF-8"_s, int dpi = 96);
    // The box that opens over the window.
    Window waitForBox();
    // Draws every text the test reads as the program draws it, under Wine
    // (draw_texts.cpp), into m_drawn.
    void drawTexts();
    // Which of `candidates` the window shows in `rect`, where it is shown;
    // empty when none clearly, within 10 seconds.
    QString read(Window window, const QRect &rect, const QString &where, const QStringList &candidates);
    // Which number a label shows, 1 to 100; 0 when none clearly.
    int numberIn(const QString &label);
    // Which of BoxTexts the box shows (BoxText), or of ButtonTexts its
    // button (BoxButton).
    QString boxText(Window box, const QString &where);
    // Closes a box with its default button and waits until it is gone.
    bool closeBox(Window box);

    X11Desktop m_desktop;
    QProcess m_program;
    Window m_window = 0;
    QTemporaryDir m_drawings;
    QHash<QString, QImage> m_drawn; // by where, a tab, and the text
};

void WineTest::initTestCase()
{
    QVERIFY2(m_desktop.isOpen(), "no X server with XTest: ports/windows/test-under-wine starts one");
    QVERIFY2(QFile::exists(qEnvironmentVariable("TOLVANI_WINDOWS_PROGRAM")),
             "TOLVANI_WINDOWS_PROGRAM names tolvani.exe");
    QVERIFY2(QFile::exists(qEnvironmentVariable("TOLVANI_DRAW_TEXTS")), "TOLVANI_DRAW_TEXTS names draw_texts.exe");
    drawTexts();
}

bool WineTest::startProgram(const QString &locale, int dpi)
{
    const QProcessEnvironment environment = wineEnvironment(locale);
    // The display scaling of Windows' settings, where Wine keeps it.
    QProcess setting;
    setting.setProcessEnvironment(environment);
    setting.start(qEnvironmentVariable("WINE"),
                  {u"reg"_s, u"add"_s, u"HKCU\\Control Panel\\Desktop"_s, u"/v"_s, u"LogPixels"_s, u"/t"_s,
                   u"REG_DWORD"_s, u"/d"_s, QString::number(dpi), u"/f"_s});
    if (!setting.waitForFinished(60000) || setting.exitCode() != 0)
        return false;

    m_program.setProcessEnvironment(environment);
    m_program.setProcessChannelMode(QProcess::ForwardedChannels);
    m_program.start(qEnvironmentVariable("WINE"), {qEnvironmentVariable("TOLVANI_WINDOWS_PROGRAM")});
    if (!m_program.waitForStarted())
        return false;
    m_window = m_desktop.waitForTopLevel([&](Window w) { return m_desktop.caption(w) == u"Tolvani"_s; }, 60000);
    // Drawn once the bottom right corner of its picture is.
    const int scale = dpi / 96;
    const QImage picture = pictureAt(scale);
    const QRect corner(QPoint(ClientSize.width() - 20, ClientSize.height() - 20) * scale, QSize(20, 20) * scale);
    return m_window && QTest::qWaitFor([&] { return m_desktop.grab(m_window, corner) == picture.copy(corner); }, 20000);
}

void WineTest::cleanup()
{
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished();
    }
    // Wine takes a moment to take a killed program's windows away; the next
    // test must not find them.
    const auto programsWindow = [&](Window w) { return m_desktop.caption(w) == u"Tolvani"_s; };
    QVERIFY(
        QTest::qWaitFor([&] { return !std::ranges::any_of(m_desktop.viewableTopLevels(), programsWindow); }, 10000));
    m_window = 0;
}

Window WineTest::waitForBox()
{
    return m_desktop.waitForTopLevel([&](Window w) { return w != m_window && m_desktop.caption(w) == u"Tolvani"_s; },
                                     20000);
}

void WineTest::drawTexts()
{
    // Every text the test reads, where it is shown.
    QList<std::pair<QString, QString>> texts;
    for (const QString &label : {u"Label1"_s, u"Label3"_s})
        for (int n = 1; n <= 100; ++n)
            texts.append({label, QString::number(n)});
    for (const QString &text : BoxTexts)
        texts.append({BoxText, text});
    for (const QString &text : ButtonTexts)
        texts.append({BoxButton, text});

    QByteArray jobs;
    for (const auto &[where, text] : texts)
        jobs += (where + u'\t' + text + u'\n').toUtf8();
    QFile file(m_drawings.filePath(u"jobs"_s));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(jobs) == jobs.size());
    file.close();
    QProcess drawing;
    drawing.setProcessEnvironment(wineEnvironment(u"C.UTF-8"_s));
    drawing.setProcessChannelMode(QProcess::ForwardedChannels);
    drawing.start(qEnvironmentVariable("WINE"),
                  {qEnvironmentVariable("TOLVANI_DRAW_TEXTS"), file.fileName(), m_drawings.path()});
    QVERIFY(drawing.waitForFinished(120000));
    QCOMPARE(drawing.exitCode(), 0);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QImage drawn(m_drawings.filePath(u"%1.png"_s.arg(i)));
        QVERIFY2(!drawn.isNull(), qPrintable(texts[i].second));
        m_drawn.insert(texts[i].first + u'\t' + texts[i].second, drawn);
    }
}

QString WineTest::read(Window window, const QRect &rect, const QString &where, const QStringList &candidates)
{
    QList<QImage> patterns;
    for (const QString &candidate : candidates)
        patterns << m_drawn.value(where + u'\t' + candidate);
    // Until it is drawn, and drawn to the end.
    QImage shown;
    screentext::Reading reading;
    (void)QTest::qWaitFor(
        [&] {
            shown = m_desktop.grab(window, rect);
            reading = screentext::readText(shown, candidates, patterns);
            return !reading.text.isEmpty();
        },
        10000);
    if (reading.text.isEmpty()) {
        // Kept for a look.
        static int unclear = 0;
        const QString kept = QDir::temp().filePath(u"tst_wine-unclear-%1.png"_s.arg(++unclear));
        shown.save(kept);
        qWarning("%s shows none of its texts clearly (kept as %s); the likeliest: %s", qPrintable(where),
                 qPrintable(kept), qPrintable(reading.scores));
    }
    return reading.text;
}

int WineTest::numberIn(const QString &label)
{
    QStringList numbers;
    for (int n = 1; n <= 100; ++n)
        numbers << QString::number(n);
    return read(m_window, rectOf(label), label, numbers).toInt();
}

QString WineTest::boxText(Window box, const QString &where)
{
    // The text fills the box's upper half, the button its lower one.
    const QSize size = m_desktop.size(box);
    const bool button = where == BoxButton;
    const QRect half(0, button ? size.height() / 2 : 0, size.width(), size.height() / 2);
    return read(box, half, where, button ? ButtonTexts : BoxTexts);
}

bool WineTest::closeBox(Window box)
{
    m_desktop.pressKey(box, XK_Return);
    return QTest::qWaitFor([&] { return !m_desktop.isViewable(box); }, 10000);
}

void WineTest::windowShowsItsPictureAtItsSize_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("100 %") << 1;
    QTest::newRow("200 %") << 2;
}

void WineTest::windowShowsItsPictureAtItsSize()
{
    QFETCH(int, scale);
    QVERIFY2(startProgram(u"C.UTF-8"_s, 96 * scale), "the program's window did not appear whole");
    QCOMPARE(m_desktop.size(m_window), QSize(349, 250) * scale);
    // Right of the controls, which end by x = 233, the window is its picture,
    // drawn afresh at 200 %, not enlarged.
    const QRect pictureOnly(QPoint(236, 0) * scale,
                            QPoint(ClientSize.width(), ClientSize.height()) * scale - QPoint(1, 1));
    QCOMPARE(m_desktop.grab(m_window, pictureOnly), pictureAt(scale).copy(pictureOnly));
}

void WineTest::playsARound()
{
    QVERIFY2(startProgram(), "the program's window did not appear whole");
    const QImage welcome = m_desktop.grab(m_window, rectOf(u"Label1"));
    m_desktop.click(m_window, StartButton);
    QVERIFY(QTest::qWaitFor([&] { return m_desktop.grab(m_window, rectOf(u"Label1")) != welcome; }, 10000));
    const int first = numberIn(u"Label1"_s);
    const int second = numberIn(u"Label3"_s);
    QVERIFY2(first >= 1 && first <= 100 && second >= 1 && second <= 100, "the labels show no numbers from 1 to 100");

    const QList<std::pair<QString, QString>> answers{
        {QString::number(first + second), BoxTexts[0]},
        {QString::number(first + second + 1), BoxTexts[1]},
        {u"abc"_s, BoxTexts[2]},
    };
    for (const auto &[answer, verdict] : answers) {
        // The field takes the keys wherever the window has the focus.
        for (int i = 0; i < 4; ++i)
            m_desktop.pressKey(m_window, XK_BackSpace);
        m_desktop.type(m_window, answer);
        m_desktop.click(m_window, CheckButton);
        const Window box = waitForBox();
        QVERIFY2(box, qPrintable(u"no box for the answer "_s + answer));
        const QString shown = boxText(box, BoxText);
        QVERIFY2(shown == verdict,
                 qPrintable(u"for %1 + %2, the answer %3 got: %4"_s.arg(first).arg(second).arg(answer, shown)));
        QVERIFY(closeBox(box));
        // Two clicks on one spot within a double click's time would be a
        // double click.
        QTest::qWait(600);
    }
    QCOMPARE(m_program.state(), QProcess::Running);
}

void WineTest::boxButtonSpeaksTheDesktopsLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("button");
    QTest::newRow("C") << u"C.UTF-8"_s << u"OK"_s;
    QTest::newRow("zh_TW") << u"zh_TW.UTF-8"_s << u"確定"_s;
}

void WineTest::boxButtonSpeaksTheDesktopsLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, button);
    QVERIFY2(startProgram(locale), "the program's window did not appear whole");
    m_desktop.click(m_window, CheckButton); // an empty answer: the warning
    const Window box = waitForBox();
    QVERIFY2(box, "no box opened");
    QCOMPARE(boxText(box, BoxButton), button);
    QVERIFY(closeBox(box));
}

void WineTest::closingTheWindowEndsTheProgram()
{
    QVERIFY2(startProgram(), "the program's window did not appear whole");
    m_desktop.closeThroughTheWindowSystem(m_window);
    QVERIFY(m_program.waitForFinished(20000));
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
}

QTEST_MAIN(WineTest)
#include "tst_wine.moc"
