// Runs the real program on a real Wayland desktop, started by the test
// inside its own X server (the test runs under xvfb-run) so that the screen
// can be read and the mouse and keyboard worked through X11 as a player
// would: Weston with its X11 back end, or GNOME's mutter nested
// (TOLVANI_COMPOSITOR=mutter). Once natively (WAYLAND_DISPLAY alone) and
// once with XWayland beside it (DISPLAY set too).

#include "ButtonPoints.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <csignal>
#include <optional>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The window's client area: 349 × 250 pixels, its background picture showing
// at the top-left corner and along the bottom rows, which no control covers.
constexpr QSize ClientSize(349, 250);

// Outside the compositor's screen, which is 800 × 600 at the top-left of the
// X server's 1024 × 768: where every move of the pointer starts.
constexpr QPoint Outside(1000, 750);

// Where the pointer rests under Weston: on its panel, where no window opens.
// Weston's X11 back end keeps drawing the pointer where it last saw it in
// its window, which a window opened later may cover. (mutter's does not.)
constexpr QPoint OnWestonsPanel(700, 16);

// What a graphics driver brings into a program (Mesa's EGL, its DRI
// drivers, the LLVM they compile with). Qt's own libraries link the driver
// loaders (libEGL.so.1, libGLX), which load nothing until asked to.
QStringList graphicsDriverIn(qint64 pid)
{
    QFile maps(u"/proc/%1/maps"_s.arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {u"(no /proc/%1/maps)"_s.arg(pid)};
    static const QRegularExpression driver(u"\\S*(libEGL_mesa|_dri\\.so|libLLVM|libgallium)\\S*"_s);
    QStringList found;
    for (const QRegularExpressionMatch &match : driver.globalMatch(QString::fromLocal8Bit(maps.readAll())))
        if (!found.contains(match.captured()))
            found << match.captured();
    return found;
}

// Whether two pixels differ by no more than `shades` in any colour.
bool near(QRgb now, QRgb before, int shades)
{
    return qAbs(qRed(now) - qRed(before)) <= shades && qAbs(qGreen(now) - qGreen(before)) <= shades
        && qAbs(qBlue(now) - qBlue(before)) <= shades;
}

// Unchanged from before but for the level or two by which mutter 48
// (Debian 13) draws the whole desktop again once a box is open.
bool redrawnAlike(QRgb now, QRgb before)
{
    return near(now, before, 2);
}

// The desktop where it showed before: Weston draws it again a shade
// lighter or darker here and there, never as bright as the window.
bool isDesktop(QRgb now, QRgb before)
{
    return near(now, before, 16);
}

} // namespace

class WaylandTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void playsInAFixedWindowThatOnlyCloses_data();
    void playsInAFixedWindowThatOnlyCloses();
    void boxOpensOverItsWindow_data();
    void boxOpensOverItsWindow();

private:
    void startCompositor();
    void startProgram(bool xwayland, bool throughX);
    // Where the program's window shows, once it is drawn whole.
    std::optional<QPoint> waitForClientArea(bool throughX);
    QImage screen();
    // `what`, for a failed check's message, and where the screen as it is
    // now is kept; nothing is kept when the check held.
    QString failure(bool held, const QString &what, const QString &name);
    // Where the client area's top-left corner is on the screen, if it shows.
    std::optional<QPoint> findClientArea(const QImage &shot);
    // The client area at `origin` is 349 × 250: the picture fills it, and
    // right of it and below it the desktop shows as it did before, from
    // `gap` pixels on (beyond the frame and shadow the desktop may draw).
    bool clientAreaIsWhole(const QImage &shot, QPoint origin, int gap = 2);
    void moveTo(QPoint at);
    // Moves the pointer out of the way of every window.
    void rest();
    void click(QPoint at, int times = 1);
    void type(KeySym key);

    Display *m_display = nullptr;
    QTemporaryDir m_runtime;
    bool m_mutter = false;
    QProcess m_compositor;
    QString m_xwayland;   // XWayland's display, which the compositor names
    QString m_xauthority; // and the key to it, where it asks for one
    QImage m_picture;
    QImage m_desktop; // the screen before the program started
    QProcess m_program;
};

void WaylandTest::initTestCase()
{
    m_display = XOpenDisplay(nullptr);
    QVERIFY2(m_display, "no X server: run this test under xvfb-run");
    int event, error, major, minor;
    QVERIFY(XTestQueryExtension(m_display, &event, &error, &major, &minor));
    m_picture = QImage(u":/window/background.bmp"_s).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!m_picture.isNull());

    m_mutter = qEnvironmentVariable("TOLVANI_COMPOSITOR") == u"mutter"_s;
    startCompositor();
}

