// Plays the page (make web) in a real browser, the one TOLVANI_BROWSER names
// (Browser.h: headless Chromium through its DevTools protocol, Firefox ESR
// through WebDriver BiDi, WebKitGTK's MiniBrowser through WebDriver), served
// from this machine by ports/web/serve as ports/web/test-in-browsers sets
// them up; what only Chromium's DevTools can do is skipped in the others.
// What the page shows is read off its screenshots: the picture against the
// window's own, the numbers and the boxes' texts against those drawn by the
// window's code here (tests/ScreenText.h), in the faces the page is served
// with.

#include "Browser.h"
#include "ButtonPoints.h"
#include "ExceptionCases.h"
#include "FinePicture.h"
#include "Fonts.h"
#include "Form.h"
#include "Picture.h"
#include "ScreenText.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QJsonArray>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A node of the page's accessibility tree, as Chromium hands it to a screen
// reader.
struct AxNode
{
    QString role, name, value, description;
    QString live; // how a live region speaks its changes: polite, assertive
    bool focused = false, focusable = false;
    int domNode = 0; // the backend DOM node it stands for
    QStringList children;
};

const QSize FormSize(runtime::pixels(Form1Description.clientWidth), runtime::pixels(Form1Description.clientHeight));
// A page larger than the form, as wide as a box may be, and low enough that
// the form is drawn as it is, at a scale of 1, at every pixel ratio the
// tests use; the scale larger pages draw it at is tested apart.
const QSize Page(700, 340);

// The browser the tests play in: Chromium unless TOLVANI_BROWSER names
// another (firefox-esr, WebKitGTK's MiniBrowser).
QString browserProgram()
{
    return qEnvironmentVariable("TOLVANI_BROWSER", u"chromium"_s);
}

QImage pictureAt(int ratio)
{
    if (ratio == 2)
        return runtime::bitmapImage(finePicture()).convertToFormat(QImage::Format_RGB32);
    return QImage(u":/window/background.bmp"_s).convertToFormat(QImage::Format_RGB32);
}

// Whether a pixel of the form, at `ratio`, lies under a control (or at its
// edge), where the picture does not show.
bool underAControl(int x, int y, int ratio)
{
    const QPoint p = QPoint(x, y) / ratio;
    return std::ranges::any_of(Form1Description.controls, [&](const auto &control) {
        return runtime::pixelRect(control.rectangle).adjusted(-1, -1, 1, 1).contains(p);
    });
}

// How many pixels of the picture that no control covers `form` shows
// otherwise: the form as shown at `ratio`, or as much of it as a page
// shows, from its top left corner.
int differingFromPicture(const QImage &form, int ratio)
{
    // (The picture is drawn to whole pixels of the form's size in twips,
    // which may be a pixel more than the form.)
    const QImage picture = pictureAt(ratio);
    int differing = 0;
    for (int y = 0; y < std::min(FormSize.height() * ratio, form.height()); ++y)
        for (int x = 0; x < std::min(FormSize.width() * ratio, form.width()); ++x)
            differing += !underAControl(x, y, ratio) && form.pixel(x, y) != picture.pixel(x, y);
    return differing;
}

// Where in `shot` the picture's top left corner shows, as drawn at `ratio`
// 1 or 2: the form's, once it is drawn.
std::optional<QPoint> pictureCornerIn(const QImage &shot, int ratio)
{
    const QImage corner = pictureAt(ratio).copy(0, 0, 12 * ratio, 12 * ratio);
    for (int y = 0; y + corner.height() <= shot.height(); ++y)
        for (int x = 0; x + corner.width() <= shot.width(); ++x)
            if (shot.pixel(x, y) == corner.pixel(0, 0) && shot.copy(x, y, corner.width(), corner.height()) == corner)
                return QPoint(x, y);
    return std::nullopt;
}

// What in `shot` is not the page's own colour, which shows at its top left
// corner: the form, once it is drawn and alone on the page.
QRect drawnOnThePage(const QImage &shot)
{
    QRect drawn;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) != shot.pixel(0, 0))
                drawn |= QRect(x, y, 1, 1);
    return drawn;
}

// Whether `form`, the form as shown at a ratio above 2, is drawn from the
// fine picture rather than the plain one: nearer the fine one enlarged than
// the plain one enlarged, where those two differ, by a clear margin.
bool drawnFromFinePicture(const QImage &form, int ratio, QString *distances)
{
    // Each enlarged by its own factor, as far as the form reaches.
    const auto enlarged = [&](int pictureRatio) {
        const QImage picture = pictureAt(pictureRatio);
        return picture.scaled(picture.size() * ratio / pictureRatio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .copy(QRect(QPoint(), FormSize * ratio));
    };
    const QImage fine = enlarged(2), plain = enlarged(1);
    double fromFine = 0, fromPlain = 0;
    int count = 0;
    for (int y = 0; y < std::min(form.height(), fine.height()); ++y)
        for (int x = 0; x < std::min(form.width(), fine.width()); ++x) {
            const int shown = qGray(form.pixel(x, y)), f = qGray(fine.pixel(x, y)), c = qGray(plain.pixel(x, y));
            if (std::abs(f - c) > 24 && !underAControl(x, y, ratio))
                fromFine += std::abs(shown - f), fromPlain += std::abs(shown - c), ++count;
        }
    if (distances)
        *distances = u"%1 from the fine picture, %2 from the plain one, over %3 pixels"_s.arg(fromFine / count)
                         .arg(fromPlain / count)
                         .arg(count);
    return count > 0 && fromFine < fromPlain / 2;
}

// Whether `form`, the form as shown at `ratio`, shows its picture: every
// pixel of it that no control covers at 1 and 2, and above that drawn from
// the fine picture, enlarged less than the plain one would be. If not,
// `why` says how far it is.
bool showsItsPicture(const QImage &form, int ratio, QString *why)
{
    if (ratio > 2)
        return drawnFromFinePicture(form, ratio, why);
    const int differing = differingFromPicture(form, ratio);
    *why = u"%1 pixels differ from the picture's"_s.arg(differing);
    return differing == 0;
}

const QStringList BoxTexts{u"正確~恭喜~"_s, u"錯~Sorry~"_s, u"請輸入數字（例如 12.5）：「abc」不是數字。"_s};
const QString Right = BoxTexts[0], Wrong = BoxTexts[1], NotANumber = BoxTexts[2];
// What startRound() failing means.
const char *const NoPair = "the form, or a pair of numbers 1 to 100 after 開始玩, did not show";

// The box's button, in English and in Traditional Chinese.
const QStringList ButtonTexts{u"OK"_s, u"確定"_s};

} // namespace

class WebTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pageShowsTheFormWithItsPicture_data();
    void pageShowsTheFormWithItsPicture();
    void formFillsThePage_data();
    void formFillsThePage();
    void zoomDrawsTheFormAnew();
    void playsARound_data();
    void playsARound();
    void phoneShowsItsKeyboardForTheField();
    void boxIsModal();
    void hugePasteAndRapidTapsLeaveTheRoundAsItWas();
    void boxButtonSpeaksTheBrowsersLanguage_data();
    void boxButtonSpeaksTheBrowsersLanguage();
    void failedDownloadOffersToTryAgain_data();
    void failedDownloadOffersToTryAgain();
    void programThatWillNotStartIsTold();
    void playsOffline();
    void newBuildReplacesWhatWasKept();
    void browserThatCannotPlayIsTold_data();
    void browserThatCannotPlayIsTold();
    void roundPlaysThroughTheAccessibilityTree();
    void pageMeetsWcag_data();
    void pageMeetsWcag();
    void exceptionsAreCaught_data();
    void exceptionsAreCaught();
    void whatWebAssemblysOwnExceptionsLoseHere();

private:
    // Opens the page of the exception cases built with the program's way
    // of exceptions ("program") or with WebAssembly's ("wasm"); whether it
    // is ready.
    bool openExceptionCases(const QString &build);
    // Opens the page at a device pixel ratio, and waits until the form is
    // drawn; gives where it is, in CSS pixels, or a null point.
    QPoint open(int ratio = 1, bool navigate = true);
    // Which number a label shows, 1 to 100; 0 when none clearly.
    int numberIn(const QString &label);
    // Which of BoxTexts the box over the form shows; empty when none clearly.
    QString boxText();
    // Waits until the form is whole again, the box gone.
    bool boxClosed();
    void press(QPoint inForm, bool byTap = false);
    // Keeps the page as shown, named `what`, in the folder
    // TOLVANI_WEB_SCREENSHOTS names, if it names one: to look at.
    void keepScreenshot(const QString &what);
    // Opens the page and presses 開始玩: the pair it shows, or noughts when
    // the form or the pair did not show.
    std::pair<int, int> startRound(bool byTap = false);
    // Types `answer` in the field, in place of what is there, and presses
    // 輸入答案.
    void answer(const QString &answer, bool byTap = false);
    // Chromium as a phone's or a tablet's browser, with a touch screen.
    void emulateTouchScreen();
    // Waits until the form alone is drawn on the page, at whatever scale;
    // gives where it lies in the page's screenshot, or a null rectangle.
    QRect drawnForm(int fine = 0);

    QString m_page;
    std::unique_ptr<Browser> m_browser;
    QPoint m_form;                  // where the form lies on the page
    QImage m_formAlone;             // the form as shown with no box over it
    QHash<QString, QImage> m_drawn; // by label, a tab, and the text
    QList<QImage> m_boxTexts;
    QList<QImage> m_buttonTexts;
};

void WebTest::initTestCase()
{
    m_page = qEnvironmentVariable("TOLVANI_WEB_PAGE");
    QVERIFY2(m_page.startsWith(u"http://127.0.0.1:"_s), "TOLVANI_WEB_PAGE names the page, served on 127.0.0.1");
    // The faces the page is served with.
    const QDir faces(qEnvironmentVariable("TOLVANI_WEB_FOLDER") + u"/faces"_s);
    for (const QString &face : faces.entryList({u"*.ttf"_s}))
        QVERIFY(QFontDatabase::addApplicationFont(faces.filePath(face)) >= 0);
    // The numbers as each label shows them, drawn by the window's own code.
    const runtime::Form window(Form1Description);
    for (const QString &label : {u"Label1"_s, u"Label3"_s})
        for (int n = 1; n <= 100; ++n) {
            window.label(label).setText(QString::number(n));
            m_drawn.insert(label + u'\t' + QString::number(n),
                           window.widget()->findChild<QWidget *>(label)->grab().toImage());
        }
    // The boxes' texts, in the program's font.
    QApplication::setFont(runtime::fontFrom(runtime::DefaultFormFont));
    for (const QString &text : BoxTexts)
        m_boxTexts << screentext::drawnCandidate(text, QApplication::font(), Qt::white);
    for (const QString &text : ButtonTexts)
        m_buttonTexts << screentext::drawnCandidate(text, QApplication::font(), Qt::white);
}

void WebTest::init()
{
    m_browser = Browser::start(browserProgram());
    QVERIFY2(m_browser && m_browser->isOpen(), "the browser did not start, or did not answer");
}

void WebTest::cleanup()
{
    if (!m_browser)
        return;
    // Nothing the page did was an error, and it asked for nothing beyond
    // its own server.
    m_browser->takeStock();
    const QStringList errors = m_browser->errors;
    const QStringList requests = m_browser->requests;
    m_browser.reset();
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    for (const QString &request : requests)
        QVERIFY2(request.startsWith(u"http://127.0.0.1:"_s) || request.startsWith(u"data:"_s), qPrintable(request));
}

QPoint WebTest::open(int ratio, bool navigate)
{
    if (navigate) {
        m_browser->setViewport(Page, ratio);
        m_browser->navigate(m_page);
    }
    QPoint found;
    (void)QTest::qWaitFor(
        [&] {
            const QImage shot = m_browser->screenshot();
            if (shot.isNull())
                return false;
            if (ratio > 2) {
                // Enlarged, the corner is no longer the picture's own:
                // the form is where the page centres it.
                const QJsonObject page =
                    m_browser->evaluate(u"({width: innerWidth, height: innerHeight})"_s).toObject();
                QRect form(QPoint(), FormSize);
                form.moveCenter(QRect(0, 0, page.value(u"width"_s).toInt(), page.value(u"height"_s).toInt()).center());
                m_formAlone = shot.copy(QRect(form.topLeft() * ratio, FormSize * ratio));
                found = form.topLeft();
                // Drawn once its picture is, from either.
                return m_formAlone.size() == FormSize * ratio
                    && m_formAlone.pixel(m_formAlone.width() - 1, m_formAlone.height() - 1) != shot.pixel(0, 0);
            }
            const std::optional<QPoint> at = pictureCornerIn(shot, ratio);
            if (at) {
                found = *at / ratio;
                m_formAlone = shot.copy(QRect(*at, FormSize * ratio));
            }
            return at.has_value();
        },
        60000);
    return found;
}

