#include "Browser.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

Browser::Browser(const QString &program, const QStringList &arguments)
{
    // What the browser says of itself (D-Bus it lacks, and so on) is kept
    // out of the test's output.
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QProcess::nullDevice());
    // Nothing a browser fetches by itself: updates, sign-ins, suggestions.
    m_process.start(program, QStringList{u"--headless"_s, u"--no-sandbox"_s, u"--no-first-run"_s,
                                         u"--disable-background-networking"_s, u"--disable-component-update"_s,
                                         u"--disable-sync"_s, u"--disable-default-apps"_s,
                                         u"--remote-debugging-port=0"_s, u"--user-data-dir="_s + m_profile.path()}
                                 + arguments + QStringList{u"about:blank"_s});
    // The browser writes the port it listens on, and its address, here.
    QFile active(m_profile.filePath(u"DevToolsActivePort"_s));
    if (!QTest::qWaitFor([&] { return active.size() > 0; }, 30000) || !active.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> lines = active.readAll().split('\n');
    if (lines.size() < 2)
        return;
    QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString &m) { received(m); });
    m_socket.open(QUrl(u"ws://127.0.0.1:%1%2"_s.arg(QString::fromLatin1(lines[0]), QString::fromLatin1(lines[1]))));
    if (!QTest::qWaitFor([&] { return m_socket.state() == QAbstractSocket::ConnectedState; }, 30000))
        return;
    const QString target = send(u"Target.createTarget"_s, {{u"url"_s, u"about:blank"_s}}, {}, nullptr)
                               .value(u"targetId"_s)
                               .toString();
    const QString session =
        send(u"Target.attachToTarget"_s, {{u"targetId"_s, target}, {u"flatten"_s, true}}, {}, nullptr)
            .value(u"sessionId"_s)
            .toString();
    if (session.isEmpty())
        return;
    m_session = session;
    for (const QString &domain : {u"Runtime"_s, u"Log"_s, u"Network"_s, u"Page"_s})
        call(domain + u".enable"_s);
}

Browser::~Browser()
{
    if (m_socket.state() == QAbstractSocket::ConnectedState) {
        send(u"Browser.close"_s, {}, {}, nullptr);
        m_process.waitForFinished(10000);
    }
    m_socket.close();
    m_process.terminate();
    if (!m_process.waitForFinished(10000))
        m_process.kill();
    m_process.waitForFinished();
}

QJsonObject Browser::send(const QString &method, const QJsonObject &params, const QString &session, QString *error)
{
    const int id = ++m_lastId;
    QJsonObject message{{u"id"_s, id}, {u"method"_s, method}, {u"params"_s, params}};
    if (!session.isEmpty())
        message.insert(u"sessionId"_s, session);
    m_socket.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    const bool answered = QTest::qWaitFor([&] { return m_answers.contains(id); }, 30000);
    const QJsonObject answer = m_answers.take(id);
    const QString problem = !answered ? method + u": no answer"_s
                                      : answer.value(u"error"_s).toObject().value(u"message"_s).toString();
    if (error)
        *error = problem;
    else if (!problem.isEmpty())
        qWarning("%s: %s", qPrintable(method), qPrintable(problem));
    return answer.value(u"result"_s).toObject();
}

QJsonObject Browser::call(const QString &method, const QJsonObject &params, QString *error)
{
    return send(method, params, m_session, error);
}