void WaylandTest::startCompositor()
{
    // Both want their runtime folder private.
    QVERIFY(m_runtime.isValid());
    QVERIFY(QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_RUNTIME_DIR"_s, m_runtime.path());
    environment.remove(u"WAYLAND_DISPLAY"_s);
    m_compositor.setProcessChannelMode(QProcess::MergedChannels);
    if (m_mutter) {
        // A process group of its own, ended whole: mutter runs under a
        // D-Bus session of its own.
        m_compositor.setChildProcessModifier([] { ::setsid(); });
        environment.insert(u"MUTTER_DEBUG_DUMMY_MODE_SPECS"_s, u"800x600"_s);
        m_compositor.setProcessEnvironment(environment);
        m_compositor.start(u"dbus-run-session"_s,
                           {u"--"_s, u"mutter"_s, u"--nested"_s, u"--wayland"_s, u"--wayland-display=tolvani-test"_s});
    } else {
        // Without its on-screen keyboard, which would come up over the
        // screen the test reads as soon as the answer field is clicked,
        // without the panel's clock, which changes the screen every minute,
        // and without the fade from black at the start, which a busy
        // machine draws slowly enough to look still.
        QFile configuration(m_runtime.filePath(u"weston.ini"_s));
        QVERIFY(configuration.open(QIODevice::WriteOnly));
        configuration.write("[input-method]\npath=\n[shell]\nclock-format=none\nstartup-animation=none\n");
        configuration.close();
        m_compositor.setProcessEnvironment(environment);
        m_compositor.start(u"weston"_s,
                           {u"--backend=x11-backend.so"_s, u"--socket=tolvani-test"_s, u"--use-pixman"_s,
                            u"--width=800"_s, u"--height=600"_s, u"--idle-time=0"_s, u"--xwayland"_s,
                            u"--config="_s + configuration.fileName()});
    }
    QVERIFY2(m_compositor.waitForStarted(), "the compositor (Debian package weston or mutter) did not start");
    // Up once its desktop is drawn and holds still. The compositor draws
    // the pointer itself, into the screen: it rests out of the way unless
    // in use.
    rest();
    QImage last;
    const bool drawn = QTest::qWaitFor(
        [&] {
            const QImage now = screen();
            const bool still = now == last && now.pixel(400, 300) != qRgb(0, 0, 0);
            last = now;
            return still && QFile::exists(m_runtime.filePath(u"tolvani-test"_s));
        },
        20000);
    const QString log = QString::fromLocal8Bit(m_compositor.readAll());
    QVERIFY2(drawn, qPrintable(u"the compositor's desktop did not appear:\n"_s + log));
    m_desktop = last;
    const QRegularExpressionMatch xwayland =
        QRegularExpression(u"(?:xserver listening on display|Using public X11 display) (:\\d+)"_s).match(log);
    QVERIFY2(xwayland.hasMatch(),
             qPrintable(u"the compositor named no XWayland display (package xwayland):\n"_s + log));
    m_xwayland = xwayland.captured(1);
    // mutter's XWayland lets in only those with its key.
    const QStringList keys =
        QDir(m_runtime.path()).entryList({u".mutter-Xwaylandauth.*"_s}, QDir::Files | QDir::Hidden);
    if (!keys.isEmpty())
        m_xauthority = m_runtime.filePath(keys.first());
}

void WaylandTest::cleanupTestCase()
{
    if (m_compositor.state() != QProcess::NotRunning) {
        // mutter's whole group: its D-Bus session as well.
        const auto end = [&](int signal) {
            if (m_mutter)
                ::kill(-pid_t(m_compositor.processId()), signal);
            else
                ::kill(pid_t(m_compositor.processId()), signal);
        };
        end(SIGTERM);
        if (!m_compositor.waitForFinished(10000)) {
            end(SIGKILL);
            m_compositor.waitForFinished();
        }
    }
    if (m_display)
        XCloseDisplay(m_display);
}

void WaylandTest::cleanup()
{
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished();
    }
    const QString said = QString::fromLocal8Bit(m_program.readAllStandardError());
    if (!said.isEmpty())
        qInfo("the program said: %s", qPrintable(said));
}

