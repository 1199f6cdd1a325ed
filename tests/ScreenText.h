#pragma once

// Reads which text a piece of the screen shows, for a program whose texts
// the test cannot ask for (the Windows program under Wine): by comparing the
// pixels with each text it could be, drawn as the program draws them
// (ports/windows/draw_texts.cpp). The comparison is a correlation, blind to
// the colours text and ground are drawn in, and a reading counts only when
// one candidate is clearly the best.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace screentext {

// How dark each pixel is, 0 to 1.
struct Ink
{
    explicit Ink(const QImage &image) : width(image.width()), height(image.height())
    {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        values.reserve(qsizetype(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                values.append(1.0 - qGray(rgb.pixel(x, y)) / 255.0);
    }
    double at(int x, int y) const { return values[qsizetype(y) * width + x]; }

    int width, height;
    QList<double> values;
};

// How alike `pattern` is to the part of `image` it covers with its top left
// at `offset` (their normalised cross-correlation, -1 to 1), over the part
// of the pattern that lies inside the image.
inline double likeness(const Ink &image, const Ink &pattern, QPoint offset)
{
    double sumI = 0, sumP = 0, sumII = 0, sumPP = 0, sumIP = 0;
    int count = 0;
    for (int y = std::max(0, -offset.y()); y < std::min(pattern.height, image.height - offset.y()); ++y)
        for (int x = std::max(0, -offset.x()); x < std::min(pattern.width, image.width - offset.x()); ++x) {
            const double i = image.at(x + offset.x(), y + offset.y()), p = pattern.at(x, y);
            sumI += i, sumP += p, sumII += i * i, sumPP += p * p, sumIP += i * p;
            ++count;
        }
    if (count == 0)
        return -1;
    const double covariance = sumIP - sumI * sumP / count;
    const double spread = std::sqrt((sumII - sumI * sumI / count) * (sumPP - sumP * sumP / count));
    return spread > 0 ? covariance / spread : -1;
}

// The best likeness of `pattern` with its top left anywhere in `offsets`.
inline double bestLikeness(const Ink &image, const Ink &pattern, const QRect &offsets)
{
    double best = -1;
    for (int y = offsets.top(); y <= offsets.bottom(); ++y)
        for (int x = offsets.left(); x <= offsets.right(); ++x)
            best = std::max(best, likeness(image, pattern, {x, y}));
    return best;
}

// The smallest rectangle holding all of an image's ink: what is darker than
// its lightest pixel by more than a quarter.
inline QRect inkedRect(const Ink &ink)
{
    if (ink.values.isEmpty())
        return {};
    const double paper = *std::min_element(ink.values.cbegin(), ink.values.cend());
    QRect inked;
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x)
            if (ink.at(x, y) > paper + 0.25)
                inked |= QRect(x, y, 1, 1);
    return inked;
}

struct Reading
{
    QString text;   // empty when no candidate is clearly the best
    QString scores; // the best candidates' likeness, for a failure message
};

inline Reading best(QList<std::pair<double, QString>> scored)
{
    std::sort(scored.begin(), scored.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    Reading reading;
    for (qsizetype i = 0; i < std::min<qsizetype>(scored.size(), 3); ++i)
        reading.scores += QStringLiteral("%1 %2; ").arg(scored[i].second).arg(scored[i].first, 0, 'f', 3);
    // Drawn by the same rasteriser, the text shown matches its pattern all
    // but exactly; a text that differs in one digit may come close.
    if (!scored.isEmpty() && scored[0].first > 0.97 && (scored.size() < 2 || scored[0].first - scored[1].first > 0.02))
        reading.text = scored[0].second;
    return reading;
}

// A candidate text as readText() compares it: drawn black in `font` on
// `ground`, with a margin as wide as a character on either side, so that a
// candidate that is part of what is shown ("1" of "11") does not match.
// (Only a pixel above and below: a button's frame may lie that close.)
inline QImage drawnCandidate(const QString &text, const QFont &font, const QColor &ground)
{
    const QFontMetrics metrics(font);
    const QMargins margin(metrics.averageCharWidth(), 1, metrics.averageCharWidth(), 1);
    QImage image(QSize(metrics.horizontalAdvance(text), metrics.height()).grownBy(margin), QImage::Format_RGB32);
    image.fill(ground);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(margin.left(), margin.top() + metrics.ascent()), text);
    return image;
}

// Which of `candidates` `shown` shows somewhere, by their `patterns`
// (drawnCandidate()), each tried wherever its ink lies inside `shown` (its
// margin may stick out).
inline Reading readText(const QImage &shown, const QStringList &candidates, const QList<QImage> &patterns)
{
    const Ink image(shown);
    QList<std::pair<double, QString>> scored;
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        const Ink pattern(patterns.value(i));
        const QRect ink = inkedRect(pattern);
        const QRect offsets(QPoint(-ink.left(), -ink.top()),
                            QPoint(image.width - 1 - ink.right(), image.height - 1 - ink.bottom()));
        scored.append({ink.isEmpty() ? -1 : bestLikeness(image, pattern, offsets), candidates[i]});
    }
    return best(scored);
}

} // namespace screentext