void WebTest::pageShowsTheFormWithItsPicture_data()
{
    QTest::addColumn<int>("ratio");
    QTest::newRow("1") << 1;
    // A phone's or a high-density laptop's screen: the fine picture.
    QTest::newRow("2") << 2;
    QTest::newRow("3") << 3;
}

void WebTest::pageShowsTheFormWithItsPicture()
{
    QFETCH(int, ratio);
    if (!m_browser->setsPixelRatio()) {
        Browser::Setup setup;
        setup.pixelRatio = ratio;
        m_browser = Browser::start(browserProgram(), setup);
    }
    const QPoint form = m_form = open(ratio);
    QVERIFY2(!form.isNull(), "the form's picture did not show");
    // Centred on the page (what the browser's window leaves of Page).
    const QJsonObject page = m_browser->evaluate(u"({width: innerWidth, height: innerHeight})"_s).toObject();
    QRect centred(QPoint(), FormSize);
    centred.moveCenter(QRect(0, 0, page.value(u"width"_s).toInt(), page.value(u"height"_s).toInt()).center());
    QCOMPARE(form, centred.topLeft());
    QString why;
    QVERIFY2(showsItsPicture(m_formAlone, ratio, &why), qPrintable(why));
}

void WebTest::formFillsThePage_data()
{
    QTest::addColumn<QSize>("page");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("byTap");
    // The largest scale at which the form fits with a margin, to a whole
    // number of the screen's pixels for each of the form's, from 1 to 3.
    QTest::newRow("tablet") << QSize(1024, 768) << 1 << 2.0 << true;
    QTest::newRow("tablet, twice as dense") << QSize(1024, 768) << 2 << 2.5 << true;
    QTest::newRow("phone held sideways") << QSize(844, 390) << 3 << 4.0 / 3 << true;
    QTest::newRow("phone held upright") << QSize(390, 844) << 3 << 1.0 << true;
    QTest::newRow("desktop window") << QSize(1280, 720) << 1 << 2.0 << false;
    QTest::newRow("large desktop window") << QSize(1900, 1000) << 1 << 3.0 << false;
}

// The form drawn as large as the page allows, sharp, centred, and played
// by taps or clicks at that scale.
void WebTest::formFillsThePage()
{
    QFETCH(QSize, page);
    QFETCH(int, ratio);
    QFETCH(double, scale);
    QFETCH(bool, byTap);
    if (!m_browser->setsPixelRatio()) {
        Browser::Setup setup;
        setup.pixelRatio = ratio;
        m_browser = Browser::start(browserProgram(), setup);
    }
    m_browser->setViewport(page, ratio);
    m_browser->navigate(m_page);
    // The screen's pixels for each of the form's.
    const int fine = qRound(scale * ratio);
    const QRect form = drawnForm(fine);
    keepScreenshot(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u','));
    const QImage shot = m_browser->screenshot();
    const QSizeF css = QSizeF(form.size()) / ratio;
    QVERIFY2(qAbs(css.width() - FormSize.width() * scale) < 1 && qAbs(css.height() - FormSize.height() * scale) < 1,
             qPrintable(u"%1×%2 drawn on a page of %3×%4"_s.arg(form.width())
                            .arg(form.height())
                            .arg(shot.width())
                            .arg(shot.height())));
    QVERIFY2(qAbs(form.center().x() - shot.width() / 2) <= fine && qAbs(form.center().y() - shot.height() / 2) <= fine,
             "not centred");

    // Taps and clicks at that scale land on the controls: a pair, and the
    // verdict on its sum, as the program tells screen readers.
    const auto pressOn = [&](QPoint inForm) {
        const QPoint at = form.topLeft() / ratio + inForm * scale;
        byTap ? m_browser->tap(at) : m_browser->click(at);
    };
    pressOn(StartButton);
    QString pair;
    QVERIFY(QTest::qWaitFor(
        [&] {
            pair = m_browser->evaluate(u"document.querySelector('.for-screen-readers [aria-live]').textContent"_s)
                       .toString();
            return pair.contains(u" + "_s);
        },
        5000));
    pressOn(rectOf(u"Text1"_s).center());
    m_browser->type(QString::number(pair.section(u" + "_s, 0, 0).toInt() + pair.section(u" + "_s, 1, 1).toInt()));
    pressOn(CheckButton);
    QVERIFY(QTest::qWaitFor(
        [&] {
            return m_browser
                ->evaluate(u"document.querySelector('.for-screen-readers [role=dialog]')?.textContent ?? ''"_s)
                .toString()
                .contains(Right);
        },
        5000));

    // Drawn sharp, from the fine picture where the screen has two pixels or
    // more for each of the form's.
    if (!m_browser->setsPixelRatio() && ratio == 3 && fine == 3)
        QSKIP("WebKit lays the canvas out a 64th of a CSS pixel short at a ratio of 3, and Qt truncates its "
              "bitmap's size: the page is drawn a screen pixel stretched (docs/web.md)");
    QString why;
    QVERIFY2(showsItsPicture(shot.copy(form), fine, &why), qPrintable(why));
}

// At a browser's zoom of 200 %, the page has half as many CSS pixels, each
// twice as fine: the form keeps its scale and is drawn anew, from the fine
// picture, as much of it as the page now shows.
void WebTest::zoomDrawsTheFormAnew()
{
    if (!m_browser->setsPixelRatio())
        QSKIP("WebKit's driver changes neither a page's zoom nor its pixel ratio");
    m_form = open();
    QVERIFY(!m_form.isNull());
    m_browser->setViewport(Page / 2, 2);
    const bool drawnAnew = QTest::qWaitFor(
        [&] {
            // What the page shows of it, within its scroll bars.
            const QJsonObject page = m_browser
                                         ->evaluate(u"({width: document.documentElement.clientWidth, "
                                                    u"height: document.documentElement.clientHeight})"_s)
                                         .toObject();
            const QImage shot = m_browser->screenshot().copy(0, 0, page.value(u"width"_s).toInt() * 2,
                                                             page.value(u"height"_s).toInt() * 2);
            const std::optional<QPoint> at = pictureCornerIn(shot, 2);
            return at && differingFromPicture(shot.copy(QRect(*at, shot.size()) & shot.rect()), 2) == 0;
        },
        10000);
    keepScreenshot(u"zoomed"_s);
    QVERIFY2(drawnAnew, "the form at 200 % was not drawn from the fine picture");
}

