// The window on a screen of twice the density: CTest runs this program with
// QT_SCALE_FACTOR=2, so the window has a device pixel ratio of 2.

#include "Form1Description.h"
#include "QuizWindow.h"
#include "WidgetTestMain.h"

#include <QImage>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

class HighDensityTest : public QObject
{
    Q_OBJECT

private slots:
    void pictureIsTheFineDrawing();
    void framesAreDrawnAtTwiceTheSize();
};

void HighDensityTest::pictureIsTheFineDrawing()
{
    QuizWindow quiz({});
    QCOMPARE(quiz.window()->devicePixelRatioF(), 2.0);
    const QImage shot = quiz.window()->grab().toImage();
    // Read by Qt's own reader, where the window takes the bytes as they lie.
    const QImage fine = QImage::fromData(Form1Description.finePicture(), "BMP");
    const QImage enlarged = QImage(u":/window/background.bmp"_s).scaled(fine.size());
    QCOMPARE(shot.size(), QSize(698, 500));
    QCOMPARE(fine.size(), QSize(700, 500));

    // Right of the controls, which end by x = 233, the picture alone shows:
    // the fine drawing pixel for pixel, which the 1x one enlarged is not.
    const QRect pictureOnly(2 * 236, 0, shot.width() - 2 * 236, shot.height());
    int notAsEnlarged = 0;
    for (int y = pictureOnly.top(); y <= pictureOnly.bottom(); ++y)
        for (int x = pictureOnly.left(); x <= pictureOnly.right(); ++x) {
            if (shot.pixel(x, y) != fine.pixel(x, y))
                QFAIL(qPrintable(u"not the fine picture at %1, %2"_s.arg(x).arg(y)));
            notAsEnlarged += shot.pixel(x, y) != enlarged.pixel(x, y);
        }
    QCOMPARE_GT(notAsEnlarged, pictureOnly.width() * pictureOnly.height() / 10);
}

void HighDensityTest::framesAreDrawnAtTwiceTheSize()
{
    // The frames as at the usual density, twice as large: a border two
    // screen pixels wide, dots of two and gaps of four.
    QuizWindow quiz({});
    const QImage shot = quiz.window()->grab().toImage();
    const QColor frameBlue(128, 128, 255);
    const QRect frame = quiz.control(u"Shape1"_s)->geometry();
    const int outer = 2 * frame.right() + 1, top = 2 * (frame.top() + frame.height() / 3),
              bottom = 2 * (frame.bottom() - frame.height() / 3);
    QList<int> dots;
    int run = 0;
    for (int y = top; y <= bottom; ++y) {
        const bool dot = shot.pixelColor(outer, y) == frameBlue;
        QCOMPARE(shot.pixelColor(outer - 1, y) == frameBlue, dot); // two pixels wide
        QCOMPARE(shot.pixelColor(outer - 2, y) == frameBlue, false);
        if (dot) {
            ++run;
        } else if (run) {
            dots << run;
            run = 0;
        }
    }
    QVERIFY(dots.size() >= 3);
    QCOMPARE(QSet<int>(dots.begin() + 1, dots.end() - 1), QSet<int>{2}); // the first and last may be cut
}

TOLVANI_WIDGET_TEST_MAIN(HighDensityTest)
#include "tst_high_density.moc"
