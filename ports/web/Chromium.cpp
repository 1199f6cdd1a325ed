#include "Chromium.h"

#include <QFile>
#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;

Chromium::Chromium(const QString &program, const Setup &setup)
{
    // What the browser says of itself (the D-Bus it lacks, and so on) stays
    // out of the test's output.
    m_process.setStandardErrorFile(QProcess::nullDevice());
    // Nothing a browser fetches by itself: updates, sign-ins, suggestions;
    // WebGL in software, as where there is no GPU.
    const QStringList always{u"--headless"_s,
                             u"--enable-unsafe-swiftshader"_s,
                             u"--use-angle=swiftshader"_s,
                             u"--no-sandbox"_s,
                             u"--no-first-run"_s,
                             u"--disable-background-networking"_s,
                             u"--disable-component-update"_s,
                             u"--disable-sync"_s,
                             u"--disable-default-apps"_s,
                             u"--remote-debugging-port=0"_s,
                             u"--user-data-dir="_s + m_profile.path()};
    const QStringList arguments = setup.lacking == Lacking::WebGL ? QStringList{u"--disable-3d-apis"_s} : QStringList();
    // It writes the port it listens on, and its address, in the profile.
    const bool launched =
        launch(program, always + arguments + QStringList{u"about:blank"_s}, [](QProcess &, const QString &profile) {
            QFile active(profile + u"/DevToolsActivePort"_s);
            if (!QTest::qWaitFor([&] { return active.size() > 0; }, 30000) || !active.open(QIODevice::ReadOnly))
                return QString();
            const QList<QByteArray> lines = active.readAll().split('\n');
            return lines.size() < 2
                ? QString()
                : u"ws://127.0.0.1:%1%2"_s.arg(QString::fromLatin1(lines[0]), QString::fromLatin1(lines[1]));
        });
    if (!launched)
        return;
    const QString target =
        send(u"Target.createTarget"_s, {{u"url"_s, u"about:blank"_s}}, {}, nullptr).value(u"targetId"_s).toString();
    m_session = send(u"Target.attachToTarget"_s, {{u"targetId"_s, target}, {u"flatten"_s, true}}, {}, nullptr)
                    .value(u"sessionId"_s)
                    .toString();
    if (m_session.isEmpty())
        return;
    for (const QString &domain : {u"Runtime"_s, u"Log"_s, u"Network"_s, u"Page"_s})
        call(domain + u".enable"_s);
    // No switch hides WebAssembly from pages: each page loses it before
    // anything of its own runs.
    if (setup.lacking == Lacking::WebAssembly)
        call(u"Page.addScriptToEvaluateOnNewDocument"_s, {{u"source"_s, u"delete globalThis.WebAssembly"_s}});
    // Headless, it takes no language from its switches or the system's.
    if (!setup.language.isEmpty()) {
        const QString agent = evaluate(u"navigator.userAgent"_s).toString();
        call(u"Network.setUserAgentOverride"_s, {{u"userAgent"_s, agent}, {u"acceptLanguage"_s, setup.language}});
    }
    m_open = true;
}

// Closed as a player closes it, so that it has stopped writing in its
// profile before the profile goes.
Chromium::~Chromium()
{
    if (m_socket.state() == QAbstractSocket::ConnectedState) {
        send(u"Browser.close"_s, {}, {}, nullptr);
        m_process.waitForFinished(10000);
    }
}

void Chromium::event(const QString &method, const QJsonObject &params)
{
    if (method == u"Runtime.consoleAPICalled" && params.value(u"type"_s).toString() == u"error") {
        QStringList words;
        // A value as it is; an object (an Error) as DevTools describe it.
        for (const QJsonValue argument : params.value(u"args"_s).toArray()) {
            const QJsonObject object = argument.toObject();
            words << (object.contains(u"value"_s) ? object.value(u"value"_s).toVariant().toString()
                                                  : object.value(u"description"_s).toString());
        }
        errors << u"console: "_s + words.join(u' ');
    } else if (method == u"Runtime.exceptionThrown") {
        errors << u"exception: "_s + params.value(u"exceptionDetails"_s).toObject().value(u"text"_s).toString();
    } else if (method == u"Log.entryAdded") {
        const QJsonObject entry = params.value(u"entry"_s).toObject();
        if (entry.value(u"level"_s).toString() == u"error")
            errors << u"log: "_s + entry.value(u"text"_s).toString();
    } else if (method == u"Network.requestWillBeSent") {
        requests << params.value(u"request"_s).toObject().value(u"url"_s).toString();
    }
}

void Chromium::setViewport(QSize size, int ratio)
{
    call(u"Emulation.setDeviceMetricsOverride"_s,
         {{u"width"_s, size.width()},
          {u"height"_s, size.height()},
          {u"deviceScaleFactor"_s, ratio},
          {u"mobile"_s, false}});
}

void Chromium::navigate(const QString &url)
{
    call(u"Page.navigate"_s, {{u"url"_s, url}});
}

QImage Chromium::screenshot()
{
    // None while the page is being replaced by the next one.
    QString error;
    const QJsonObject shot = call(u"Page.captureScreenshot"_s, {{u"format"_s, u"png"_s}}, &error);
    return fromPngBase64(shot.value(u"data"_s));
}

QJsonValue Chromium::evaluate(const QString &expression)
{
    return call(u"Runtime.evaluate"_s,
                {{u"expression"_s, expression}, {u"awaitPromise"_s, true}, {u"returnByValue"_s, true}})
        .value(u"result"_s)
        .toObject()
        .value(u"value"_s);
}

void Chromium::click(QPoint at)
{
    for (const QString &type : {u"mousePressed"_s, u"mouseReleased"_s})
        call(u"Input.dispatchMouseEvent"_s,
             {{u"type"_s, type}, {u"x"_s, at.x()}, {u"y"_s, at.y()}, {u"button"_s, u"left"_s}, {u"clickCount"_s, 1}});
}

void Chromium::tap(QPoint at)
{
    const QJsonArray point{QJsonObject{{u"x"_s, at.x()}, {u"y"_s, at.y()}}};
    call(u"Input.dispatchTouchEvent"_s, {{u"type"_s, u"touchStart"_s}, {u"touchPoints"_s, point}});
    call(u"Input.dispatchTouchEvent"_s, {{u"type"_s, u"touchEnd"_s}, {u"touchPoints"_s, QJsonArray()}});
}

void Chromium::type(const QString &text)
{
    for (const QChar character : text) {
        const QString c(character);
        call(u"Input.dispatchKeyEvent"_s,
             {{u"type"_s, u"keyDown"_s}, {u"text"_s, c}, {u"unmodifiedText"_s, c}, {u"key"_s, c}});
        call(u"Input.dispatchKeyEvent"_s, {{u"type"_s, u"keyUp"_s}, {u"key"_s, c}});
    }
}

void Chromium::press(const QString &key)
{
    // The keys the tests press, with the codes a browser gives them.
    const int code = key == u"Enter" ? 13 : key == u"Escape" ? 27 : key == u"Backspace" ? 8 : 0;
    QJsonObject down{{u"type"_s, u"keyDown"_s}, {u"key"_s, key}, {u"code"_s, key}, {u"windowsVirtualKeyCode"_s, code}};
    if (key == u"Enter")
        down.insert(u"text"_s, u"\r"_s);
    call(u"Input.dispatchKeyEvent"_s, down);
    down.insert(u"type"_s, u"keyUp"_s);
    down.remove(u"text"_s);
    call(u"Input.dispatchKeyEvent"_s, down);
}
