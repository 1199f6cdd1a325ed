/*
 * Builds the wording of Linux error hints. It says which display was tried, read from Qt's and the
 * display servers' environment variables, and which Debian package or command supplies what is
 * missing.
 */
#include "Platform.h"

#include <QtGlobal>

namespace runtime {

QByteArray displayTried()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray x11 = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    // An explicit platform other than xcb or wayland overrides DISPLAY and WAYLAND_DISPLAY; for
    // example, QT_QPA_PLATFORM=offscreen names that platform alone.
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return "a display on the platform \"" + platform + "\"";
    if (!x11.isEmpty() && !wayland.isEmpty())
        return "the X display \"" + x11 + "\" or the Wayland display \"" + wayland + "\"";
    if (!x11.isEmpty())
        return "the X display \"" + x11 + "\"";
    if (!wayland.isEmpty())
        return "the Wayland display \"" + wayland + "\"";
    return "a display: neither DISPLAY nor WAYLAND_DISPLAY is set";
}

QByteArray howToGetADisplay(const QByteArray &command)
{
    return "start it on a graphical desktop, or headless with: xvfb-run -a " + command;
}

QByteArray howToGetPlatformPlugin(const QByteArray &plugin)
{
    // Any wayland variant, such as wayland-egl, gets the same package.
    if (plugin.startsWith("wayland"))
        return "install the Debian package qt6-wayland";
    if (plugin == "xcb")
        return "install the Debian package qt6-qpa-plugins";
    return "install Qt's \"" + plugin + "\" platform plugin";
}

QByteArray howToGetChineseFace()
{
    // The first stand-in for 新細明體 (Fonts.cpp).
    return "install the Debian package fonts-arphic-uming";
}

} // namespace runtime