QImage WaylandTest::screen()
{
    const Window root = DefaultRootWindow(m_display);
    XWindowAttributes attributes;
    XGetWindowAttributes(m_display, root, &attributes);
    XImage *image =
        XGetImage(m_display, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage shot(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            shot.setPixel(x, y, QRgb(XGetPixel(image, x, y)) | 0xff000000);
    XDestroyImage(image);
    return shot;
}

QString WaylandTest::failure(bool held, const QString &what, const QString &name)
{
    if (held)
        return {};
    const QString path =
        QDir::temp().filePath(u"tst_wayland-%1-%2.png"_s.arg(name).arg(QCoreApplication::applicationPid()));
    return what + u"; the screen: "_s + (screen().save(path) ? path : u"(not kept)"_s);
}

std::optional<QPoint> WaylandTest::findClientArea(const QImage &shot)
{
    const auto rowMatches = [&](QPoint at, int pictureRow, int count) {
        for (int i = 0; i < count; ++i)
            if (shot.pixel(at.x() + i, at.y()) != m_picture.pixel(i, pictureRow))
                return false;
        return true;
    };
    for (int y = 0; y + ClientSize.height() <= shot.height(); ++y)
        for (int x = 0; x + ClientSize.width() <= shot.width(); ++x)
            if (rowMatches({x, y}, 0, 40) && rowMatches({x, y + ClientSize.height() - 1}, ClientSize.height() - 1, 40))
                return QPoint(x, y);
    return std::nullopt;
}

bool WaylandTest::clientAreaIsWhole(const QImage &shot, QPoint origin, int gap)
{
    // Each line checked may cross the pointer, which Weston draws into the
    // screen wherever it last was: a few pixels of it may differ.
    constexpr int Pointer = 24;
    const int bottom = ClientSize.height() - 1, right = ClientSize.width() - 1;
    int differing = 0;
    for (int x = 0; x <= right; ++x)
        differing += shot.pixel(origin + QPoint(x, bottom)) != m_picture.pixel(x, bottom);
    if (differing > Pointer)
        return false;
    differing = 0;
    for (int y = 0; y <= bottom; ++y)
        differing += shot.pixel(origin + QPoint(right, y)) != m_picture.pixel(right, y);
    if (differing > Pointer)
        return false;
    differing = 0;
    for (int y = 0; y <= bottom; ++y) {
        const QPoint beside = origin + QPoint(ClientSize.width() + gap, y);
        differing += !isDesktop(shot.pixel(beside), m_desktop.pixel(beside));
    }
    if (differing > Pointer)
        return false;
    differing = 0;
    for (int x = 0; x <= right; ++x) {
        const QPoint below = origin + QPoint(x, ClientSize.height() + gap);
        differing += !isDesktop(shot.pixel(below), m_desktop.pixel(below));
    }
    return differing <= Pointer;
}

void WaylandTest::moveTo(QPoint at)
{
    // Weston's X11 back end takes the pointer's place from where it entered
    // Weston's window and follows its moves from there, losing count at the
    // edges: so every move enters afresh, from outside.
    for (const QPoint step : {Outside, at}) {
        XTestFakeMotionEvent(m_display, DefaultScreen(m_display), step.x(), step.y(), 0);
        XFlush(m_display);
        QTest::qWait(80); // Weston reads the X server's events as they come
    }
}

void WaylandTest::rest()
{
    moveTo(m_mutter ? Outside : OnWestonsPanel);
}

void WaylandTest::click(QPoint at, int times)
{
    moveTo(at);
    for (int i = 0; i < times; ++i) {
        // Held down a moment, as a finger does.
        XTestFakeButtonEvent(m_display, Button1, True, 0);
        XFlush(m_display);
        QTest::qWait(30);
        XTestFakeButtonEvent(m_display, Button1, False, 0);
        XFlush(m_display);
        QTest::qWait(30);
    }
}

void WaylandTest::type(KeySym key)
{
    const KeyCode code = XKeysymToKeycode(m_display, key);
    XTestFakeKeyEvent(m_display, code, True, 0);
    XTestFakeKeyEvent(m_display, code, False, 0);
    XFlush(m_display);
}

// With an X display beside or not: Qt takes Wayland where both are offered.
void WaylandTest::playsInAFixedWindowThatOnlyCloses_data()
{
    QTest::addColumn<bool>("xwayland");
    QTest::newRow("Wayland alone") << false;
    QTest::newRow("Wayland, XWayland beside") << true;
}

void WaylandTest::startProgram(bool xwayland, bool throughX)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"QT_QPA_PLATFORM"_s);
    environment.remove(u"DISPLAY"_s);
    environment.insert(u"XDG_RUNTIME_DIR"_s, m_runtime.path());
    environment.insert(u"WAYLAND_DISPLAY"_s, u"tolvani-test"_s);
    if (xwayland) {
        environment.insert(u"DISPLAY"_s, m_xwayland);
        if (!m_xauthority.isEmpty())
            environment.insert(u"XAUTHORITY"_s, m_xauthority);
    }
    if (throughX)
        environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    m_program.setProcessEnvironment(environment);
    m_program.start(qEnvironmentVariable("TOLVANI_PROGRAM"), {});
    QVERIFY(m_program.waitForStarted());
}

