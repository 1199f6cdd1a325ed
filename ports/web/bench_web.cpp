// Times two pages from navigation to their first frame in headless Chromium
// (make bench-web, ports/web/bench): the quiz and the floor, in turns, with
// neither the browser's cache nor the service worker, and prints the
// medians, their ratio, and the files each page fetched.
//
//   bench_web RUNS QUIZ_URL FLOOR_URL

#include "Browser.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QTest>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Marks the first draw call of WebGL: the frame it belongs to is the first
// the browser shows.
const QString FirstDrawProbe = uR"(
(() => {
    for (const context of [WebGLRenderingContext, WebGL2RenderingContext])
        for (const name of ['drawArrays', 'drawElements']) {
            const draw = context.prototype[name];
            context.prototype[name] = function (...args) {
                window.firstDraw ??= performance.now();
                return draw.apply(this, args);
            };
        }
})();
)"_s;

double median(QList<double> values)
{
    std::ranges::sort(values);
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_web RUNS QUIZ_URL FLOOR_URL\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const QStringList pages{QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])};
    const std::unique_ptr<Browser> started = Browser::start(u"chromium"_s);
    if (!started || !started->isOpen() || !started->isChromium()) {
        std::fprintf(stderr, "bench_web: the browser did not start\n");
        return 1;
    }
    Browser &browser = *started;
    browser.call(u"Network.setCacheDisabled"_s, {{u"cacheDisabled"_s, true}});
    browser.call(u"Network.setBypassServiceWorker"_s, {{u"bypass"_s, true}});
    browser.call(u"Page.addScriptToEvaluateOnNewDocument"_s, {{u"source"_s, FirstDrawProbe}});
    browser.setViewport(QSize(700, 500), 1);

    QList<double> times[2];
    QStringList fetched[2];
    // A first run of each, not counted, then the two in turns.
    for (int run = -1; run < runs; ++run)
        for (int page = 0; page < 2; ++page) {
            browser.requests.clear();
            browser.navigate(pages[page]);
            QJsonValue firstDraw;
            if (!QTest::qWaitFor([&] { return (firstDraw = browser.evaluate(u"window.firstDraw"_s)).isDouble(); },
                                 60000)) {
                std::fprintf(stderr, "bench_web: %s drew nothing\n", qPrintable(pages[page]));
                return 1;
            }
            if (run >= 0)
                times[page] << firstDraw.toDouble();
            fetched[page] = browser.requests;
        }
    const double quiz = median(times[0]), floor = median(times[1]);
    std::printf("first frame after navigation, median of %d: quiz %.0f ms, floor %.0f ms, ratio %.2f\n", runs, quiz,
                floor, quiz / floor);
    for (int page = 0; page < 2; ++page)
        for (const QString &url : fetched[page])
            std::printf("%s fetched %s\n", page == 0 ? "quiz" : "floor", qPrintable(url.mid(pages[page].size())));
    return 0;
}
