#include "WebKit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTest>

using namespace Qt::StringLiterals;

WebKit::WebKit(const QString &program, Lacking lacking)
{
    // A port nothing listens on, for the driver.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        return;
    const quint16 port = probe.serverPort();
    probe.close();
    m_process.setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { readConsole(); });
    m_process.start(u"WebKitWebDriver"_s, {u"--port=%1"_s.arg(port)});
    m_driver = u"http://127.0.0.1:%1"_s.arg(port);
    QJsonObject options{{u"binary"_s, program},
                        {u"args"_s, QJsonArray::fromStringList(QStringList{u"--automation"_s,
                                                                           u"--enable-write-console-messages-to-stdout=true"_s,
                                                                           u"--enable-webgl=%1"_s.arg(
                                                                               lacking == Lacking::WebGL ? u"false"_s
                                                                                                         : u"true"_s)})}};
    QJsonObject session;
    (void)QTest::qWaitFor(
        [&] {
            session =
                command("POST", u"/session"_s,
                        {{u"capabilities"_s,
                          QJsonObject{{u"alwaysMatch"_s, QJsonObject{{u"webkitgtk:browserOptions"_s, options}}}}}})
                    .toObject();
            return !session.isEmpty() || m_process.state() == QProcess::NotRunning;
        },
        30000);
    const QString id = session.value(u"sessionId"_s).toString();
    m_session = u"/session/"_s + id;
    m_open = !id.isEmpty();
}

WebKit::~WebKit()
{
    if (m_open)
        command("DELETE", m_session);
}

QJsonValue WebKit::command(const QByteArray &verb, const QString &path, const QJsonObject &body)
{
    QNetworkRequest request(QUrl(m_driver + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    QNetworkReply *reply =
        m_network.sendCustomRequest(request, verb, verb == "POST" ? QJsonDocument(body).toJson() : QByteArray());
    const bool finished = QTest::qWaitFor([&] { return reply->isFinished(); }, 60000);
    const QJsonValue value = QJsonDocument::fromJson(reply->readAll()).object().value(u"value"_s);
    const bool failed = !finished || reply->error() != QNetworkReply::NoError;
    reply->deleteLater();
    return failed ? QJsonValue() : value;
}

// The window's size, as a player's would be; the page is what the window's
// toolbar leaves of it.
void WebKit::setViewport(QSize size, int)
{
    command("POST", m_session + u"/window/rect"_s, {{u"width"_s, size.width()}, {u"height"_s, size.height()}});
}

void WebKit::navigate(const QString &url)
{
    command("POST", m_session + u"/url"_s, {{u"url"_s, url}});
}

QImage WebKit::screenshot()
{
    return fromPngBase64(command("GET", m_session + u"/screenshot"_s));
}

QJsonValue WebKit::evaluate(const QString &expression)
{
    return command("POST", m_session + u"/execute/sync"_s,
                   {{u"script"_s, u"return (%1);"_s.arg(expression)}, {u"args"_s, QJsonArray()}});
}

// Its lines read "ADDRESS:LINE:COLUMN: CONSOLE LEVEL text", or "CONSOLE JS
// ERROR text" for an exception or a rejection nothing handled.
void WebKit::readConsole()
{
    while (m_process.canReadLine()) {
        const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
        if (line.contains(u"CONSOLE ERROR"_s) || line.contains(u"CONSOLE JS ERROR"_s))
            errors << u"console: "_s + line;
    }
}

void WebKit::takeStock()
{
    // What the page wrote last is still on its way through two processes.
    QTest::qWait(500);
    readConsole();
    const QJsonArray fetched =
        evaluate(u"[...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]"
                 u".map(entry => entry.name).filter(name => !name.startsWith('about:'))"_s)
            .toArray();
    for (const QJsonValue &address : fetched)
        requests << address.toString();
}

void WebKit::perform(const QJsonObject &source)
{
    command("POST", m_session + u"/actions"_s, {{u"actions"_s, QJsonArray{source}}});
}
