#pragma once

#include "Browser.h"

// Headless Chromium, through its DevTools protocol: one target (the page),
// attached to with a session of its own.
class Chromium : public Browser
{
public:
    Chromium(const QString &program, const Setup &setup);
    ~Chromium() override;

    bool isChromium() const override { return true; }
    void setViewport(QSize size, int ratio) override;
    void navigate(const QString &url) override;
    QImage screenshot() override;
    QJsonValue evaluate(const QString &expression) override;
    void click(QPoint at) override;
    void tap(QPoint at) override;
    void type(const QString &text) override;
    void press(const QString &key) override;

private:
    QJsonObject routing() const override { return {{QStringLiteral("sessionId"), m_session}}; }
    void event(const QString &method, const QJsonObject &params) override;

    QString m_session;
};
