#pragma once

// A browser driven as the web tests and the benchmark drive one, through the
// protocol it speaks: Chromium's DevTools protocol or WebDriver BiDi
// (Firefox) over a WebSocket, which this class carries, or classic
// WebDriver over HTTP (WebKitGTK's MiniBrowser). Each starts with a profile of its own and one
// page; each command's answer is awaited; what the page logs as an error and
// every address it asks for are kept.

#include <QImage>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QWebSocket>

#include <functional>
#include <memory>

class Browser
{
public:
    // What a browser may lack, as some players' browsers do; each is taken
    // away from a browser in its own way.
    enum class Lacking { Nothing, WebGL, WebAssembly };
    // How a browser starts: what it lacks, the language it tells pages (a
    // BCP 47 tag: zh-TW, en-US; its own when empty), and the device pixel
    // ratio it keeps where its driver cannot set one (setsPixelRatio()).
    struct Setup
    {
        Lacking lacking = Lacking::Nothing;
        QString language;
        int pixelRatio = 1;
    };
    // Starts `program` (chromium, firefox-esr, WebKitGTK's MiniBrowser);
    // null when it is neither.
    static std::unique_ptr<Browser> start(const QString &program, Setup setup);
    static std::unique_ptr<Browser> start(const QString &program);
    // Whether `program` can be started lacking `what`: WebKit has no
    // switch that takes WebAssembly away, and its driver runs no script
    // before a page's.
    static bool canLack(const QString &program, Lacking what);
    virtual ~Browser();

    bool isOpen() const { return m_open; }
    // Whether it speaks Chromium's DevTools protocol, which call() sends.
    virtual bool isChromium() const = 0;
    // Whether setViewport() sets the device pixel ratio too (or only the
    // one Setup gave it).
    virtual bool setsPixelRatio() const { return true; }

    // Sends `method` to the page, and gives its result; an empty object,
    // with the reason in `error`, when the browser answers with an error or
    // not within 30 seconds.
    QJsonObject call(const QString &method, const QJsonObject &params = {}, QString *error = nullptr);

    // The page's size in CSS pixels, and its device pixel ratio.
    virtual void setViewport(QSize size, int ratio) = 0;
    virtual void navigate(const QString &url) = 0;
    // The page as shown, in device pixels; null while there is none.
    virtual QImage screenshot() = 0;
    // The value of a JavaScript expression in the page, awaited if a promise.
    virtual QJsonValue evaluate(const QString &expression) = 0;

    // Input, at CSS pixels in the page.
    virtual void click(QPoint at) = 0;
    virtual void tap(QPoint at) = 0;
    // Each character as a key typed; `key` is a key's DOM name: Enter,
    // Escape, Backspace.
    virtual void type(const QString &text) = 0;
    virtual void press(const QString &key) = 0;

    // What the page has said was an error (its console, its exceptions, the
    // browser's log), and every address it has asked for, since the browser
    // started. Complete after takeStock(), for a browser whose protocol does
    // not tell them as they happen; each told once.
    QStringList errors;
    QStringList requests;
    virtual void takeStock() { }

protected:
    Browser() = default;
    // Starts the browser, and connects to the WebSocket whose address
    // `address` reads from what the browser writes in its profile or on
    // standard error.
    bool launch(const QString &program, const QStringList &arguments,
                const std::function<QString(QProcess &, const QString &profile)> &address);
    // One command and its answer; `extra` goes into the message beside them.
    QJsonObject send(const QString &method, const QJsonObject &params, const QJsonObject &extra, QString *error);
    // A screenshot as the protocols hand one over: a PNG in base64.
    static QImage fromPngBase64(const QJsonValue &data);
    // What each command to the page carries beside its method (DevTools:
    // the page's session).
    virtual QJsonObject routing() const { return {}; }
    // A message the browser sent of itself.
    virtual void event(const QString &method, const QJsonObject &params) = 0;

    QTemporaryDir m_profile;
    QProcess m_process;
    QWebSocket m_socket;
    bool m_open = false;

private:
    void received(const QString &message);

    int m_lastId = 0;
    QHash<int, QJsonObject> m_answers;
};
