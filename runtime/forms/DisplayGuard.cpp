#include "DisplayGuard.h"

#include <QByteArray>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <utility>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> held;
QByteArray commandName;

// The display the toolkit tried, as a person would name it.
QByteArray displayTried()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray x11 = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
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

// The platform Qt has no plugin for, where that is why it could not start:
// it says so while it tries each platform in turn.
QByteArray missingPlugin()
{
    static const QRegularExpression notFound(u"Could not find the Qt platform plugin \"([^\"]+)\""_s);
    for (const HeldMessage &message : std::as_const(held)) {
        const QRegularExpressionMatch match = notFound.match(message.text);
        if (match.hasMatch())
            return match.captured(1).toLocal8Bit();
    }
    return {};
}

// The Debian package that holds Qt's plugin for a platform.
QByteArray packageFor(const QByteArray &plugin)
{
    if (plugin.startsWith("wayland"))
        return "the Debian package qt6-wayland";
    if (plugin == "xcb")
        return "the Debian package qt6-qpa-plugins";
    return "Qt's \"" + plugin + "\" platform plugin";
}

void holdOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        held.append({type, context.category, text});
        return;
    }
    const char *name = commandName.constData();
    if (const QByteArray plugin = missingPlugin(); !plugin.isEmpty())
        std::fprintf(stderr, "%s: cannot open %s: Qt's platform plugin \"%s\" is not installed.\n%s: install %s\n",
                     name, displayTried().constData(), plugin.constData(), name, packageFor(plugin).constData());
    else
        std::fprintf(stderr,
                     "%s: cannot open %s.\n%s: start it on a graphical desktop, or headless with: xvfb-run -a %s\n",
                     name, displayTried().constData(), name, name);
    std::fflush(stderr);
    // At once: the application is half made, and the program has nothing
    // to save.
    std::_Exit(1);
}

} // namespace

DisplayGuard::DisplayGuard(const char *command)
{
    commandName = command ? QFileInfo(QString::fromLocal8Bit(command)).fileName().toLocal8Bit() : QByteArray();
    if (commandName.isEmpty())
        commandName = "the program";
    previousHandler = qInstallMessageHandler(holdOrEnd);
}

void DisplayGuard::end()
{
    if (!std::exchange(m_active, false))
        return;
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage &message : std::exchange(held, {})) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        previousHandler(message.type, context, message.text);
    }
}

} // namespace runtime
