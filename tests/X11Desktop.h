#pragma once

// A real program's windows on a real X server, dealt with the way a window
// manager and a player would: through X11 alone, with XTest for the mouse
// and the keyboard. No window manager runs, so top-level windows are the
// root's children and nobody hands out the focus.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <functional>

class X11Desktop
{
public:
    X11Desktop()
    {
        m_display = XOpenDisplay(nullptr);
        // Windows come and go while a test looks at them; a request about
        // one that has just gone is no failure of the program's.
        if (m_display)
            XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    }
    ~X11Desktop()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    X11Desktop(const X11Desktop &) = delete;
    X11Desktop &operator=(const X11Desktop &) = delete;

    // False without an X server with XTest (run the test under xvfb-run).
    bool isOpen() const
    {
        int event, error, major, minor;
        return m_display && XTestQueryExtension(m_display, &event, &error, &major, &minor);
    }
    Display *display() const { return m_display; }

    Atom atom(const char *name) const { return XInternAtom(m_display, name, False); }

    QByteArray property(Window window, const char *name, Atom type) const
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

    QString caption(Window window) const
    {
        return QString::fromUtf8(property(window, "_NET_WM_NAME", atom("UTF8_STRING")));
    }

    bool isViewable(Window window) const
    {
        XWindowAttributes attributes;
        return XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable;
    }

    QSize size(Window window) const
    {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, window, &attributes))
            return {};
        return {attributes.width, attributes.height};
    }

    QList<Window> viewableTopLevels() const
    {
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

    // The first viewable top-level window that is wanted, within `timeout`
    // milliseconds; 0 when none is.
    Window waitForTopLevel(const std::function<bool(Window)> &wanted, int timeout = 15000) const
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
            timeout);
        return found;
    }

    QPoint rootPosition(Window window, QPoint local) const
    {
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), local.x(), local.y(), &x, &y, &child);
        return {x, y};
    }

    // A rectangle of the window as the screen shows it; a null image when
    // the window is gone.
    QImage grab(Window window, const QRect &rect) const
    {
        XImage *image = XGetImage(m_display, window, rect.x(), rect.y(), unsigned(rect.width()),
                                  unsigned(rect.height()), AllPlanes, ZPixmap);
        if (!image)
            return {};
        QImage pixels(rect.size(), QImage::Format_RGB32);
        for (int y = 0; y < rect.height(); ++y)
            for (int x = 0; x < rect.width(); ++x)
                pixels.setPixel(x, y, QRgb(XGetPixel(image, x, y)));
        XDestroyImage(image);
        return pixels;
    }

    QImage grab(Window window) const { return grab(window, QRect(QPoint(), size(window))); }

    void click(Window window, QPoint local) const
    {
        const QPoint at = rootPosition(window, local);
        XTestFakeMotionEvent(m_display, DefaultScreen(m_display), at.x(), at.y(), 0);
        XTestFakeButtonEvent(m_display, Button1, True, 0);
        XTestFakeButtonEvent(m_display, Button1, False, 0);
        XFlush(m_display);
    }

    void pressKey(Window window, KeySym key) const
    {
        // Nobody hands out the focus: take it, as a player's click on the
        // window would.
        XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
        const KeyCode code = XKeysymToKeycode(m_display, key);
        XTestFakeKeyEvent(m_display, code, True, 0);
        XTestFakeKeyEvent(m_display, code, False, 0);
        XFlush(m_display);
    }

    // Digits and lower-case letters, a key each.
    void type(Window window, const QString &text) const
    {
        for (const QChar c : text)
            pressKey(window, XStringToKeysym(QString(c).toLatin1().constData()));
    }

    // What a window manager sends for the close box, the system menu's Close
    // and Alt+F4.
    void closeThroughTheWindowSystem(Window window) const
    {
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

private:
    Display *m_display = nullptr;
};