QRect WebTest::drawnForm(int fine)
{
    QRect form;
    (void)QTest::qWaitFor(
        [&] {
            const QImage shot = m_browser->screenshot();
            form = drawnOnThePage(shot);
            // Its size a whole number of screen pixels for each of its own
            // (what shows before, the notice, is not), give or take one
            // CSS pixel: Qt gives a window a whole number of CSS pixels,
            // at scales that are not whole numbers too.
            const int shownAt = fine ? fine : qRound(double(form.width()) / FormSize.width());
            return shownAt > 0 && qAbs(form.width() - FormSize.width() * shownAt) <= shownAt
                && qAbs(form.height() - FormSize.height() * shownAt) <= shownAt;
        },
        60000);
    return form;
}

int WebTest::numberIn(const QString &label)
{
    const QRect rect = rectOf(label).translated(m_form);
    QStringList candidates;
    QList<QImage> patterns;
    for (int n = 1; n <= 100; ++n) {
        candidates << QString::number(n);
        patterns << m_drawn.value(label + u'\t' + QString::number(n));
    }
    screentext::Reading reading;
    QImage screen;
    (void)QTest::qWaitFor(
        [&] {
            screen = m_browser->screenshot();
            reading = screentext::readText(screen.copy(rect), candidates, patterns);
            return !reading.text.isEmpty();
        },
        5000);
    if (reading.text.isEmpty()) {
        // What the page showed instead, to look at.
        const QString kept = QDir::temp().filePath(u"tst_web-%1.png"_s.arg(label));
        screen.save(kept);
        qWarning("%s: %s (the page: %s)", qPrintable(label), qPrintable(reading.scores), qPrintable(kept));
    }
    return reading.text.toInt();
}

QString WebTest::boxText()
{
    // The box opens over the form's middle, and may be wider than the form.
    QRect around(m_form, FormSize);
    around = QRect(around.left() - 40, around.center().y() - 60, around.width() + 80, 80);
    screentext::Reading reading;
    (void)QTest::qWaitFor(
        [&] {
            reading = screentext::readText(m_browser->screenshot().copy(around), BoxTexts, m_boxTexts);
            return !reading.text.isEmpty();
        },
        5000);
    if (reading.text.isEmpty())
        qWarning("box: %s", qPrintable(reading.scores));
    return reading.text;
}

bool WebTest::boxClosed()
{
    return QTest::qWaitFor(
        [&] { return differingFromPicture(m_browser->screenshot().copy(QRect(m_form, FormSize)), 1) == 0; }, 5000);
}

void WebTest::press(QPoint inForm, bool byTap)
{
    if (byTap)
        m_browser->tap(m_form + inForm);
    else
        m_browser->click(m_form + inForm);
}

void WebTest::keepScreenshot(const QString &what)
{
    const QString folder = qEnvironmentVariable("TOLVANI_WEB_SCREENSHOTS");
    if (!folder.isEmpty())
        m_browser->screenshot().save(
            u"%1/%2-%3.png"_s.arg(folder, QFileInfo(browserProgram()).fileName().toLower(), what));
}

std::pair<int, int> WebTest::startRound(bool byTap)
{
    m_form = open();
    if (m_form.isNull())
        return {0, 0};
    press(StartButton, byTap);
    return {numberIn(u"Label1"_s), numberIn(u"Label3"_s)};
}

void WebTest::answer(const QString &answer, bool byTap)
{
    press(rectOf(u"Text1"_s).center(), byTap);
    // What the last answer left in the field goes first.
    for (int i = 0; i < 8; ++i)
        m_browser->press(u"Backspace"_s);
    m_browser->type(answer);
    press(CheckButton, byTap);
}

void WebTest::playsARound_data()
{
    QTest::addColumn<bool>("byTap");
    QTest::newRow("clicks") << false;
    QTest::newRow("taps") << true;
}

void WebTest::playsARound()
{
    QFETCH(bool, byTap);
    const auto [left, right] = startRound(byTap);
    QVERIFY2(left >= 1 && right >= 1, NoPair);

    // The sum, as typed and in full-width digits; another number; no number.
    const QString sum = QString::number(left + right);
    QString fullWidthSum;
    for (const QChar digit : sum)
        fullWidthSum += QChar(digit.unicode() - u'0' + 0xFF10);
    const QList<std::pair<QString, QString>> answers{
        {sum, Right}, {fullWidthSum, Right}, {QString::number(left + right + 1), Wrong}, {u"abc"_s, NotANumber}};
    for (const auto &[typed, verdict] : answers) {
        answer(typed, byTap);
        QCOMPARE(boxText(), verdict);
        keepScreenshot(u"%1-%2"_s.arg(QTest::currentDataTag()).arg(answers.indexOf({typed, verdict})));
        // OK has the focus: Enter closes the box.
        m_browser->press(u"Enter"_s);
        QVERIFY2(boxClosed(), "the box stayed");
    }
    // The round is as it was.
    QCOMPARE(numberIn(u"Label1"_s), left);
    QCOMPARE(numberIn(u"Label3"_s), right);
}

namespace {

// The page's accessibility tree, by node: what a screen reader gets.
QHash<QString, AxNode> accessibilityTree(Browser &browser)
{
    QHash<QString, AxNode> tree;
    for (const QJsonValue value : browser.call(u"Accessibility.getFullAXTree"_s).value(u"nodes"_s).toArray()) {
        const QJsonObject node = value.toObject();
        if (node.value(u"ignored"_s).toBool())
            continue;
        AxNode ax;
        ax.role = node.value(u"role"_s).toObject().value(u"value"_s).toString();
        ax.name = node.value(u"name"_s).toObject().value(u"value"_s).toString();
        ax.value = node.value(u"value"_s).toObject().value(u"value"_s).toVariant().toString();
        ax.description = node.value(u"description"_s).toObject().value(u"value"_s).toString();
        for (const QJsonValue property : node.value(u"properties"_s).toArray()) {
            const QString name = property.toObject().value(u"name"_s).toString();
            const bool on = property.toObject().value(u"value"_s).toObject().value(u"value"_s).toBool();
            if (name == u"focused")
                ax.focused = on;
            if (name == u"focusable")
                ax.focusable = on;
            if (name == u"live")
                ax.live = property.toObject().value(u"value"_s).toObject().value(u"value"_s).toString();
        }
        ax.domNode = node.value(u"backendDOMNodeId"_s).toInt();
        for (const QJsonValue child : node.value(u"childIds"_s).toArray())
            ax.children << child.toString();
        tree.insert(node.value(u"nodeId"_s).toString(), ax);
    }
    return tree;
}

QList<AxNode> withRole(const QHash<QString, AxNode> &tree, const QString &role)
{
    QList<AxNode> found;
    for (const AxNode &node : tree)
        if (node.role == role)
            found << node;
    return found;
}

QList<AxNode> liveRegions(const QHash<QString, AxNode> &tree)
{
    QList<AxNode> found;
    for (const AxNode &node : tree)
        if (!node.live.isEmpty() && node.live != u"off")
            found << node;
    return found;
}

// The text a node holds: its own name, or its children's.
QString textOf(const QHash<QString, AxNode> &tree, const AxNode &node)
{
    QStringList texts;
    for (const QString &child : node.children)
        texts << textOf(tree, tree.value(child));
    return node.children.isEmpty() ? node.name : texts.join(u' ');
}

// What a screen reader does with a node: activates it (a click on what it
// stands for), or types into it (the focus there, then the text inserted).
void activate(Browser &browser, const AxNode &node)
{
    const QString object = browser.call(u"DOM.resolveNode"_s, {{u"backendNodeId"_s, node.domNode}})
                               .value(u"object"_s)
                               .toObject()
                               .value(u"objectId"_s)
                               .toString();
    browser.call(u"Runtime.callFunctionOn"_s,
                 {{u"objectId"_s, object}, {u"functionDeclaration"_s, u"function () { this.click(); }"_s}});
}

void typeInto(Browser &browser, const AxNode &node, const QString &text)
{
    browser.call(u"DOM.focus"_s, {{u"backendNodeId"_s, node.domNode}});
    browser.call(u"Input.insertText"_s, {{u"text"_s, text}});
}

} // namespace

