#include "DisplayGuard.h"

#include <QByteArray>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <utility>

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

void holdOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        held.append({type, context.category, text});
        return;
    }
    const char *name = commandName.constData();
    std::fprintf(stderr, "%s: cannot open %s.\n%s: start it on a graphical desktop, or headless with: xvfb-run -a %s\n",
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
