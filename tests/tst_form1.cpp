#include "Form1Description.h"
#include "QuizWindow.h"
#include "WidgetTestMain.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRawFont>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QColor LightBlue(192, 192, 255);
const QColor FrameBlue(128, 128, 255);

// Whether `widget` is one of the controls the description lays out (the
// window has one more child, the labels' announcer, which screen readers
// hear and nobody sees: it has no size and draws nothing).
bool isControl(const QObject *widget)
{
    return std::ranges::any_of(Form1Description.controls, [&](const runtime::ControlDescription &control) {
        return control.name == widget->objectName();
    });
}

// The faces each family the window asks for may resolve to: itself, or the
// substitute installed for it.
QStringList facesFor(const QString &family)
{
    if (family == u"新細明體"_s)
        return {family, u"PMingLiU"_s, u"AR PL UMing TW"_s};
    if (family == u"Arial"_s)
        return {family, u"Liberation Sans"_s};
    return {family};
}

// The characters of `text` that `font`'s own face (no fallback) cannot draw.
QString missingGlyphs(const QFont &font, const QString &text)
{
    const QRawFont raw = QRawFont::fromFont(font);
    QString missing;
    for (const char32_t c : text.toUcs4())
        if (!raw.supportsCharacter(c))
            missing += QString::fromUcs4(&c, 1);
    return missing;
}

// A desktop's palette whose text, in windows and in fields alike, is `text`.
QPalette withText(QPalette palette, const QColor &text)
{
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    return palette;
}

// A bitmap file's bits per pixel, from its header.
int bitmapBitsPerPixel(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = file.read(30);
    if (header.size() < 30 || !header.startsWith("BM"))
        return 0;
    return quint8(header.at(28)) | quint8(header.at(29)) << 8;
}

} // namespace

class Form1Test : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsStandAsDescribed_data();
    void controlsStandAsDescribed();
    void stackingOrder();
    void windowHasAFixedSize();
    void focusStartsInText1AndTabKeepsItThere();
    void fontsHaveAGlyphForEveryCharacter_data();
    void fontsHaveAGlyphForEveryCharacter();
    void grabShowsLabelsFramesAndPicture();
    void textReadsOnEveryBox_data();
    void textReadsOnEveryBox();
    void textFollowsAThemeSwitchedWhileOpen();
    void keepsItsFontsWhenTheDesktopSetsOthers();

private:
    QWidget *window() const { return m_quiz->window(); }
    template <typename Widget = QWidget>
    Widget *control(const QString &name) const
    {
        return m_quiz->control<Widget>(name);
    }

    std::unique_ptr<QuizWindow> m_quiz;
};

void Form1Test::init()
{
    m_quiz = std::make_unique<QuizWindow>(QList<double>{});
}

void Form1Test::cleanup()
{
    m_quiz.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void Form1Test::controlsStandAsDescribed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::addColumn<QString>("family"); // empty: the window's default font
    QTest::addColumn<int>("pixelSize");

    const Qt::Alignment centred = Qt::AlignTop | Qt::AlignHCenter;
    const Qt::Alignment left = Qt::AlignTop | Qt::AlignLeft;
    const QString ming = u"新細明體"_s, arial = u"Arial"_s, none;

    QTest::newRow("Label1") << "Label1" << QRect(16, 24, 81, 25) << u"歡迎~~"_s << centred << ming << 15;
    QTest::newRow("Label2") << "Label2" << QRect(112, 24, 25, 25) << u"+"_s << centred << arial << 27;
    QTest::newRow("Label3") << "Label3" << QRect(152, 24, 81, 25) << u"Welcome~~"_s << centred << arial << 15;
    QTest::newRow("Label4") << "Label4" << QRect(16, 88, 217, 17) << u"請在下面輸入正確答案\u2193"_s << left << none
                            << 12;
    QTest::newRow("Text1") << "Text1" << QRect(8, 120, 225, 19) << QString()
                           << Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) << none << 12;
    QTest::newRow("Shape1") << "Shape1" << QRect(16, 168, 81, 33) << QString() << Qt::Alignment() << none << 12;
    QTest::newRow("Label5") << "Label5" << QRect(24, 176, 65, 17) << u"開始玩"_s << left << none << 12;
    QTest::newRow("Shape2") << "Shape2" << QRect(128, 168, 81, 33) << QString() << Qt::Alignment() << none << 12;
    QTest::newRow("Label6") << "Label6" << QRect(136, 176, 65, 17) << u"輸入答案"_s << left << none << 12;
    QTest::newRow("Label7") << "Label7" << QRect(24, 216, 209, 17) << u"Made by Rinvel"_s << centred << none << 12;
}

