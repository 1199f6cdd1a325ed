#include "PageScale.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <private/qhighdpiscaling_p.h>

#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace runtime {

namespace {

// CSS pixels kept free on each side of the window.
constexpr double Margin = 8;
constexpr double LargestScale = 3;

std::string cssPixels(double length)
{
    return std::to_string(int(std::ceil(length))) + "px";
}

} // namespace

void scaleToFitPage(QSize size)
{
    QScreen *page = QGuiApplication::primaryScreen();
    if (!page)
        return;
    const emscripten::val window = emscripten::val::global("window");
    const double fits = std::min((window["innerWidth"].as<double>() - 2 * Margin) / size.width(),
                                 (window["innerHeight"].as<double>() - 2 * Margin) / size.height());
    // A whole number of the screen's own pixels to each of the window's, as
    // at 1: lines and texts stay sharp, and the fine picture is drawn
    // pixel for pixel at twice.
    const double ratio = window["devicePixelRatio"].as<double>();
    const double scale = std::max(std::floor(std::min(fits, LargestScale) * ratio) / ratio, 1.0);
    QHighDpiScaling::setGlobalFactor(scale);

    // The page's canvas, Qt's screen, is never smaller than the window, so
    // that a page smaller than that (a phone turned upright after the
    // scale was chosen, a very small one) scrolls to all of it.
    emscripten::val canvas =
        emscripten::val::global("document").call<emscripten::val>("getElementById", page->name().toStdString());
    canvas["style"].set("minWidth", cssPixels(size.width() * scale));
    canvas["style"].set("minHeight", cssPixels(size.height() * scale));

    // A browser's zoom changes the page's pixel ratio, and its size with
    // it. Qt makes the windows' backing stores anew at the new ratio, and
    // draws in them only what was asked for: every widget is drawn again.
    // (Windows asked alone left their labels' places unpainted, showing
    // what the memory held before.)
    QObject::connect(page, &QScreen::geometryChanged, page, [page, last = page->devicePixelRatio()]() mutable {
        if (page->devicePixelRatio() == last)
            return;
        last = page->devicePixelRatio();
        for (QWidget *widget : QApplication::allWidgets())
            widget->update();
    });
}

} // namespace runtime
