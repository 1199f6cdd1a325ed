/*
 * Drives WebKitGTK's MiniBrowser through a WebKitWebDriver process started on a free local port,
 * speaking classic WebDriver as JSON over HTTP. Every request passes through command(), which
 * spins the event loop until the reply comes or a minute passes, and gives the reply's value or
 * null. The constructor keeps asking for a session until one opens or the driver exits. Later
 * methods append their paths to m_session, and the destructor deletes the session only when it
 * opened. takeStock() reads errors and requests out of the page itself, since the driver reports
 * neither.
 */
#include "WebKit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTest>

using namespace Qt::StringLiterals;

WebKit::WebKit(const QString &program, const Setup &setup)
{
    // A port nothing listens on, for the driver.
    QTcpServer probe;
    // Listening on port 0 has the system pick a free port; it is closed again so that the driver
    // can take it.
    if (!probe.listen(QHostAddress::LocalHost))
        return;
    const quint16 port = probe.serverPort();
    probe.close();
    // The driver's output is never read, so it goes nowhere.
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QProcess::nullDevice());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The MiniBrowser draws at GTK's scale, so a pixelRatio of 2 starts it with GDK_SCALE=2.
    environment.insert(u"GDK_SCALE"_s, QString::number(setup.pixelRatio));
    // The language is the system's locale's, which this machine may not
    // have built: built here, in the profile.
    if (!setup.language.isEmpty()) {
        // "zh-TW" becomes "zh_TW", compiled by localedef into the profile as zh_TW.UTF-8; LOCPATH
        // points glibc there and LANG selects it, while LC_ALL and LANGUAGE are removed because
        // they would take precedence over LANG.
        const QString locale = QString(setup.language).replace(u'-', u'_');
        QProcess::execute(u"localedef"_s,
                          {u"-i"_s, locale, u"-f"_s, u"UTF-8"_s, m_profile.filePath(locale + u".UTF-8"_s)});
        environment.insert(u"LOCPATH"_s, m_profile.path());
        environment.insert(u"LANG"_s, locale + u".UTF-8"_s);
        environment.remove(u"LANGUAGE"_s);
        environment.remove(u"LC_ALL"_s);
    }
    m_process.setProcessEnvironment(environment);
    // The environment must be set before start(), since a running process keeps the one it started
    // with.
    m_process.start(u"WebKitWebDriver"_s, {u"--port=%1"_s.arg(port)});
    m_driver = u"http://127.0.0.1:%1"_s.arg(port);
    const QString webgl = setup.lacking == Lacking::WebGL ? u"false"_s : u"true"_s;
    QJsonObject options{{u"binary"_s, program},
                        {u"args"_s, QJsonArray{u"--automation"_s, u"--enable-webgl="_s + webgl}}};
    QJsonObject session;
    (void)QTest::qWaitFor(
        [&] {
            // The driver may not be listening yet, so the session is asked for again on each poll.
            // The loop ends early once the driver has exited; a single attempt can itself wait up
            // to a minute inside command().
            session =
                command("POST", u"/session"_s,
                        {{u"capabilities"_s,
                          QJsonObject{{u"alwaysMatch"_s, QJsonObject{{u"webkitgtk:browserOptions"_s, options}}}}}})
                    .toObject();
            return !session.isEmpty() || m_process.state() == QProcess::NotRunning;
        },
        30000);
    // With no session the id is empty, m_session becomes "/session/" and m_open stays false.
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
    // WebDriver wraps each result in {"value": ...}. An HTTP error status sets reply->error(), so
    // a reported failure, like a timeout, gives null.
    const QJsonValue value = QJsonDocument::fromJson(reply->readAll()).object().value(u"value"_s);
    const bool failed = !finished || reply->error() != QNetworkReply::NoError;
    reply->deleteLater();
    return failed ? QJsonValue() : value;
}

// The page `size`, as in the other browsers: the window larger by what its
// toolbar and frame take.
void WebKit::setViewport(QSize size, int)
{
    // The ratio is ignored: the pixel ratio was fixed by GDK_SCALE at start. If the window is set
    // to 700×340 and the page measures 700×260, the second call sets 700×420, which leaves the
    // page 700×340 as long as the frame stays the same size.
    const auto setWindow = [&](QSize window) {
        command("POST", m_session + u"/window/rect"_s, {{u"width"_s, window.width()}, {u"height"_s, window.height()}});
    };
    setWindow(size);
    const QJsonObject page = evaluate(u"({width: innerWidth, height: innerHeight})"_s).toObject();
    setWindow(size * 2 - QSize(page.value(u"width"_s).toInt(), page.value(u"height"_s).toInt()));
}

void WebKit::navigate(const QString &url)
{
    command("POST", m_session + u"/url"_s, {{u"url"_s, url}});
}

QImage WebKit::screenshot()
{
    // The screenshot's value is the base64 PNG itself.
    return fromPngBase64(command("GET", m_session + u"/screenshot"_s));
}

QJsonValue WebKit::evaluate(const QString &expression)
{
    // The expression is wrapped in return (...) so that the script's result is its value.
    return command("POST", m_session + u"/execute/sync"_s,
                   {{u"script"_s, u"return (%1);"_s.arg(expression)}, {u"args"_s, QJsonArray()}});
}

void WebKit::takeStock()
{
    // The errors the probe test-in-browsers puts first into the page kept,
    // from the page's start on (ports/web/console-probe.js).
    // Read once: what is read goes.
    const QString kept = evaluate(u"(() => { const kept = sessionStorage.getItem('tolvani-test-errors') || '[]'; "
                                  u"sessionStorage.removeItem('tolvani-test-errors'); return kept; })()"_s)
                             .toString();
    // A page that kept nothing gives '[]', so nothing is added.
    for (const QJsonValue &error : QJsonDocument::fromJson(kept.toUtf8()).array())
        errors << error.toString();
    // Navigation and resource entries name every address the page loaded; about: addresses such as
    // about:blank are left out.
    const QJsonArray fetched =
        evaluate(u"[...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]"
                 u".map(entry => entry.name).filter(name => !name.startsWith('about:'))"_s)
            .toArray();
    for (const QJsonValue &address : fetched)
        requests << address.toString();
}

void WebKit::perform(const QJsonObject &source)
{
    // One source is posted at a time, wrapped in the actions list.
    command("POST", m_session + u"/actions"_s, {{u"actions"_s, QJsonArray{source}}});
}