std::optional<QPoint> WaylandTest::waitForClientArea(bool throughX)
{
    const int gap = throughX ? 40 : 2;
    rest();
    // Looked for afresh each time: a window may show, then be moved by the
    // desktop once it knows the window's frame.
    std::optional<QPoint> found;
    const bool whole = QTest::qWaitFor(
        [&] {
            const QImage shot = screen();
            found = findClientArea(shot);
            return found && clientAreaIsWhole(shot, *found, gap);
        },
        20000);
    return whole ? found : std::nullopt;
}

void WaylandTest::playsInAFixedWindowThatOnlyCloses()
{
    QFETCH(bool, xwayland);

    startProgram(xwayland, false);
    const std::optional<QPoint> found = waitForClientArea(false);
    QVERIFY2(found, qPrintable(failure(found.has_value(), u"the window did not appear whole"_s, u"no-window"_s)));
    const QPoint origin = *found;

    // The title row above it: from the line under it up to where the
    // desktop shows again.
    QImage shot = screen();
    int top = origin.y() - 2;
    while (top > 0 && shot.pixel(origin.x() + 5, top - 1) == shot.pixel(origin.x() + 5, origin.y() - 2))
        --top;
    const int rowHeight = origin.y() - top;
    QVERIFY2(rowHeight >= 20 && rowHeight <= 60, qPrintable(QString::number(rowHeight)));
    const int rowMiddle = top + rowHeight / 2;

    // What a player may try on a title bar to make the window larger: a
    // double click on it, and a click where Qt's own title bar has its
    // maximize button. The window stays where and as it was, and plays on.
    click({origin.x() + ClientSize.width() / 2, rowMiddle}, 2);
    click({origin.x() + ClientSize.width() - 45, rowMiddle});
    rest();
    QTest::qWait(500);
    QCOMPARE(m_program.state(), QProcess::Running);
    QVERIFY(clientAreaIsWhole(screen(), origin));

    // A round: the answer 0 before any start is right. The box that says so
    // has its own title row; a double click there, or a click where Qt's
    // title bar has its maximize button, changes nothing, and its close box
    // closes it. The box is found as what the click changes on the
    // screen, but for the answer field's cursor; the pointer rests where it
    // clicked, and goes back there once the box is closed.
    click(origin + rectOf(u"Text1").center());
    type(XK_0);
    moveTo(origin + CheckButton);
    QTest::qWait(300);
    const QImage beforeTheBox = screen();
    // Leaving out the answer field's cursor, and the window's title row,
    // which looks inactive while the box is open.
    const QRect field = rectOf(u"Text1").translated(origin);
    const QRect windowTitle(origin.x(), top, ClientSize.width(), rowHeight);
    const auto changed = [&](int step) {
        const QImage now = screen();
        QRect region;
        for (int y = 0; y < now.height(); y += step)
            for (int x = 0; x < now.width(); x += step)
                if (!field.contains(x, y) && !windowTitle.contains(x, y)
                    && !redrawnAlike(now.pixel(x, y), beforeTheBox.pixel(x, y)))
                    region |= QRect(x, y, 1, 1);
        return region;
    };
    click(origin + CheckButton);
    QRect box;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     box = changed(1);
                     return box.width() > 60 && box.height() > 60;
                 },
                 10000),
             "no message box appeared");
    // Drawn whole: the box maps small, and takes its size a moment later.
    QVERIFY(QTest::qWaitFor(
        [&] {
            const QRect before = box;
            QTest::qWait(200);
            return (box = changed(1)) == before;
        },
        5000));
    click({box.center().x(), box.top() + rowHeight / 2}, 2);
    click({box.right() - 40, box.top() + rowHeight / 2});
    QTest::qWait(300);
    QCOMPARE(m_program.state(), QProcess::Running);
    const bool unchanged = changed(1).contains(box);
    QVERIFY2(unchanged, qPrintable(failure(unchanged, u"the box changed at a click on its title row"_s, u"box"_s)));
    click({box.right() - rowHeight / 2, box.top() + rowHeight / 2});
    moveTo(origin + CheckButton);
    QVERIFY2(QTest::qWaitFor([&] { return changed(2).isEmpty(); }, 10000),
             "the message box's close box did not close it");
    rest();
    QVERIFY(QTest::qWaitFor([&] { return clientAreaIsWhole(screen(), origin); }, 5000));

    // The window's close box ends the program, as a normal exit.
    click({origin.x() + ClientSize.width() - rowHeight / 2, rowMiddle});
    // (It may have ended while the click was still being made. Its window
    // goes at once; the process itself, in the sanitizer build on a busy
    // machine, has taken more than 10 seconds to end.)
    const bool ended = QTest::qWaitFor([&] { return m_program.state() == QProcess::NotRunning; }, 40000);
    QVERIFY2(ended, qPrintable(failure(ended, u"the close box did not end the program"_s, u"not-ended"_s)));
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
}