void WebTest::emulateTouchScreen()
{
    // A phone's or a tablet's browser: its name, a touch screen.
    m_browser->call(u"Network.setUserAgentOverride"_s,
                    {{u"userAgent"_s,
                      u"Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like "
                      u"Gecko) Chrome/130.0.0.0 Mobile Safari/537.36"_s}});
    m_browser->call(u"Emulation.setTouchEmulationEnabled"_s, {{u"enabled"_s, true}, {u"maxTouchPoints"_s, 5}});
}

void WebTest::phoneShowsItsKeyboardForTheField()
{
    if (!m_browser->isChromium())
        QSKIP("a phone is emulated through Chromium's DevTools");
    emulateTouchScreen();
    const auto [left, right] = startRound(true);
    QVERIFY2(left >= 1 && right >= 1, NoPair);
    // A tap on the field gives the focus to a text box of the page's, which
    // is what brings up a phone's keyboard.
    press(rectOf(u"Text1"_s).center(), true);
    QVERIFY(
        QTest::qWaitFor([&] { return m_browser->evaluate(u"document.activeElement.tagName"_s) == u"INPUT"_s; }, 5000));
    // That text box is the keyboard's way in, no field of its own: a
    // screen reader finds one text box, the answer field, named by its
    // prompt.
    m_browser->call(u"Accessibility.enable"_s);
    QStringList textBoxes;
    for (const AxNode &box : withRole(accessibilityTree(*m_browser), u"textbox"_s))
        textBoxes << u'"' + box.name + u'"';
    QVERIFY2(textBoxes == QStringList{u"\"請在下面輸入正確答案↓\""_s}, qPrintable(textBoxes.join(u", "_s)));
    // What the keyboard types goes into the field: the sum in full-width
    // digits, as a Chinese keyboard may give it.
    for (const QChar digit : QString::number(left + right))
        m_browser->call(u"Input.insertText"_s, {{u"text"_s, QString(QChar(digit.unicode() - u'0' + 0xFF10))}});
    press(CheckButton, true);
    QCOMPARE(boxText(), Right);
}

void WebTest::boxIsModal()
{
    const auto [left, right] = startRound();
    QVERIFY2(left >= 1 && right >= 1, NoPair);
    answer(QString::number(left + right + 1));
    QCOMPARE(boxText(), Wrong);
    // 開始玩 below the box, pressed while it is open, does nothing.
    for (int i = 0; i < 3; ++i)
        press(QPoint(StartButton.x(), rectOf(u"Label5"_s).bottom() - 2));
    QCOMPARE(boxText(), Wrong);
    m_browser->press(u"Escape"_s);
    QVERIFY2(boxClosed(), "Escape left the box open");
    QCOMPARE(numberIn(u"Label1"_s), left);
    QCOMPARE(numberIn(u"Label3"_s), right);
}

void WebTest::hugePasteAndRapidTapsLeaveTheRoundAsItWas()
{
    if (!m_browser->isChromium())
        QSKIP("the clipboard is filled through Chromium's DevTools");
    const auto [left, right] = startRound();
    QVERIFY2(left >= 1 && right >= 1, NoPair);

    // 100,000 noughts pasted into the field: it keeps what it can hold, a
    // number all the same (nought, a wrong sum).
    m_browser->call(u"Browser.grantPermissions"_s,
                    {{u"permissions"_s, QJsonArray{u"clipboardReadWrite"_s, u"clipboardSanitizedWrite"_s}}});
    m_browser->evaluate(u"navigator.clipboard.writeText('0'.repeat(100000))"_s);
    press(rectOf(u"Text1"_s).center());
    m_browser->call(u"Input.dispatchKeyEvent"_s,
                    {{u"type"_s, u"keyDown"_s},
                     {u"key"_s, u"v"_s},
                     {u"code"_s, u"KeyV"_s},
                     {u"windowsVirtualKeyCode"_s, 86},
                     {u"modifiers"_s, 2},
                     {u"commands"_s, QJsonArray{u"paste"_s}}});
    m_browser->call(u"Input.dispatchKeyEvent"_s,
                    {{u"type"_s, u"keyUp"_s}, {u"key"_s, u"v"_s}, {u"code"_s, u"KeyV"_s}, {u"modifiers"_s, 2}});
    // The field shows digits now.
    const QImage field = m_browser->screenshot().copy(rectOf(u"Text1"_s).translated(m_form));
    QVERIFY(screentext::inkedRect(screentext::Ink(field)).width() > field.width() / 2);

    // 輸入答案 tapped ten times as fast as a child can: one box, a verdict.
    for (int i = 0; i < 10; ++i)
        press(CheckButton, true);
    QCOMPARE(boxText(), Wrong);
    m_browser->press(u"Enter"_s);
    QVERIFY2(boxClosed(), "a second box stayed");
    QCOMPARE(numberIn(u"Label1"_s), left);
    QCOMPARE(numberIn(u"Label3"_s), right);
}

void WebTest::boxButtonSpeaksTheBrowsersLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("button");
    QTest::newRow("zh-TW") << u"zh-TW"_s << u"確定"_s;
    QTest::newRow("en-US") << u"en-US"_s << u"OK"_s;
}