void Form1Test::controlsStandAsDescribed()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    QFETCH(Qt::Alignment, alignment);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);

    QWidget *widget = control(name);
    QCOMPARE(widget->geometry(), rect);
    QCOMPARE(widget->minimumSize(), rect.size());
    QCOMPARE(widget->maximumSize(), rect.size());
    QCOMPARE(widget->focusPolicy() != Qt::NoFocus, name == u"Text1"_s);

    // The family asked for, or the installed face that stands in for it, and
    // the face really drawn with is that one.
    QCOMPARE(widget->font().pixelSize(), pixelSize);
    const QStringList faces = facesFor(family.isEmpty() ? u"新細明體"_s : family);
    QVERIFY2(faces.contains(widget->font().family()), qPrintable(widget->font().family()));
    QCOMPARE(QFontInfo(widget->font()).family(), widget->font().family());

    if (auto *label = qobject_cast<QLabel *>(widget)) {
        QCOMPARE(label->text(), text);
        QCOMPARE(label->alignment(), alignment);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->palette().color(QPalette::Window), LightBlue);
        QCOMPARE(label->frameWidth(), 0);
        QVERIFY(!label->wordWrap());
    } else if (auto *field = qobject_cast<QLineEdit *>(widget)) {
        QCOMPARE(field->text(), text);
        QCOMPARE(field->alignment(), alignment);
        QCOMPARE(field->palette().color(QPalette::Base), LightBlue);
        QVERIFY(!field->hasFrame());
        QCOMPARE(field->maxLength(), std::numeric_limits<int>::max());
    }
}

void Form1Test::stackingOrder()
{
    // Qt stacks a widget's children in the order of children(), bottom first.
    QStringList topFirst;
    for (QObject *child : window()->children())
        if (child->isWidgetType() && isControl(child))
            topFirst.prepend(child->objectName());
    QCOMPARE(topFirst,
             QStringList(
                 {"Text1", "Label7", "Label6", "Label5", "Shape2", "Shape1", "Label4", "Label3", "Label2", "Label1"}));
}

void Form1Test::windowHasAFixedSize()
{
    QCOMPARE(window()->windowTitle(), u"Tolvani"_s);
    QCOMPARE(window()->size(), QSize(349, 250));
    QCOMPARE(window()->minimumSize(), QSize(349, 250));
    QCOMPARE(window()->maximumSize(), QSize(349, 250));

    const Qt::WindowFlags flags = window()->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!window()->windowIcon().isNull());
    // Title bars take 16 or 32 pixels, task bars and switchers at 200 % up to 128.
    const QIcon icon = window()->windowIcon();
    QCOMPARE(icon.availableSizes(), QList<QSize>({QSize(16, 16), QSize(32, 32), QSize(64, 64), QSize(128, 128)}));
    // Read without a decoder, they are what Qt's own reader makes of the
    // same bitmaps, transparent corners included.
    for (const QSize size : icon.availableSizes()) {
        const QImage shown = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage decoded =
            QImage(u":/window/icon-%1.bmp"_s.arg(size.width())).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown, decoded);
        QCOMPARE(qAlpha(shown.pixel(0, 0)), 0);
    }
}

void Form1Test::focusStartsInText1AndTabKeepsItThere()
{
    QVERIFY(m_quiz->waitUntilActive());
    auto *text1 = control<QLineEdit>(u"Text1"_s);
    QCOMPARE(QApplication::focusWidget(), text1);

    QTest::keyClick(text1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), text1);
    QTest::keyClick(text1, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), text1);

    // A click on a label takes the focus from nowhere.
    QTest::mouseClick(control(u"Label4"_s), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), text1);
}

void Form1Test::fontsHaveAGlyphForEveryCharacter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    const QString digits = u"0123456789"_s;
    for (const runtime::ControlDescription &control : Form1Description.controls)
        if (!control.text.isEmpty())
            QTest::newRow(qPrintable(control.name.toString())) << control.name.toString() << control.text.toString();
    // The number slots show the addends, and players type digits, signs and
    // points in the answer field.
    QTest::newRow("Label1 digits") << "Label1" << digits;
    QTest::newRow("Label3 digits") << "Label3" << digits;
    QTest::newRow("Text1 numbers") << "Text1" << digits + u"+-.,eE"_s;
    QTest::newRow("Text1 full-width") << "Text1" << u"０１２３４５６７８９＋－．"_s;
}