void WaylandTest::boxOpensOverItsWindow_data()
{
    QTest::addColumn<bool>("throughX");
    QTest::newRow("Wayland") << false;
    QTest::newRow("through XWayland") << true;
}

// Under mutter the box a round's answer opens lies over the quiz window,
// centred across it and a third of the way down, as mutter places dialogs
// over their windows; and neither loads a graphics driver to draw itself.
void WaylandTest::boxOpensOverItsWindow()
{
    QFETCH(bool, throughX);

    startProgram(throughX, throughX);
    const std::optional<QPoint> found = waitForClientArea(throughX);
    QVERIFY2(found, qPrintable(failure(found.has_value(), u"the window did not appear whole"_s, u"no-window"_s)));
    const QPoint origin = *found;

    // The window's outline: its client area, and above it a title bar of
    // at most 60 pixels, the program's or the desktop's, whose look changes
    // when the box takes the focus and which is left out when looking for
    // the box. As are the answer field's cursor, and the shadows that
    // mutter draws around X11 windows, lighter for an inactive one.
    const QRect window = QRect(origin, ClientSize).adjusted(0, -60, 0, 0);
    const QRect leftOut(window.topLeft() - QPoint(30, 30), QPoint(window.right() + 30, origin.y() - 1));
    const QRect field = rectOf(u"Text1").translated(origin);
    const auto outsideTheShadows = [&](QPoint at) {
        return !throughX || !QRect(window.adjusted(-30, -30, 30, 30)).contains(at) || window.contains(at);
    };
    // The pointer rests where it clicks: the compositor draws it there.
    click(origin + rectOf(u"Text1").center());
    type(XK_0);
    moveTo(origin + CheckButton);
    QTest::qWait(300);
    const QImage beforeTheBox = screen();
    click(origin + CheckButton);

    const auto changed = [&] {
        const QImage now = screen();
        QRect region;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                if (!field.contains(x, y) && !leftOut.contains(x, y) && outsideTheShadows({x, y})
                    && !redrawnAlike(now.pixel(x, y), beforeTheBox.pixel(x, y)))
                    region |= QRect(x, y, 1, 1);
        return region;
    };
    // Drawn whole: the box maps small, and takes its size a moment later.
    // (Each look at the whole screen takes a while on a busy machine.)
    QRect box;
    const bool appeared = QTest::qWaitFor(
        [&] {
            const QRect before = box;
            box = changed();
            return box.width() > 60 && box.height() > 60 && box == before;
        },
        20000);
    QVERIFY2(appeared, qPrintable(failure(appeared, u"no message box appeared"_s, u"no-box"_s)));

    const auto where = [&] {
        return u"box at %1,%2 %3×%4, window at %5,%6 %7×%8"_s.arg(box.x())
            .arg(box.y())
            .arg(box.width())
            .arg(box.height())
            .arg(window.x())
            .arg(window.y())
            .arg(window.width())
            .arg(window.height());
    };
    // (Weston places every new window, boxes too, where there is room.)
    if (m_mutter) {
        // Through XWayland, mutter's shadow around the box is in what the
        // test sees of it, a little more on one side.
        QVERIFY2(qAbs(box.center().x() - window.center().x()) <= (throughX ? 16 : 4), qPrintable(where()));
        QVERIFY2(box.top() > window.top() && box.bottom() < window.bottom(), qPrintable(where()));
    }

    const QStringList driver = graphicsDriverIn(m_program.processId());
    QVERIFY2(driver.isEmpty(), qPrintable(u"a graphics driver is loaded: "_s + driver.join(u", "_s)));

    // A click on the box's text first: a desktop may leave the keyboard
    // with the window the player last used (mutter does, for X11 windows,
    // on a busy machine).
    click(box.center());
    type(XK_Return);              // the box's OK
    moveTo(origin + CheckButton); // entering the window again, as before
    const bool closed = QTest::qWaitFor([&] { return changed().isEmpty(); }, 10000);
    QVERIFY2(closed, qPrintable(failure(closed, u"the box's OK did not close it"_s, u"box-open"_s)));
    QCOMPARE(m_program.state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(WaylandTest)
#include "tst_wayland.moc"
