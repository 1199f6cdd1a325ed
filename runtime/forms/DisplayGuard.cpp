/*
 * Holds back Qt's log messages from construction until end(), and turns a fatal message into one
 * line of advice on standard error and exit status 1. The constructor installs holdOrEnd in place
 * of the previous handler. end() puts that handler back and replays the held messages through it,
 * in order. The list, the handler and the command name are file-level state, shared by every
 * guard.
 */
#include "DisplayGuard.h"

#include "Platform.h"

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

void holdOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        // Messages that are not fatal are kept with their category, so that end() can pass them on
        // as they came.
        held.append({type, context.category, text});
        return;
    }
    const char *name = commandName.constData();
    // A missing platform plugin gets advice of its own; any other fatal start gets advice on
    // reaching a display.
    if (const QByteArray plugin = missingPlugin(); !plugin.isEmpty())
        std::fprintf(stderr, "%s: cannot open %s: Qt's platform plugin \"%s\" is not installed.\n%s: %s\n", name,
                     displayTried().constData(), plugin.constData(), name, howToGetPlatformPlugin(plugin).constData());
    else
        std::fprintf(stderr, "%s: cannot open %s.\n%s: %s\n", name, displayTried().constData(), name,
                     howToGetADisplay(commandName).constData());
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
    // The exchange makes end() act once only: the destructor's call after an explicit end() does
    // nothing.
    if (!std::exchange(m_active, false))
        return;
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage &message : std::exchange(held, {})) {
        // Only the category goes with a replayed message; its file, line and function are not
        // kept.
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        previousHandler(message.type, context, message.text);
    }
}

} // namespace runtime