void Form1Test::fontsHaveAGlyphForEveryCharacter()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    const QFont font = control(name)->font();
    QCOMPARE(missingGlyphs(font, text), QString());
}

void Form1Test::grabShowsLabelsFramesAndPicture()
{
    const QImage shot = window()->grab().toImage();
    QCOMPARE(shot.size(), QSize(349, 250));
    const QImage picture = QImage(u":/window/background.bmp"_s);
    QCOMPARE(picture.size(), QSize(350, 250));
    QCOMPARE(bitmapBitsPerPixel(u":/window/background.bmp"_s), 24);

    QRegion controls;
    for (QWidget *widget : window()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!isControl(widget))
            continue;
        const QRect r = widget->geometry();
        controls += r;
        if (qobject_cast<QLabel *>(widget) || qobject_cast<QLineEdit *>(widget)) {
            // Texts start at the top and, short as they are, leave the bottom
            // row clear.
            for (int x = r.left(); x <= r.right(); ++x)
                QCOMPARE(shot.pixelColor(x, r.bottom()), LightBlue);
            continue;
        }
        // A frame: filled, the corner outside its rounding shows the picture,
        // and each straight side alternates dots and gaps.
        QCOMPARE(shot.pixelColor(r.left() + 4, r.center().y()), LightBlue);
        QCOMPARE(shot.pixelColor(r.topLeft()), picture.pixelColor(r.topLeft()));
        QCOMPARE(shot.pixelColor(r.bottomRight()), picture.pixelColor(r.bottomRight()));
        const auto sideColours = [&](QPoint from, QPoint step, int count) {
            QSet<QRgb> seen;
            for (int i = 0; i < count; ++i)
                seen.insert(shot.pixel(from + i * step));
            return seen;
        };
        const QSet<QRgb> dotsAndGaps{FrameBlue.rgb(), LightBlue.rgb()};
        const int inset = r.height() / 3;
        QCOMPARE(sideColours(QPoint(r.left() + inset, r.top()), QPoint(1, 0), r.width() - 2 * inset), dotsAndGaps);
        QCOMPARE(sideColours(QPoint(r.left() + inset, r.bottom()), QPoint(1, 0), r.width() - 2 * inset), dotsAndGaps);
        QCOMPARE(sideColours(QPoint(r.left(), r.top() + inset), QPoint(0, 1), r.height() - 2 * inset), dotsAndGaps);
        QCOMPARE(sideColours(QPoint(r.right(), r.top() + inset), QPoint(0, 1), r.height() - 2 * inset), dotsAndGaps);
    }

    // Everywhere else, the picture, unscaled from the top-left corner.
    int pictureShown = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (!controls.contains(QPoint(x, y))) {
                if (shot.pixel(x, y) != picture.pixel(x, y))
                    QFAIL(qPrintable(u"not the picture at %1, %2"_s.arg(x).arg(y)));
                ++pictureShown;
            }
    QVERIFY(pictureShown > 349 * 250 / 2);
}

void Form1Test::textReadsOnEveryBox_data()
{
    QTest::addColumn<QColor>("systemText"); // the desktop's text colour
    QTest::addColumn<QColor>("drawn");      // the colour the boxes draw their text in

    QTest::newRow("light desktop") << QColor(Qt::black) << QColor(Qt::black);
    QTest::newRow("dark desktop, near-white text") << QColor(238, 238, 236) << QColor(Qt::black);
    QTest::newRow("dark desktop, light grey text") << QColor(190, 190, 190) << QColor(Qt::black);
    // Contrasts on the box: navy 9.3 and dark grey 6.4 to 1, so they stay;
    // mid grey, 3.4 to 1, is too faint.
    QTest::newRow("navy text") << QColor(0, 0, 128) << QColor(0, 0, 128);
    QTest::newRow("dark grey text") << QColor(60, 60, 60) << QColor(60, 60, 60);
    QTest::newRow("mid grey text") << QColor(100, 100, 100) << QColor(Qt::black);
}

