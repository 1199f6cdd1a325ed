/*
 * Picks a browser driver by program name and carries the WebSocket plumbing that the drivers
 * share. launch starts the process, reads the socket address through a callback and connects. send
 * numbers each command and waits for the answer with the same id, which received files in
 * m_answers. received passes messages without an id to the subclass's event. call adds the
 * subclass's routing to every command.
 */
#include "Browser.h"

#include "Chromium.h"
#include "Firefox.h"
#include "WebKit.h"

#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

// Names are matched by substring in this order, so "/usr/bin/firefox-esr" gives Firefox, and a
// name matching none gives null.
std::unique_ptr<Browser> Browser::start(const QString &program, Setup setup)
{
    if (program.contains(u"chromium"_s))
        return std::make_unique<Chromium>(program, setup);
    if (program.contains(u"firefox"_s))
        return std::make_unique<Firefox>(program, setup);
    if (program.contains(u"MiniBrowser"_s))
        return std::make_unique<WebKit>(program, setup);
    return nullptr;
}

std::unique_ptr<Browser> Browser::start(const QString &program)
{
    return start(program, Setup());
}

bool Browser::canLack(const QString &program, Lacking what)
{
    // Only MiniBrowser lacking WebAssembly is refused; every other pair, unknown programs
    // included, answers true.
    return !(program.contains(u"MiniBrowser"_s) && what == Lacking::WebAssembly);
}

Browser::~Browser()
{
    m_socket.close();
    // Asks the process to end and allows ten seconds before killing it; the last wait reaps it
    // either way.
    m_process.terminate();
    if (!m_process.waitForFinished(10000))
        m_process.kill();
    m_process.waitForFinished();
}

bool Browser::launch(const QString &program, const QStringList &arguments,
                     const std::function<QString(QProcess &, const QString &)> &address)
{
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.start(program, arguments);
    if (!m_process.waitForStarted())
        return false;
    const QString url = address(m_process, m_profile.path());
    // An empty address means the callback found none, so launch fails without opening the socket.
    if (url.isEmpty())
        return false;
    QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString &m) { received(m); });
    m_socket.open(QUrl(url));
    return QTest::qWaitFor([&] { return m_socket.state() == QAbstractSocket::ConnectedState; }, 30000);
}

QJsonObject Browser::send(const QString &method, const QJsonObject &params, const QJsonObject &extra, QString *error)
{
    // Ids start at 1 and rise with each command, so each answer is matched to its own command.
    const int id = ++m_lastId;
    QJsonObject message = extra;
    message.insert(u"id"_s, id);
    message.insert(u"method"_s, method);
    message.insert(u"params"_s, params);
    m_socket.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    // qWaitFor keeps processing events, which is how received fills m_answers meanwhile; take
    // removes the answer, and a missing one yields an empty object.
    const bool answered = QTest::qWaitFor([&] { return m_answers.contains(id); }, 30000);
    const QJsonObject answer = m_answers.take(id);
    // DevTools name an error's message, BiDi its kind and message.
    const QJsonValue failure = answer.value(u"error"_s);
    // A BiDi answer of {"error":"no such frame","message":"gone"} gives "no such frame: gone".
    const QString problem = !answered ? u"no answer"_s
        : failure.isObject()          ? failure.toObject().value(u"message"_s).toString()
        : failure.isString()          ? failure.toString() + u": "_s + answer.value(u"message"_s).toString()
                                      : QString();
    // Without an error slot, a failure is only logged as a warning.
    if (error)
        *error = problem;
    else if (!problem.isEmpty())
        qWarning("%s: %s", qPrintable(method), qPrintable(problem));
    return answer.value(u"result"_s).toObject();
}

QImage Browser::fromPngBase64(const QJsonValue &data)
{
    return QImage::fromData(QByteArray::fromBase64(data.toString().toLatin1()), "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

QJsonObject Browser::call(const QString &method, const QJsonObject &params, QString *error)
{
    return send(method, params, routing(), error);
}

void Browser::received(const QString &text)
{
    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    if (message.contains(u"id"_s))
        m_answers.insert(message.value(u"id"_s).toInt(), message);
    else
        event(message.value(u"method"_s).toString(), message.value(u"params"_s).toObject());
}
