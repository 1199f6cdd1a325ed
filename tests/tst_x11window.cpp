// Runs the real program on a real X server (the test runs under xvfb-run) and
// deals with its window the way a window manager and a player would: through
// X11 alone, with XTest for the mouse and the keyboard.

#include "ButtonPoints.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <functional>

using namespace Qt::StringLiterals;

// Windows come and go while the test looks at them; a request about one that
// has just gone is no failure of the program's.
static int ignoreXErrors(Display *, XErrorEvent *)
{
    return 0;
}

class X11WindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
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
    Atom atom(const char *name) { return XInternAtom(m_display, name, False); }
    QByteArray property(Window window, const char *name, Atom type);
    QString caption(Window window) { return QString::fromUtf8(property(window, "_NET_WM_NAME", atom("UTF8_STRING"))); }
    bool isViewable(Window window);
    QList<Window> viewableTopLevels();
    Window waitForTopLevel(const std::function<bool(Window)> &wanted);
    QPoint rootPosition(Window window, QPoint local);
    QList<unsigned long> grab(Window window, const QRect &rect);
    void click(Window window, QPoint local);
    void pressKey(Window window, KeySym key);
    void closeThroughTheWindowSystem(Window window);

    Display *m_display = nullptr;
    QProcess m_program;
    QString m_errors;
    Window m_window = 0;
};

void X11WindowTest::initTestCase()
{
    m_display = XOpenDisplay(nullptr);
    QVERIFY2(m_display, "no X server: run this test under xvfb-run");
    XSetErrorHandler(ignoreXErrors);
    int event, error, major, minor;
    QVERIFY(XTestQueryExtension(m_display, &event, &error, &major, &minor));
}

void X11WindowTest::cleanupTestCase()
{
    if (m_display)
        XCloseDisplay(m_display);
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
    m_window = waitForTopLevel([&](Window w) { return caption(w) == u"Tolvani"_s; });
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

QByteArray X11WindowTest::property(Window window, const char *name, Atom type)
{
    Atom actualType;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    QByteArray value;
    const int status = XGetWindowProperty(m_display, window, atom(name), 0, 1024, False, type, &actualType, &format,
                                          &count, &after, &data);
    if (status == Success && data) {
        const int bytes = int(count * (format == 32 ? sizeof(long) : format / 8));
        value = QByteArray(reinterpret_cast<const char *>(data), bytes);
        XFree(data);
    }
    return value;
}

bool X11WindowTest::isViewable(Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable;
}

QList<Window> X11WindowTest::viewableTopLevels()
{
    // No window manager runs, so top-level windows are the root's children.
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    QList<Window> found;
    if (XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i)
            if (isViewable(children[i]))
                found << children[i];
        XFree(children);
    }
    return found;
}

Window X11WindowTest::waitForTopLevel(const std::function<bool(Window)> &wanted)
{
    Window found = 0;
    (void)QTest::qWaitFor(
        [&] {
            for (Window window : viewableTopLevels())
                if (wanted(window)) {
                    found = window;
                    return true;
                }
            return false;
        },
        15000);
    return found;
}

QPoint X11WindowTest::rootPosition(Window window, QPoint local)
{
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), local.x(), local.y(), &x, &y, &child);
    return {x, y};
}

// The pixels of a rectangle of the window, row by row.
QList<unsigned long> X11WindowTest::grab(Window window, const QRect &rect)
{
    XImage *image = XGetImage(m_display, window, rect.x(), rect.y(), unsigned(rect.width()), unsigned(rect.height()),
                              AllPlanes, ZPixmap);
    QList<unsigned long> pixels;
    if (!image)
        return pixels;
    for (int y = 0; y < rect.height(); ++y)
        for (int x = 0; x < rect.width(); ++x)
            pixels << XGetPixel(image, x, y);
    XDestroyImage(image);
    return pixels;
}