void WebTest::boxButtonSpeaksTheBrowsersLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, button);
    // The language the browser tells pages, as its settings would.
    Browser::Setup setup;
    setup.language = language;
    m_browser = Browser::start(browserProgram(), setup);
    QVERIFY(m_browser && m_browser->isOpen());
    QCOMPARE(m_browser->evaluate(u"navigator.language"_s).toString(), language);
    m_form = open();
    QVERIFY(!m_form.isNull());
    answer(u"abc"_s);
    QCOMPARE(boxText(), NotANumber);
    // The button lies below the text, in the box's right half.
    QRect below(m_form, FormSize);
    below = QRect(below.center().x(), below.center().y(), below.width() / 2 + 40, 60);
    const screentext::Reading reading =
        screentext::readText(m_browser->screenshot().copy(below), ButtonTexts, m_buttonTexts);
    QVERIFY2(reading.text == button, qPrintable(reading.scores));
}

void WebTest::failedDownloadOffersToTryAgain_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::newRow("the program") << QStringList{u"tolvani.wasm"_s};
    QTest::newRow("its script") << QStringList{u"tolvani.js"_s};
    QTest::newRow("two files it reads") << QStringList{u"faces/uming-tw.ttf"_s, u"translations/qtbase_zh_TW.qm"_s};
}

void WebTest::failedDownloadOffersToTryAgain()
{
    QFETCH(QStringList, files);
    // The downloads fail: in Chromium as on a broken connection; elsewhere,
    // where a driver cannot fail a download, as from a host that lost the
    // files.
    const QString folder = qEnvironmentVariable("TOLVANI_WEB_FOLDER") + u'/';
    const auto putBack = [&] {
        for (const QString &file : files)
            QFile::rename(folder + file + u".away"_s, folder + file);
    };
    const auto atTheEnd = qScopeGuard(putBack);
    if (m_browser->isChromium()) {
        QJsonArray blocked;
        for (const QString &file : files)
            blocked.append(u"*"_s + file);
        m_browser->call(u"Network.setBlockedURLs"_s, {{u"urls"_s, blocked}});
    } else {
        for (const QString &file : files)
            QVERIFY(QFile::rename(folder + file, folder + file + u".away"_s));
    }
    m_browser->setViewport(Page, 1);
    m_browser->navigate(m_page);
    const auto shown = [&](const QString &id) {
        return m_browser->evaluate(u"!document.getElementById('%1').closest('[hidden]')"_s.arg(id)).toBool();
    };
    QVERIFY(QTest::qWaitFor([&] { return shown(u"retry"_s); }, 30000));
    QVERIFY(m_browser->evaluate(u"document.getElementById('notice-text').textContent"_s)
                .toString()
                .contains(u"沒有下載成功"_s));
    // The browser may log the failed downloads; nothing else may go wrong.
    m_browser->errors.removeIf([&](const QString &error) {
        return std::ranges::any_of(files, [&](const QString &file) { return error.contains(file.section(u'/', -1)); });
    });

    // Back online, one press of the button fetches every file that failed,
    // and the quiz starts on the same page.
    if (m_browser->isChromium())
        m_browser->call(u"Network.setBlockedURLs"_s, {{u"urls"_s, QJsonArray()}});
    else
        putBack();
    const QJsonObject button = m_browser
                                   ->evaluate(u"(r => ({x: r.x + r.width / 2, y: r.y + r.height / 2}))"
                                              u"(document.getElementById('retry').getBoundingClientRect())"_s)
                                   .toObject();
    // (A layout's coordinates need not be whole.)
    m_browser->click(QPoint(qRound(button.value(u"x"_s).toDouble()), qRound(button.value(u"y"_s).toDouble())));
    QVERIFY(!(m_form = open(1, false)).isNull());
    QVERIFY(!shown(u"notice"_s));
    // The round plays: 開始玩 puts a number where there was none.
    press(StartButton);
    const QRect left = rectOf(u"Label1"_s);
    QVERIFY(QTest::qWaitFor(
        [&] { return m_browser->screenshot().copy(left.translated(m_form)) != m_formAlone.copy(left); }, 5000));
}

void WebTest::programThatWillNotStartIsTold()
{
    // The host serves another program (of another build, say), which the
    // page's script cannot start: no download failed, so no retry is
    // offered.
    const QString folder = qEnvironmentVariable("TOLVANI_WEB_FOLDER") + u'/';
    QVERIFY(QFile::rename(folder + u"tolvani.wasm"_s, folder + u"tolvani.wasm.away"_s));
    const auto putBack =
        qScopeGuard([&] { QFile::rename(folder + u"tolvani.wasm.away"_s, folder + u"tolvani.wasm"_s); });
    QVERIFY(QFile::copy(folder + u"exception-cases/program/exception_cases.wasm"_s, folder + u"tolvani.wasm"_s));
    const auto removeCopy = qScopeGuard([&] { QFile::remove(folder + u"tolvani.wasm"_s); });
    m_browser->navigate(m_page);
    QVERIFY(QTest::qWaitFor(
        [&] {
            return m_browser->evaluate(u"document.getElementById('notice-text').textContent"_s)
                .toString()
                .contains(u"無法啟動"_s);
        },
        30000));
    QVERIFY(m_browser->evaluate(u"document.getElementById('retry').hidden"_s).toBool());
    // What the browser said is on the console, as the one error there.
    m_browser->takeStock();
    QCOMPARE(m_browser->errors.size(), 1);
    QVERIFY2(m_browser->errors.first().contains(u"tolvani.wasm would not start: "_s),
             qPrintable(m_browser->errors.first()));
    m_browser->errors.clear();
}

void WebTest::playsOffline()
{
    // Offline as a player is: the page loaded once from a host, the host
    // gone, the page loaded again. A host of this test's own, which it can
    // stop.
    QProcess host;
    host.start(qEnvironmentVariable("TOLVANI_WEB_SERVE"), {qEnvironmentVariable("TOLVANI_WEB_FOLDER"), u"0"_s});
    QVERIFY(QTest::qWaitFor([&] { return host.canReadLine(); }, 10000));
    const auto restore = qScopeGuard([&, page = m_page] {
        m_page = page;
        host.kill();
        host.waitForFinished();
    });
    m_page = QString::fromUtf8(host.readLine()).trimmed();
    m_form = open();
    QVERIFY(!m_form.isNull());
    // Once the service worker has kept the files and serves the page.
    QVERIFY(QTest::qWaitFor(
        [&] {
            return m_browser
                ->evaluate(u"navigator.serviceWorker.ready.then(() => "
                           u"navigator.serviceWorker.controller !== null)"_s)
                .toBool();
        },
        60000));
    host.kill();
    QVERIFY(host.waitForFinished());
    const auto [left, right] = startRound();
    QVERIFY2(left >= 1 && right >= 1, qPrintable(u"offline, "_s + NoPair));
}

