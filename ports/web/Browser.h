#pragma once

// A browser driven through the DevTools protocol, as the web tests drive
// Chromium: started headless with a profile of its own, one page, each
// command's answer awaited, and what the page logs and fetches kept.

#include <QImage>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QWebSocket>

class Browser
{
public:
    // `program`, with `arguments` besides those it always gets.
    explicit Browser(const QString &program, const QStringList &arguments = {});
    ~Browser();

    bool isOpen() const { return !m_session.isEmpty(); }

    // Sends `method` to the page, and gives its result; an empty object,
    // with the reason in `error`, when the browser answers with an error or
    // not within 30 seconds.
    QJsonObject call(const QString &method, const QJsonObject &params = {}, QString *error = nullptr);

    // The page's size in CSS pixels, and its device pixel ratio.
    void setViewport(QSize size, int ratio);
    void navigate(const QString &url);
    // The page as shown, in device pixels.
    QImage screenshot();
    // The value of a JavaScript expression in the page, awaited if a promise.
    QJsonValue evaluate(const QString &expression);

    // Input, at CSS pixels in the page.
    void click(QPoint at);
    void tap(QPoint at);
    // Each character as a key typed; `key` is a key's DOM name (Enter).
    void type(const QString &text);
    void press(const QString &key);

    // What the page has said was an error (its console, its exceptions, the
    // browser's log), and every address it has asked for, since the browser
    // started.
    QStringList errors;
    QStringList requests;

private:
    QJsonObject send(const QString &method, const QJsonObject &params, const QString &session, QString *error);
    void received(const QString &message);

    QTemporaryDir m_profile;
    QProcess m_process;
    QWebSocket m_socket;
    QString m_session;
    int m_lastId = 0;
    QHash<int, QJsonObject> m_answers;
};
