// Runs the real program on a real X server (the test runs under xvfb-run) and
// deals with its window the way a window manager and a player would: through
// X11 alone, with XTest for the mouse and the keyboard.

#include "ButtonPoints.h"
#include "X11Desktop.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class X11WindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void windowHasItsCaptionAndAFixedSize();
    void playsARoundAndGoesOn();
    void closingTheWindowEndsTheProgram();
    void desktopEntryNamesTheWindowsClass();
    void aMissingChineseFaceIsReported();

private:
    // Starts the program and finds its window; false when none appears.
    bool startProgram(const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
    // What the program has written to standard error so far.
    QString programErrors();

    X11Desktop m_desktop;
    QProcess m_program;
    QString m_errors;
    Window m_window = 0;
};

void X11WindowTest::initTestCase()
{
    QVERIFY2(m_desktop.isOpen(), "no X server with XTest: run this test under xvfb-run");
}

bool X11WindowTest::startProgram(const QProcessEnvironment &environment)
{
    const QString program = qEnvironmentVariable("TOLVANI_PROGRAM");
    if (program.isEmpty())
        qFatal("TOLVANI_PROGRAM names the program to start");
    // Standard error is kept for the tests to read, and shown after each.
    m_program.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    m_program.setProcessEnvironment(environment);
    m_program.start(program, {});
    if (!m_program.waitForStarted())
        return false;
    m_window = m_desktop.waitForTopLevel([&](Window w) { return m_desktop.caption(w) == u"Tolvani"_s; });
    return m_window != 0;
}

QString X11WindowTest::programErrors()
{
    m_errors += QString::fromLocal8Bit(m_program.readAllStandardError());
    return m_errors;
}

void X11WindowTest::cleanup()
{
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished();
    }
    if (!programErrors().isEmpty())
        qInfo("the program said: %s", qPrintable(m_errors));
    m_errors.clear();
    m_window = 0;
}

void X11WindowTest::windowHasItsCaptionAndAFixedSize()
{
    QVERIFY(startProgram());
    QCOMPARE(m_desktop.caption(m_window), u"Tolvani"_s);
    QCOMPARE(m_desktop.property(m_window, "WM_NAME", XA_STRING), QByteArray("Tolvani"));

    QCOMPARE(m_desktop.size(m_window), QSize(349, 250));

    XSizeHints hints{};
    long supplied = 0;
    QVERIFY(XGetWMNormalHints(m_desktop.display(), m_window, &hints, &supplied));
    QVERIFY(hints.flags & PMinSize);
    QVERIFY(hints.flags & PMaxSize);
    QCOMPARE(QSize(hints.min_width, hints.min_height), QSize(349, 250));
    QCOMPARE(QSize(hints.max_width, hints.max_height), QSize(349, 250));

    // Motif hints: which decorations the window manager should draw.
    constexpr long DecorationsFlag = 1L << 1;
    constexpr long DecorMinimize = 1L << 5, DecorMaximize = 1L << 6, DecorMenu = 1L << 4, DecorTitle = 1L << 3;
    const QByteArray motif = m_desktop.property(m_window, "_MOTIF_WM_HINTS", m_desktop.atom("_MOTIF_WM_HINTS"));
    QVERIFY(motif.size() >= int(3 * sizeof(long)));
    const long *fields = reinterpret_cast<const long *>(motif.constData());
    QVERIFY(fields[0] & DecorationsFlag);
    QCOMPARE(fields[2] & (DecorMinimize | DecorMaximize), 0L);
    QCOMPARE(fields[2] & (DecorMenu | DecorTitle), DecorMenu | DecorTitle);
}

void X11WindowTest::playsARoundAndGoesOn()
{
    QVERIFY(startProgram());
    const QRect label1 = rectOf(u"Label1");
    const QImage welcome = m_desktop.grab(m_window, label1);

    m_desktop.click(m_window, StartButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_desktop.grab(m_window, label1) != welcome, 10000);

    m_desktop.pressKey(m_window, XK_1);
    m_desktop.pressKey(m_window, XK_2);
    m_desktop.click(m_window, CheckButton);
    const Window box = m_desktop.waitForTopLevel([&](Window w) { return w != m_window; });
    QVERIFY2(box, "no message box appeared");
    QCOMPARE(m_desktop.caption(box), u"Tolvani"_s);

    m_desktop.pressKey(box, XK_Return); // the box's OK
    QTRY_VERIFY_WITH_TIMEOUT(!m_desktop.isViewable(box), 10000);

    // The window plays on: the same answer checked again brings a new box.
    // (Clicked a little aside: two quick clicks on one spot are a double
    // click, which a label-button ignores.)
    m_desktop.click(m_window, CheckButton + QPoint(10, 0));
    const Window again = m_desktop.waitForTopLevel([&](Window w) { return w != m_window; });
    QVERIFY2(again, "the window took no click after the box closed");
    m_desktop.pressKey(again, XK_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!m_desktop.isViewable(again), 10000);
    QCOMPARE(m_program.state(), QProcess::Running);
    QVERIFY(m_desktop.isViewable(m_window));
}

void X11WindowTest::closingTheWindowEndsTheProgram()
{
    QVERIFY(startProgram());
    m_desktop.closeThroughTheWindowSystem(m_window);
    QVERIFY(m_program.waitForFinished(10000));
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
}

void X11WindowTest::desktopEntryNamesTheWindowsClass()
{
    // Docks that tie a window to its launcher by its X11 class find the
    // launcher through StartupWMClass.
    QVERIFY(startProgram());
    const QList<QByteArray> wmClass = m_desktop.property(m_window, "WM_CLASS", XA_STRING).split('\0');
    QVERIFY(wmClass.size() >= 2);

    QFile entry(qEnvironmentVariable("TOLVANI_DESKTOP_ENTRY"));
    QVERIFY2(entry.open(QIODevice::ReadOnly), qPrintable(entry.fileName()));
    QByteArray startupClass;
    for (const QByteArray &line : entry.readAll().split('\n'))
        if (line.startsWith("StartupWMClass="))
            startupClass = line.mid(int(qstrlen("StartupWMClass=")));
    QCOMPARE(startupClass, wmClass.at(1));
}

void X11WindowTest::aMissingChineseFaceIsReported()
{
    // A font configuration of its own whose only faces are Latin ones.
    QTemporaryDir fonts;
    QVERIFY(fonts.isValid());
    QFile configuration(fonts.filePath(u"fonts.conf"_s));
    QVERIFY(configuration.open(QIODevice::WriteOnly));
    configuration.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                        "  <dir>/usr/share/fonts/truetype/liberation2</dir>\n"
                        "  <cachedir>"
                        + fonts.filePath(u"cache"_s).toUtf8() + "</cachedir>\n</fontconfig>\n");
    configuration.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"FONTCONFIG_FILE"_s, configuration.fileName());

    // The window opens all the same, and the program says what is missing.
    QVERIFY(startProgram(environment));
    QTRY_VERIFY_WITH_TIMEOUT(programErrors().contains(u"fonts-arphic-uming"_s), 10000);
    QCOMPARE(programErrors().count(u"Traditional Chinese"_s), 1);
    QCOMPARE(m_program.state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(X11WindowTest)
#include "tst_x11window.moc"
