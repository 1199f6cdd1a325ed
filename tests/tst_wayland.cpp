// Runs the real program on a real Wayland desktop: Weston, which the test
// starts inside its own X server (the test runs under xvfb-run) with Weston's
// X11 back end, so that the screen can be read and the mouse and keyboard
// worked through X11 as a player would. Once natively (WAYLAND_DISPLAY
// alone) and once with XWayland beside it (DISPLAY set too).

#include "ButtonPoints.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The window's client area: 349 × 250 pixels, its background picture showing
// at the top-left corner and along the bottom rows, which no control covers.
constexpr QSize ClientSize(349, 250);

// Where the pointer rests, out of the way: outside Weston's screen, which is
// 800 × 600 at the top-left of the X server's 1024 × 768.
constexpr QPoint Outside(1000, 750);

// The desktop where it showed before: Weston draws it again a shade
// lighter or darker here and there, never as bright as the window.
bool isDesktop(QRgb now, QRgb before)
{
    return qAbs(qRed(now) - qRed(before)) <= 16 && qAbs(qGreen(now) - qGreen(before)) <= 16
        && qAbs(qBlue(now) - qBlue(before)) <= 16;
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

private:
    QImage screen();
    // Where the client area's top-left corner is on the screen, if it shows.
    std::optional<QPoint> findClientArea(const QImage &shot);
    // The client area at `origin` is 349 × 250: the picture fills it, and
    // right of it and below it the desktop shows as it did before.
    bool clientAreaIsWhole(const QImage &shot, QPoint origin);
    void moveTo(QPoint at);
    void click(QPoint at, int times = 1);
    void type(KeySym key);

    Display *m_display = nullptr;
    QTemporaryDir m_runtime;
    QProcess m_weston;
    QString m_xwayland; // XWayland's display, which Weston names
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

    // Weston wants its runtime folder private.
    QVERIFY(m_runtime.isValid());
    QVERIFY(QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_RUNTIME_DIR"_s, m_runtime.path());
    environment.remove(u"WAYLAND_DISPLAY"_s);
    m_weston.setProcessEnvironment(environment);
    m_weston.setProcessChannelMode(QProcess::MergedChannels);
    // Without its on-screen keyboard, which would come up over the screen
    // the test reads as soon as the answer field is clicked, and without the
    // panel's clock, which changes the screen every minute.
    QFile configuration(m_runtime.filePath(u"weston.ini"_s));
    QVERIFY(configuration.open(QIODevice::WriteOnly));
    configuration.write("[input-method]\npath=\n[shell]\nclock-format=none\n");
    configuration.close();
    m_weston.start(u"weston"_s,
                   {u"--backend=x11-backend.so"_s, u"--socket=tolvani-test"_s, u"--use-pixman"_s, u"--width=800"_s,
                    u"--height=600"_s, u"--idle-time=0"_s, u"--xwayland"_s, u"--config="_s + configuration.fileName()});
    QVERIFY2(m_weston.waitForStarted(), "weston (Debian package weston) did not start");
    // Up once its desktop is drawn and holds still. Weston draws the
    // pointer itself, into the screen: it rests outside unless in use.
    moveTo(Outside);
    QImage last;
    const bool drawn = QTest::qWaitFor(
        [&] {
            const QImage now = screen();
            const bool still = now == last && now.pixel(400, 300) != qRgb(0, 0, 0);
            last = now;
            return still && QFile::exists(m_runtime.filePath(u"tolvani-test"_s));
        },
        15000);
    const QString log = QString::fromLocal8Bit(m_weston.readAll());
    QVERIFY2(drawn, qPrintable(u"Weston's desktop did not appear:\n"_s + log));
    m_desktop = last;
    const QRegularExpressionMatch xwayland = QRegularExpression(u"xserver listening on display (:\\d+)"_s).match(log);
    QVERIFY2(xwayland.hasMatch(), qPrintable(u"Weston named no XWayland display (package xwayland):\n"_s + log));
    m_xwayland = xwayland.captured(1);
}

void WaylandTest::cleanupTestCase()
{
    if (m_weston.state() != QProcess::NotRunning) {
        m_weston.terminate();
        if (!m_weston.waitForFinished(10000))
            m_weston.kill();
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

bool WaylandTest::clientAreaIsWhole(const QImage &shot, QPoint origin)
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
        const QPoint beside = origin + QPoint(ClientSize.width() + 2, y);
        differing += !isDesktop(shot.pixel(beside), m_desktop.pixel(beside));
    }
    if (differing > Pointer)
        return false;
    differing = 0;
    for (int x = 0; x <= right; ++x) {
        const QPoint below = origin + QPoint(x, ClientSize.height() + 2);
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

void WaylandTest::playsInAFixedWindowThatOnlyCloses_data()
{
    QTest::addColumn<bool>("xwayland");
    QTest::newRow("Wayland alone") << false;
    QTest::newRow("Wayland with XWayland") << true;
}

void WaylandTest::playsInAFixedWindowThatOnlyCloses()
{
    QFETCH(bool, xwayland);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"QT_QPA_PLATFORM"_s);
    environment.remove(u"DISPLAY"_s);
    environment.insert(u"XDG_RUNTIME_DIR"_s, m_runtime.path());
    environment.insert(u"WAYLAND_DISPLAY"_s, u"tolvani-test"_s);
    if (xwayland)
        environment.insert(u"DISPLAY"_s, m_xwayland);
    m_program.setProcessEnvironment(environment);
    m_program.start(qEnvironmentVariable("TOLVANI_PROGRAM"), {});
    QVERIFY(m_program.waitForStarted());

    moveTo(Outside);
    std::optional<QPoint> found;
    QVERIFY2(QTest::qWaitFor([&] { return (found = findClientArea(screen())).has_value(); }, 15000),
             "the window did not appear");
    const QPoint origin = *found;
    QVERIFY(QTest::qWaitFor([&] { return clientAreaIsWhole(screen(), origin); }, 5000));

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
    moveTo(Outside);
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
    const QRect field = rectOf(u"Text1").translated(origin);
    const auto changed = [&](int step) {
        const QImage now = screen();
        QRect region;
        for (int y = 0; y < now.height(); y += step)
            for (int x = 0; x < now.width(); x += step)
                if (!field.contains(x, y) && now.pixel(x, y) != beforeTheBox.pixel(x, y))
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
    QVERIFY(changed(1).contains(box));
    click({box.right() - rowHeight / 2, box.top() + rowHeight / 2});
    moveTo(origin + CheckButton);
    QVERIFY2(QTest::qWaitFor([&] { return changed(2).isEmpty(); }, 10000),
             "the message box's close box did not close it");
    moveTo(Outside);
    QVERIFY(QTest::qWaitFor([&] { return clientAreaIsWhole(screen(), origin); }, 5000));

    // The window's close box ends the program, as a normal exit.
    click({origin.x() + ClientSize.width() - rowHeight / 2, rowMiddle});
    // (It may have ended while the click was still being made.)
    QVERIFY2(QTest::qWaitFor([&] { return m_program.state() == QProcess::NotRunning; }, 10000),
             "the close box did not end the program");
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(WaylandTest)
#include "tst_wayland.moc"