void X11WindowTest::click(Window window, QPoint local)
{
    const QPoint at = rootPosition(window, local);
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), at.x(), at.y(), 0);
    XTestFakeButtonEvent(m_display, Button1, True, 0);
    XTestFakeButtonEvent(m_display, Button1, False, 0);
    XFlush(m_display);
}

void X11WindowTest::pressKey(Window window, KeySym key)
{
    // With no window manager nobody hands out the focus: take it, as a
    // player's click on the window would.
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    const KeyCode code = XKeysymToKeycode(m_display, key);
    XTestFakeKeyEvent(m_display, code, True, 0);
    XTestFakeKeyEvent(m_display, code, False, 0);
    XFlush(m_display);
}

void X11WindowTest::closeThroughTheWindowSystem(Window window)
{
    // What a window manager sends for the close box, the system menu's Close
    // and Alt+F4.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(atom("WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XFlush(m_display);
}

void X11WindowTest::windowHasItsCaptionAndAFixedSize()
{
    QVERIFY(startProgram());
    QCOMPARE(caption(m_window), u"Tolvani"_s);
    QCOMPARE(property(m_window, "WM_NAME", XA_STRING), QByteArray("Tolvani"));

    XWindowAttributes attributes;
    QVERIFY(XGetWindowAttributes(m_display, m_window, &attributes));
    QCOMPARE(QSize(attributes.width, attributes.height), QSize(349, 250));

    XSizeHints hints{};
    long supplied = 0;
    QVERIFY(XGetWMNormalHints(m_display, m_window, &hints, &supplied));
    QVERIFY(hints.flags & PMinSize);
    QVERIFY(hints.flags & PMaxSize);
    QCOMPARE(QSize(hints.min_width, hints.min_height), QSize(349, 250));
    QCOMPARE(QSize(hints.max_width, hints.max_height), QSize(349, 250));

    // Motif hints: which decorations the window manager should draw.
    constexpr long DecorationsFlag = 1L << 1;
    constexpr long DecorMinimize = 1L << 5, DecorMaximize = 1L << 6, DecorMenu = 1L << 4, DecorTitle = 1L << 3;
    const QByteArray motif = property(m_window, "_MOTIF_WM_HINTS", atom("_MOTIF_WM_HINTS"));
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
    const QList<unsigned long> welcome = grab(m_window, label1);

    click(m_window, StartButton);
    QTRY_VERIFY_WITH_TIMEOUT(grab(m_window, label1) != welcome, 10000);

    pressKey(m_window, XK_1);
    pressKey(m_window, XK_2);
    click(m_window, CheckButton);
    const Window box = waitForTopLevel([&](Window w) { return w != m_window; });
    QVERIFY2(box, "no message box appeared");
    QCOMPARE(caption(box), u"Tolvani"_s);

    pressKey(box, XK_Return); // the box's OK
    QTRY_VERIFY_WITH_TIMEOUT(!isViewable(box), 10000);

    // The window plays on: the same answer checked again brings a new box.
    // (Clicked a little aside: two quick clicks on one spot are a double
    // click, which a label-button ignores.)
    click(m_window, CheckButton + QPoint(10, 0));
    const Window again = waitForTopLevel([&](Window w) { return w != m_window; });
    QVERIFY2(again, "the window took no click after the box closed");
    pressKey(again, XK_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!isViewable(again), 10000);
    QCOMPARE(m_program.state(), QProcess::Running);
    QVERIFY(isViewable(m_window));
}

void X11WindowTest::closingTheWindowEndsTheProgram()
{
    QVERIFY(startProgram());
    closeThroughTheWindowSystem(m_window);
    QVERIFY(m_program.waitForFinished(10000));
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
}

void X11WindowTest::desktopEntryNamesTheWindowsClass()
{
    // Docks that tie a window to its launcher by its X11 class find the
    // launcher through StartupWMClass.
    QVERIFY(startProgram());
    const QList<QByteArray> wmClass = property(m_window, "WM_CLASS", XA_STRING).split('\0');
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