void Form1Test::textReadsOnEveryBox()
{
    QFETCH(QColor, systemText);
    QFETCH(QColor, drawn);

    // The desktop's palette is in place before the window is made, as at a
    // real start.
    m_quiz.reset();
    const QPalette saved = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(saved); });
    QPalette desktop = withText(saved, systemText);
    const bool dark = systemText.lightness() > 128;
    desktop.setColor(QPalette::Window, dark ? QColor(53, 53, 53) : QColor(239, 239, 239));
    desktop.setColor(QPalette::Base, dark ? QColor(45, 45, 45) : Qt::white);
    QApplication::setPalette(desktop);
    m_quiz = std::make_unique<QuizWindow>(QList<double>{});

    auto *text1 = control<QLineEdit>(u"Text1"_s);
    text1->setText(u"95"_s);
    QCOMPARE(text1->palette().color(QPalette::Text), drawn);
    const QImage shot = window()->grab().toImage();
    for (QLabel *label : window()->findChildren<QLabel *>()) {
        QCOMPARE(label->palette().color(QPalette::WindowText), drawn);
        // On the screen too: every pixel of the text is darker than the box,
        // none lighter (as near-white text would be).
        const QRect box = label->geometry();
        bool textSeen = false;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                QVERIFY2(pixel.lightness() <= LightBlue.lightness(), qPrintable(label->objectName()));
                textSeen = textSeen || pixel != LightBlue;
            }
        QVERIFY2(textSeen, qPrintable(label->objectName()));
    }
}

void Form1Test::textFollowsAThemeSwitchedWhileOpen()
{
    // A desktop that turns dark at night, and light again in the morning,
    // while the quiz is open.
    const QPalette light = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(light); });
    const auto textColours = [&] {
        QSet<QRgb> colours;
        for (QLabel *label : window()->findChildren<QLabel *>())
            colours.insert(label->palette().color(QPalette::WindowText).rgb());
        colours.insert(control<QLineEdit>(u"Text1"_s)->palette().color(QPalette::Text).rgb());
        return colours;
    };

    // The toolkit tells the widgets of the change through posted events.
    QApplication::setPalette(withText(light, QColor(238, 238, 236)));
    QCoreApplication::processEvents();
    QCOMPARE(control<QLabel>(u"Label1"_s)->palette().color(QPalette::Window), LightBlue);
    QCOMPARE(textColours(), QSet<QRgb>{QColor(Qt::black).rgb()});

    // A text colour that reads on the boxes is the system's again, and is
    // followed from then on.
    QApplication::setPalette(withText(light, QColor(0, 0, 128)));
    QCoreApplication::processEvents();
    QCOMPARE(textColours(), QSet<QRgb>{QColor(0, 0, 128).rgb()});
    QCOMPARE(control<QLabel>(u"Label1"_s)->palette().color(QPalette::Window), LightBlue);
}

void Form1Test::keepsItsFontsWhenTheDesktopSetsOthers()
{
    // The answer field's cursor shows once the window is active, steadily.
    const int flashTime = QApplication::cursorFlashTime();
    const auto steady = qScopeGuard([&] { QApplication::setCursorFlashTime(flashTime); });
    QApplication::setCursorFlashTime(0);
    QVERIFY(m_quiz->waitUntilActive());
    QMap<QString, QFont> fonts;
    for (QWidget *widget : window()->findChildren<QWidget *>())
        fonts.insert(widget->objectName(), widget->font());
    const QImage before = window()->grab().toImage();

    // What a platform theme does once the window is up: a font of the
    // desktop's for the application, and for the kinds of widget it styles.
    const QFont saved = QApplication::font();
    const auto restore = qScopeGuard([&] {
        QApplication::setFont(saved, "QLabel");
        QApplication::setFont(saved, "QLineEdit");
        QApplication::setFont(saved);
    });
    QFont desktop(u"DejaVu Sans"_s);
    desktop.setPixelSize(29);
    desktop.setBold(true);
    desktop.setItalic(true);
    desktop.setHintingPreference(QFont::PreferFullHinting);
    QApplication::setFont(desktop);
    QApplication::setFont(desktop, "QLabel");
    QApplication::setFont(desktop, "QLineEdit");
    QCoreApplication::processEvents();

    for (QWidget *widget : window()->findChildren<QWidget *>())
        QCOMPARE(widget->font(), fonts.value(widget->objectName()));
    // So every text is drawn as before, in the room it was fitted to.
    QCOMPARE(window()->grab().toImage(), before);
}

TOLVANI_WIDGET_TEST_MAIN(Form1Test)
#include "tst_form1.moc"