void WebTest::newBuildReplacesWhatWasKept()
{
    m_form = open();
    QVERIFY(!m_form.isNull());
    const auto kept = [&] {
        return m_browser
            ->evaluate(u"navigator.serviceWorker.ready.then(() => caches.keys()).then(names => names.join(' '))"_s)
            .toString();
    };
    QVERIFY(QTest::qWaitFor([&] { return kept().startsWith(u"tolvani-"_s); }, 60000));
    const QString build = kept();

    // The host gets a new build: here, the worker of the same files under a
    // new name, as the build names it after them.
    QFile worker(qEnvironmentVariable("TOLVANI_WEB_FOLDER") + u"/service-worker.js"_s);
    QVERIFY(worker.open(QIODevice::ReadOnly));
    const QByteArray original = worker.readAll();
    worker.close();
    const auto restore = qScopeGuard([&] {
        if (worker.open(QIODevice::WriteOnly | QIODevice::Truncate))
            worker.write(original);
    });
    QVERIFY(worker.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QString next = build + u"-next"_s;
    QVERIFY(worker.write(QByteArray(original).replace(build.toUtf8(), next.toUtf8())) > 0);
    worker.close();

    // The next visit keeps the new build's files, and only those.
    m_form = open();
    QVERIFY(!m_form.isNull());
    QVERIFY2(QTest::qWaitFor([&] { return kept() == next; }, 60000), qPrintable(kept()));
}

void WebTest::browserThatCannotPlayIsTold_data()
{
    QTest::addColumn<Browser::Lacking>("lacking");
    QTest::addColumn<QString>("told");
    QTest::newRow("WebGL") << Browser::Lacking::WebGL << u"不能使用 WebGL"_s;
    QTest::newRow("WebAssembly") << Browser::Lacking::WebAssembly << u"不能執行 WebAssembly"_s;
}

void WebTest::browserThatCannotPlayIsTold()
{
    QFETCH(Browser::Lacking, lacking);
    QFETCH(QString, told);
    if (!Browser::canLack(browserProgram(), lacking))
        QSKIP("this browser cannot be started without it (Browser::canLack)");
    Browser::Setup setup;
    setup.lacking = lacking;
    m_browser = Browser::start(browserProgram(), setup);
    QVERIFY(m_browser && m_browser->isOpen());
    m_browser->navigate(m_page);
    QVERIFY(QTest::qWaitFor(
        [&] {
            return m_browser->evaluate(u"document.getElementById('notice-text').textContent"_s)
                .toString()
                .contains(told);
        },
        30000));
}

void WebTest::roundPlaysThroughTheAccessibilityTree()
{
    if (!m_browser->isChromium())
        QSKIP("the accessibility tree is read through Chromium's DevTools");
    m_browser->call(u"Accessibility.enable"_s);
    m_form = open();
    QVERIFY(!m_form.isNull());
    QHash<QString, AxNode> tree;
    const auto find = [&](const QString &role, const QString &name) {
        for (const AxNode &node : withRole(tree, role))
            if (node.name == name)
                return node;
        return AxNode{};
    };
    const auto until = [&](const std::function<bool()> &holds) {
        return QTest::qWaitFor(
            [&] {
                tree = accessibilityTree(*m_browser);
                return holds();
            },
            10000);
    };
    const QString prompt = u"請在下面輸入正確答案↓"_s;

    // The form: two buttons that take no focus, the field named by its
    // prompt, the texts.
    QVERIFY(until([&] { return find(u"textbox"_s, prompt).domNode != 0; }));
    const AxNode start = find(u"button"_s, u"開始玩"_s), check = find(u"button"_s, u"輸入答案"_s);
    QVERIFY(start.domNode && check.domNode);
    QVERIFY(!start.focusable && !check.focusable);
    // Firefox presses a button for a screen reader as a mouse would, and a
    // mouse's press on what takes no focus takes it from the field: the
    // buttons refuse that press.
    QVERIFY(m_browser
                ->evaluate(u"[...document.querySelectorAll('.for-screen-readers [role=button]')].every(button => "
                           u"!button.dispatchEvent(new MouseEvent('mousedown', {bubbles: true, cancelable: true})))"_s)
                .toBool());
    QVERIFY(!find(u"StaticText"_s, u"歡迎~~"_s).focusable);
    const AxNode field = find(u"textbox"_s, prompt);

    // Ten rounds through the tree: one announcement each, and one pair left.
    QString pair;
    for (int round = 0; round < 10; ++round) {
        typeInto(*m_browser, field, {});
        activate(*m_browser, start);
        QVERIFY(until([&] {
            const QList<AxNode> live = liveRegions(tree);
            return live.size() == 1 && textOf(tree, live[0]).contains(u" + "_s) && textOf(tree, live[0]) != pair;
        }));
        pair = textOf(tree, liveRegions(tree)[0]);
    }
    // What the live region said is what the canvas shows.
    const QStringList numbers = pair.split(u" + "_s);
    QCOMPARE(numbers.size(), 2);
    QCOMPARE(numberIn(u"Label1"_s), numbers[0].toInt());
    QCOMPARE(numberIn(u"Label3"_s), numbers[1].toInt());
    // And no text of the earlier rounds is left: two numbers in the tree.
    int shown = 0;
    for (const AxNode &text : withRole(tree, u"StaticText"_s))
        shown += text.name == numbers[0] || text.name == numbers[1];
    QCOMPARE(shown, 2);
    // The focus stayed in the field; Tab does not take it away.
    QVERIFY(find(u"textbox"_s, prompt).focused);
    m_browser->press(u"Tab"_s);
    QVERIFY(until([&] { return find(u"textbox"_s, prompt).focused; }));

    // The sum typed into the field and 輸入答案 pressed: a modal dialog
    // named Tolvani, holding the verdict and described by it (what a screen
    // reader reads as the focus comes in), and its OK, which has the focus.
    typeInto(*m_browser, field, QString::number(numbers[0].toInt() + numbers[1].toInt()));
    QVERIFY(until(
        [&] { return find(u"textbox"_s, prompt).value == QString::number(numbers[0].toInt() + numbers[1].toInt()); }));
    activate(*m_browser, check);
    QVERIFY(until([&] {
        const QList<AxNode> boxes = withRole(tree, u"dialog"_s);
        return boxes.size() == 1 && boxes[0].name == u"Tolvani"_s && boxes[0].description == Right
            && textOf(tree, boxes[0]).contains(Right);
    }));
    QCOMPARE(boxText(), Right);
    AxNode okButton;
    QVERIFY(until([&] {
        for (const AxNode &node : withRole(tree, u"button"_s))
            if (node.focusable)
                okButton = node;
        return okButton.focused;
    }));
    // OK pressed through the tree: the box goes, the focus is back in the
    // field, moved there while the box was still in the page: a screen
    // reader that sees the focused button go first may take the focus as
    // lost and not say where it went.
    m_browser->evaluate(uR"(
        (() => {
            const mirror = document.querySelector('.for-screen-readers');
            const changes = new MutationObserver(() => {});
            changes.observe(mirror, {childList: true});
            const boxGone = () => changes.takeRecords().some(
                change => [...change.removedNodes].some(node => node.getAttribute?.('role') === 'dialog'));
            mirror.addEventListener('focusin', event => {
                if (event.target.tagName === 'INPUT')
                    window.tolvaniFocusBack = boxGone() ? 'after the box went' : 'before the box went';
            }, {once: true});
        })())"_s);
    activate(*m_browser, okButton);
    QVERIFY(until([&] { return withRole(tree, u"dialog"_s).isEmpty() && find(u"textbox"_s, prompt).focused; }));
    QCOMPARE(m_browser->evaluate(u"window.tolvaniFocusBack"_s).toString(), u"before the box went"_s);
    QVERIFY(boxClosed());
}

void WebTest::pageMeetsWcag_data()
{
    QTest::addColumn<QSize>("page");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<bool>("touch");
    QTest::newRow("desktop") << QSize(1280, 720) << 1 << false;
    QTest::newRow("tablet") << QSize(1024, 768) << 2 << true;
    QTest::newRow("phone") << QSize(390, 844) << 3 << true;
}

// axe-core, at the version tools/install-deps web-test pins, finds nothing
// against the A and AA rules of WCAG 2.2: with the form alone, with the
// focus in the field (and on a touch screen the keyboard's text box in the
// page), and with a box open.
void WebTest::pageMeetsWcag()
{
    if (!m_browser->isChromium())
        QSKIP("audited in Chromium, which can be a desktop's, a tablet's and a phone's browser");
    QFETCH(QSize, page);
    QFETCH(int, ratio);
    QFETCH(bool, touch);
    QFile axe(qEnvironmentVariable("TOLVANI_AXE"));
    QVERIFY2(axe.open(QIODevice::ReadOnly), "no axe-core (TOLVANI_AXE): tools/install-deps web-test installs it");
    if (touch)
        emulateTouchScreen();
    m_browser->call(u"Emulation.setDeviceMetricsOverride"_s,
                    {{u"width"_s, page.width()},
                     {u"height"_s, page.height()},
                     {u"deviceScaleFactor"_s, ratio},
                     {u"mobile"_s, touch}});
    m_browser->navigate(m_page);
    const QRect form = drawnForm();
    QVERIFY(!form.isEmpty());
    const double scale = double(form.width()) / ratio / FormSize.width();
    const auto press = [&](QPoint inForm) {
        const QPoint at = form.topLeft() / ratio + inForm * scale;
        touch ? m_browser->tap(at) : m_browser->click(at);
    };
    m_browser->evaluate(QString::fromUtf8(axe.readAll()));
    const auto violations = [&] {
        QStringList found;
        for (const QJsonValue violation :
             m_browser
                 ->evaluate(u"axe.run(document, {runOnly: {type: 'tag', values: "
                            u"['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa']}})"
                            u".then(result => result.violations.map(violation => `${violation.id}: ${"
                            u"violation.nodes.map(node => node.html).join(', ')}`))"_s)
                 .toArray())
            found << violation.toString();
        return found;
    };
    QStringList found = violations();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    press(rectOf(u"Text1"_s).center());
    m_browser->type(u"abc"_s);
    found = violations();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    press(CheckButton);
    QVERIFY(QTest::qWaitFor(
        [&] { return m_browser->evaluate(u"Boolean(document.querySelector('[role=dialog]'))"_s).toBool(); }, 5000));
    found = violations();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

bool WebTest::openExceptionCases(const QString &build)
{
    m_browser->navigate(m_page + u"exception-cases/%1/exception_cases.html"_s.arg(build));
    return QTest::qWaitFor([&] { return m_browser->evaluate(u"document.title"_s) == u"ready"_s; }, 30000);
}

void WebTest::exceptionsAreCaught_data()
{
    QTest::addColumn<int>("index");
    for (int index = 0; index < ExceptionCaseCount; ++index)
        QTest::newRow(ExceptionCases[index]) << index;
}

// Each way the program raises and catches an exception, once in a browser
// that has run none of it yet, then some thousands of times, by when the
// browser runs it as code it has compiled for speed.
void WebTest::exceptionsAreCaught()
{
    QFETCH(int, index);
    QVERIFY(openExceptionCases(u"program"_s));
    for (const int times : {1, 5000}) {
        const QJsonValue right = m_browser->evaluate(u"runCase(%1, %2)"_s.arg(index).arg(times));
        QVERIFY2(right.toInt() == times, qPrintable(u"%1 times: %2"_s.arg(times).arg(right.toVariant().toString())));
    }
}

// The same cases built with WebAssembly's own exceptions, which the program
// does without as WebKit loses some of them (docs/web.md): what this
// browser loses is said, not failed, so that an engine that mends it shows.
void WebTest::whatWebAssemblysOwnExceptionsLoseHere()
{
    QVERIFY(openExceptionCases(u"wasm"_s));
    QStringList lost;
    for (int index = 0; index < ExceptionCaseCount; ++index) {
        const QJsonValue right = m_browser->evaluate(u"runCase(%1, 5000)"_s.arg(index));
        // Each case ran, and either went right every time or lost its
        // exception to the page.
        QVERIFY2(right.toInt() == 5000 || right.toString().startsWith(u"lost: "_s),
                 qPrintable(right.toVariant().toString()));
        if (right.toInt() != 5000)
            lost << QString::fromUtf8(ExceptionCases[index]);
    }
    if (lost.isEmpty())
        qInfo("this browser keeps every WebAssembly exception of the cases");
    else
        qInfo("this browser loses WebAssembly's own exception in: %s", qPrintable(lost.join(u"; "_s)));
}

QTEST_MAIN(WebTest)
#include "tst_web.moc"
