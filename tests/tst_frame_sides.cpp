// The dotted frames at the screen scale CTest sets (QT_SCALE_FACTOR 1.25, 1.5,
// 1.75 and 2, a run each): every side is straight and of one width, whatever
// the scale, as a player sees it on a laptop set to 125 %.

#include "QuizWindow.h"
#include "WidgetTestMain.h"

#include <QImage>
#include <QSet>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

class FrameSidesTest : public QObject
{
    Q_OBJECT

private slots:
    void sidesAreStraightAndEven_data();
    void sidesAreStraightAndEven();
};

void FrameSidesTest::sidesAreStraightAndEven_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("side");
    for (const char *frame : {"Shape1", "Shape2"})
        for (const char *side : {"left", "right", "top", "bottom"})
            QTest::addRow("%s %s", frame, side) << QString::fromLatin1(frame) << QString::fromLatin1(side);
}

void FrameSidesTest::sidesAreStraightAndEven()
{
    QFETCH(QString, frame);
    QFETCH(QString, side);

    QuizWindow quiz({});
    const qreal ratio = quiz.window()->devicePixelRatioF();
    QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    const QImage shot = quiz.window()->grab().toImage();
    const QColor frameBlue(128, 128, 255);

    // The frame's edges in screen pixels, and where the side runs between its
    // rounded corners (each a quarter of the shorter side).
    const QRectF geometry = QRectF(quiz.control(frame)->geometry());
    const qreal corner = std::min(geometry.width(), geometry.height()) / 4.0;
    const int left = qRound(geometry.left() * ratio), right = qRound(geometry.right() * ratio) - 1;
    const int top = qRound(geometry.top() * ratio), bottom = qRound(geometry.bottom() * ratio) - 1;
    const bool vertical = side == u"left"_s || side == u"right"_s;
    const qreal sideStart = ((vertical ? geometry.top() : geometry.left()) + corner) * ratio;
    const qreal sideEnd = ((vertical ? geometry.bottom() : geometry.right()) - corner) * ratio;
    // From a little outside the side, inwards.
    const QPoint outside = side == u"left"_s ? QPoint(left - 2, 0)
        : side == u"right"_s                 ? QPoint(right + 2, 0)
        : side == u"top"_s                   ? QPoint(0, top - 2)
                                             : QPoint(0, bottom + 2);
    const QPoint inward = side == u"left"_s ? QPoint(1, 0)
        : side == u"right"_s                ? QPoint(-1, 0)
        : side == u"top"_s                  ? QPoint(0, 1)
                                            : QPoint(0, -1);
    const QPoint along = vertical ? QPoint(0, 1) : QPoint(1, 0);

    // Straight: every pixel that lies mostly on the side is in one line. One
    // window pixel wide: every pixel wholly on it.
    QSet<int> depths, widths; // where a dot starts, seen from outside, and how deep it is
    int dots = 0;
    for (int t = qRound(sideStart); t < qRound(sideEnd); ++t) {
        const QPoint start = outside + t * along;
        int depth = 0;
        while (depth < 8 && shot.pixelColor(start + depth * inward) != frameBlue)
            ++depth;
        if (depth == 8)
            continue; // a gap between dots
        int width = 0;
        while (shot.pixelColor(start + (depth + width) * inward) == frameBlue)
            ++width;
        depths.insert(depth);
        if (t >= std::ceil(sideStart) && t + 1 <= std::floor(sideEnd))
            widths.insert(width);
        ++dots;
    }
    QVERIFY2(dots >= 3, qPrintable(u"%1 dots"_s.arg(dots)));
    QCOMPARE(depths.size(), 1);
    QCOMPARE(widths, QSet<int>{std::max(1, qRound(ratio))});
}

TOLVANI_WIDGET_TEST_MAIN(FrameSidesTest)
#include "tst_frame_sides.moc"
