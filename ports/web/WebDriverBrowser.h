#pragma once

// A browser whose input is WebDriver's actions, which WebDriver BiDi
// (Firefox) and classic WebDriver (WebKit) share: each sends them its own
// way.

#include "Browser.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPoint>
#include <QString>

namespace webdriver {

// A press and release at `at`, by a "mouse" or a "touch".
inline QJsonObject press(QPoint at, const QString &pointerType)
{
    using namespace Qt::StringLiterals;
    return {{u"type"_s, u"pointer"_s},
            {u"id"_s, pointerType},
            {u"parameters"_s, QJsonObject{{u"pointerType"_s, pointerType}}},
            {u"actions"_s,
             QJsonArray{QJsonObject{{u"type"_s, u"pointerMove"_s}, {u"x"_s, at.x()}, {u"y"_s, at.y()}},
                        QJsonObject{{u"type"_s, u"pointerDown"_s}, {u"button"_s, 0}},
                        QJsonObject{{u"type"_s, u"pointerUp"_s}, {u"button"_s, 0}}}}};
}

// Each character of `text` typed; or a key by its DOM name (Enter, Escape,
// Backspace), as WebDriver's own code point for it.
inline QJsonObject typing(const QString &text)
{
    using namespace Qt::StringLiterals;
    QJsonArray keys;
    for (const QChar character : text) {
        keys.append(QJsonObject{{u"type"_s, u"keyDown"_s}, {u"value"_s, QString(character)}});
        keys.append(QJsonObject{{u"type"_s, u"keyUp"_s}, {u"value"_s, QString(character)}});
    }
    return {{u"type"_s, u"key"_s}, {u"id"_s, u"keyboard"_s}, {u"actions"_s, keys}};
}

inline QJsonObject key(const QString &name)
{
    const QChar code = name == u"Enter" ? QChar(0xE007) : name == u"Escape" ? QChar(0xE00C) : QChar(0xE003);
    return typing(QString(code));
}

} // namespace webdriver

class WebDriverBrowser : public Browser
{
public:
    void click(QPoint at) override { perform(webdriver::press(at, QStringLiteral("mouse"))); }
    void tap(QPoint at) override { perform(webdriver::press(at, QStringLiteral("touch"))); }
    void type(const QString &text) override { perform(webdriver::typing(text)); }
    void press(const QString &key) override { perform(webdriver::key(key)); }

protected:
    // Performs one source of actions (webdriver::press() and the rest).
    virtual void perform(const QJsonObject &source) = 0;
};
