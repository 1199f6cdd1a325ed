#pragma once

#include "WebDriverBrowser.h"

#include <QNetworkAccessManager>

// WebKitGTK's MiniBrowser, through WebKitWebDriver (classic WebDriver, over
// HTTP), on an X server (Xvfb). Classic WebDriver tells nothing of what the
// page logs or fetches, and sets no device pixel ratio: the MiniBrowser
// draws at the ratio of GTK's scale, which it is started with; the page
// the test serves it carries a probe that keeps what the page reports as an
// error (test-in-browsers); and the page's own list of what it loaded
// (Resource Timing) names what it fetched.
class WebKit : public WebDriverBrowser
{
public:
    WebKit(const QString &program, const Setup &setup);
    ~WebKit() override;

    bool isChromium() const override { return false; }
    bool setsPixelRatio() const override { return false; }
    void setViewport(QSize size, int ratio) override;
    void navigate(const QString &url) override;
    QImage screenshot() override;
    QJsonValue evaluate(const QString &expression) override;
    void takeStock() override;

private:
    void event(const QString &, const QJsonObject &) override { }
    // A WebDriver command: its value, or null.
    QJsonValue command(const QByteArray &verb, const QString &path, const QJsonObject &body = {});
    void perform(const QJsonObject &source) override;

    QNetworkAccessManager m_network;
    QString m_driver;  // http://127.0.0.1:port
    QString m_session; // the driver's address for the session
};