void Browser::received(const QString &text)
{
    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    if (message.contains(u"id"_s)) {
        m_answers.insert(message.value(u"id"_s).toInt(), message);
        return;
    }
    const QString method = message.value(u"method"_s).toString();
    const QJsonObject params = message.value(u"params"_s).toObject();
    if (method == u"Runtime.consoleAPICalled" && params.value(u"type"_s).toString() == u"error") {
        QStringList words;
        for (const QJsonValue argument : params.value(u"args"_s).toArray())
            words << argument.toObject().value(u"value"_s).toVariant().toString();
        errors << u"console: "_s + words.join(u' ');
    } else if (method == u"Runtime.exceptionThrown") {
        errors << u"exception: "_s
                      + params.value(u"exceptionDetails"_s).toObject().value(u"text"_s).toString();
    } else if (method == u"Log.entryAdded") {
        const QJsonObject entry = params.value(u"entry"_s).toObject();
        if (entry.value(u"level"_s).toString() == u"error")
            errors << u"log: "_s + entry.value(u"text"_s).toString();
    } else if (method == u"Network.requestWillBeSent") {
        requests << params.value(u"request"_s).toObject().value(u"url"_s).toString();
    }
}

void Browser::setViewport(QSize size, int ratio)
{
    call(u"Emulation.setDeviceMetricsOverride"_s, {{u"width"_s, size.width()},
                                                   {u"height"_s, size.height()},
                                                   {u"deviceScaleFactor"_s, ratio},
                                                   {u"mobile"_s, false}});
}

void Browser::navigate(const QString &url)
{
    call(u"Page.navigate"_s, {{u"url"_s, url}});
}

QImage Browser::screenshot()
{
    // None while the page is being replaced by the next one.
    QString error;
    const QJsonObject shot = call(u"Page.captureScreenshot"_s, {{u"format"_s, u"png"_s}}, &error);
    return QImage::fromData(QByteArray::fromBase64(shot.value(u"data"_s).toString().toLatin1()), "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

QJsonValue Browser::evaluate(const QString &expression)
{
    return call(u"Runtime.evaluate"_s,
                {{u"expression"_s, expression}, {u"awaitPromise"_s, true}, {u"returnByValue"_s, true}})
        .value(u"result"_s)
        .toObject()
        .value(u"value"_s);
}

void Browser::click(QPoint at)
{
    for (const QString &type : {u"mousePressed"_s, u"mouseReleased"_s})
        call(u"Input.dispatchMouseEvent"_s, {{u"type"_s, type},
                                             {u"x"_s, at.x()},
                                             {u"y"_s, at.y()},
                                             {u"button"_s, u"left"_s},
                                             {u"clickCount"_s, 1}});
}

void Browser::tap(QPoint at)
{
    const QJsonArray point{QJsonObject{{u"x"_s, at.x()}, {u"y"_s, at.y()}}};
    call(u"Input.dispatchTouchEvent"_s, {{u"type"_s, u"touchStart"_s}, {u"touchPoints"_s, point}});
    call(u"Input.dispatchTouchEvent"_s, {{u"type"_s, u"touchEnd"_s}, {u"touchPoints"_s, QJsonArray()}});
}

void Browser::type(const QString &text)
{
    for (const QChar character : text) {
        const QString c(character);
        call(u"Input.dispatchKeyEvent"_s,
             {{u"type"_s, u"keyDown"_s}, {u"text"_s, c}, {u"unmodifiedText"_s, c}, {u"key"_s, c}});
        call(u"Input.dispatchKeyEvent"_s, {{u"type"_s, u"keyUp"_s}, {u"key"_s, c}});
    }
}

void Browser::press(const QString &key)
{
    // The keys the tests press, with the codes a browser gives them.
    const int code = key == u"Enter" ? 13 : key == u"Escape" ? 27 : key == u"Tab" ? 9 : key == u"Backspace" ? 8 : 0;
    QJsonObject down{{u"type"_s, u"keyDown"_s}, {u"key"_s, key}, {u"code"_s, key}, {u"windowsVirtualKeyCode"_s, code}};
    if (key == u"Enter")
        down.insert(u"text"_s, u"\r"_s);
    call(u"Input.dispatchKeyEvent"_s, down);
    down.insert(u"type"_s, u"keyUp"_s);
    down.remove(u"text"_s);
    call(u"Input.dispatchKeyEvent"_s, down);
}
