#pragma once

#include "WebDriverBrowser.h"

// Firefox, through WebDriver BiDi: one session, its first browsing context
// (the page). It draws WebGL only with a display, so it runs on an X server
// (Xvfb), not headless.
class Firefox : public WebDriverBrowser
{
public:
    Firefox(const QString &program, const Setup &setup);

    bool isChromium() const override { return false; }
    void setViewport(QSize size, int ratio) override;
    void navigate(const QString &url) override;
    QImage screenshot() override;
    QJsonValue evaluate(const QString &expression) override;

private:
    void event(const QString &method, const QJsonObject &params) override;
    void perform(const QJsonObject &source) override;

    QString m_context;
};
