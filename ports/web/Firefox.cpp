/*
 * Drives Firefox over WebDriver BiDi. The constructor writes the profile's preferences, starts the
 * browser and takes the address it listens on from its standard error. It then opens a session
 * subscribed to log and request events and keeps the first browsing context as the page. Every
 * later command names that context through call(), and event() files what the subscription brings
 * into errors and requests. m_open is set here only once a context was found, so a browser that
 * did not start, or gave no page, shows as not open.
 */
#include "Firefox.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

Firefox::Firefox(const QString &program, const Setup &setup)
{
    // WebGL in software where there is no GPU, as a school's old PC has.
    QFile prefs(m_profile.filePath(u"user.js"_s));
    // These three preferences are always written; each Lacking case adds one that turns its
    // feature off, and since setup.lacking is compared with ==, at most one is added.
    QByteArray settings = "user_pref(\"webgl.force-enabled\", true);\n"
                          "user_pref(\"webgl.disable-fail-if-major-performance-caveat\", true);\n"
                          "user_pref(\"browser.shell.checkDefaultBrowser\", false);\n";
    if (setup.lacking == Lacking::WebGL)
        settings += "user_pref(\"webgl.disabled\", true);\n";
    if (setup.lacking == Lacking::WebAssembly)
        settings += "user_pref(\"javascript.options.wasm\", false);\n";
    // The language is written between quotes as it stands: "zh-TW" gives intl.accept_languages
    // "zh-TW", which navigator.language then reports.
    if (!setup.language.isEmpty())
        settings += "user_pref(\"intl.accept_languages\", \"" + setup.language.toLatin1() + "\");\n";
    // When user.js cannot be written the browser is never launched, and m_open stays as it was.
    if (!prefs.open(QIODevice::WriteOnly) || prefs.write(settings) < 0)
        return;
    prefs.close();
    // Port 0 leaves the choice of port to the browser, which is why the address must be read off
    // its standard error.
    const QStringList always{u"--remote-debugging-port=0"_s, u"--no-remote"_s, u"--profile"_s, m_profile.path()};
    // It says on standard error where it listens.
    const bool launched =
        launch(program, always + QStringList{u"about:blank"_s}, [](QProcess &process, const QString &) {
            static const QRegularExpression listening(u"WebDriver BiDi listening on (ws://\\S+)"_s);
            QString said, address;
            (void)QTest::qWaitFor(
                [&] {
                    // Standard error may arrive in pieces, so everything read so far is kept and
                    // matched again as a whole.
                    said += QString::fromLocal8Bit(process.readAllStandardError());
                    address = listening.match(said).captured(1);
                    return !address.isEmpty();
                },
                30000);
            return address.isEmpty() ? QString() : address + u"/session"_s;
        });
    if (!launched)
        return;
    // What it says from then on is of no use here, but must be read.
    QObject::connect(&m_process, &QProcess::readyReadStandardError, [this] { m_process.readAllStandardError(); });
    // The session comes first, since the subscription and every later command belong to it.
    send(u"session.new"_s, {{u"capabilities"_s, QJsonObject()}}, {}, nullptr);
    send(u"session.subscribe"_s, {{u"events"_s, QJsonArray{u"log.entryAdded"_s, u"network.beforeRequestSent"_s}}}, {},
         nullptr);
    const QJsonArray contexts = call(u"browsingContext.getTree"_s).value(u"contexts"_s).toArray();
    // An empty tree leaves m_context empty; only the first context listed is taken.
    m_context = contexts.isEmpty() ? QString() : contexts[0].toObject().value(u"context"_s).toString();
    m_open = !m_context.isEmpty();
}

void Firefox::event(const QString &method, const QJsonObject &params)
{
    // Only log entries of level error are kept, each prefixed "log: "; other levels and any other
    // method are dropped.
    if (method == u"log.entryAdded" && params.value(u"level"_s).toString() == u"error")
        errors << u"log: "_s + params.value(u"text"_s).toString();
    else if (method == u"network.beforeRequestSent")
        requests << params.value(u"request"_s).toObject().value(u"url"_s).toString();
}

void Firefox::setViewport(QSize size, int ratio)
{
    call(u"browsingContext.setViewport"_s,
         {{u"context"_s, m_context},
          {u"viewport"_s, QJsonObject{{u"width"_s, size.width()}, {u"height"_s, size.height()}}},
          {u"devicePixelRatio"_s, ratio}});
}

void Firefox::navigate(const QString &url)
{
    // With wait "none" the call returns before the page loads, so callers poll screenshots or the
    // page until it is ready.
    call(u"browsingContext.navigate"_s, {{u"context"_s, m_context}, {u"url"_s, url}, {u"wait"_s, u"none"_s}});
}

QImage Firefox::screenshot()
{
    QString error;
    const QJsonObject shot = call(u"browsingContext.captureScreenshot"_s, {{u"context"_s, m_context}}, &error);
    return fromPngBase64(shot.value(u"data"_s));
}

QJsonValue Firefox::evaluate(const QString &expression)
{
    QString error;
    // awaitPromise makes an expression that yields a promise answer with its settled value, and
    // maxObjectDepth 1 serialises an object's own properties but nothing nested inside them.
    const QJsonObject result = call(u"script.evaluate"_s,
                                    {{u"expression"_s, expression},
                                     {u"target"_s, QJsonObject{{u"context"_s, m_context}}},
                                     {u"awaitPromise"_s, true},
                                     {u"serializationOptions"_s, QJsonObject{{u"maxObjectDepth"_s, 1}}}},
                                    &error);
    // BiDi gives a value with its type: objects as lists of keys and values.
    const QJsonObject value = result.value(u"result"_s).toObject();
    // Anything that is not an object, such as a number or a string, is returned as its value field
    // unchanged.
    if (value.value(u"type"_s).toString() != u"object")
        return value.value(u"value"_s);
    QJsonObject object;
    // Each entry is a pair of key and typed value: {width: 700} arrives as [["width", {"type":
    // "number", "value": 700}]] and is returned as {"width": 700}.
    for (const QJsonValue entry : value.value(u"value"_s).toArray()) {
        const QJsonArray pair = entry.toArray();
        object.insert(pair[0].toString(), pair[1].toObject().value(u"value"_s));
    }
    return object;
}

void Firefox::perform(const QJsonObject &source)
{
    // One source at a time goes to the page's context, wrapped in the actions list the command
    // takes.
    call(u"input.performActions"_s, {{u"context"_s, m_context}, {u"actions"_s, QJsonArray{source}}});
}
