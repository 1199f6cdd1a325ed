// Draws the quiz window's pictures: the background and the icon at each size,
// and all sizes of the icon together in one Windows icon.
// They are drawn at build time from this file alone, so they are the same on
// every machine and nothing but this source is kept.
//
//   draw_art OUTPUT_FOLDER ICON_SIZE...

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

void drawStar(QPainter &painter, QPointF centre, qreal radius, const QColor &color)
{
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 ? radius * 0.45 : radius;
        const qreal angle = M_PI / 5 * i - M_PI / 2;
        const QPointF point = centre + QPointF(r * std::cos(angle), r * std::sin(angle));
        i ? star.lineTo(point) : star.moveTo(point);
    }
    star.closeSubpath();
    painter.setPen(QPen(color.darker(130), 1));
    painter.setBrush(color);
    painter.drawPath(star);
}

void drawCloud(QPainter &painter)
{
    painter.setPen(QPen(QColor(170, 190, 235), 1.5));
    painter.setBrush(Qt::white);
    QPainterPath cloud;
    cloud.addEllipse(QPointF(262, 196), 18, 14);
    cloud.addEllipse(QPointF(290, 188), 24, 19);
    cloud.addEllipse(QPointF(320, 196), 20, 15);
    cloud.addRoundedRect(QRectF(250, 194, 86, 20), 10, 10);
    cloud.setFillRule(Qt::WindingFill);
    painter.drawPath(cloud.simplified());
}

// Everything below stays right of x = 236, clear of the controls, which end
// by x = 233.

// A round, cheerful little fellow standing on a cloud and holding up a plus
// card, waving with the other hand.
void drawBuddy(QPainter &painter)
{
    const QPointF body(291, 132);
    const QColor outline(190, 120, 30);
    const QColor skin(255, 210, 80);

    // Arms under the body, so it hides their roots.
    painter.setPen(QPen(outline, 6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(body + QPointF(-30, 0), QPointF(250, 98));
    painter.drawLine(body + QPointF(30, -4), QPointF(330, 84));
    painter.setPen(QPen(skin, 3.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(body + QPointF(-30, 0), QPointF(250, 98));
    painter.drawLine(body + QPointF(30, -4), QPointF(330, 84));

    // Feet.
    painter.setPen(QPen(outline, 1.5));
    painter.setBrush(QColor(240, 130, 60));
    painter.drawEllipse(body + QPointF(-14, 40), 11, 6);
    painter.drawEllipse(body + QPointF(14, 40), 11, 6);

    // Body.
    painter.setPen(QPen(outline, 2));
    painter.setBrush(skin);
    painter.drawEllipse(body, 38, 38);

    // Eyes, with a glint.
    for (const qreal dx : {-13.0, 13.0}) {
        painter.setPen(QPen(Qt::black, 1.2));
        painter.setBrush(Qt::white);
        painter.drawEllipse(body + QPointF(dx, -10), 7, 9);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(40, 30, 30));
        painter.drawEllipse(body + QPointF(dx + 1.5, -8), 4, 5);
        painter.setBrush(Qt::white);
        painter.drawEllipse(body + QPointF(dx + 3, -10), 1.5, 1.5);
    }

    // Cheeks.
    painter.setBrush(QColor(255, 140, 150, 170));
    painter.drawEllipse(body + QPointF(-24, 6), 6, 4);
    painter.drawEllipse(body + QPointF(24, 6), 6, 4);

    // An open smile.
    painter.setPen(QPen(QColor(120, 40, 30), 1.5));
    painter.setBrush(QColor(220, 70, 70));
    painter.drawChord(QRectF(body + QPointF(-12, -4), QSizeF(24, 22)), 180 * 16, 180 * 16);

    // The plus card in the raised hand.
    painter.setPen(QPen(QColor(90, 90, 200), 2));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(316, 48, 30, 30), 6, 6);
    painter.setPen(QPen(QColor(128, 128, 255), 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(331, 55), QPointF(331, 71));
    painter.drawLine(QPointF(323, 63), QPointF(339, 63));

    // The waving hand and the one that holds the card.
    painter.setPen(QPen(outline, 1.5));
    painter.setBrush(skin);
    painter.drawEllipse(QPointF(250, 98), 6, 6);
    painter.drawEllipse(QPointF(330, 84), 6, 6);
}

// The background, 350 by 250 window pixels, at `scale` image pixels to the
// window pixel: the same drawing at 1 and, for screens of twice the density,
// twice as fine at 2.
QImage drawBackground(int scale)
{
    constexpr int width = 350, height = 250;
    QImage image(width * scale, height * scale, QImage::Format_RGB888);
    image.fill(QColor(214, 232, 255));

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);

    // The ground: a lattice of soft dots, every other row shifted by half.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(196, 218, 252));
    for (int row = 0, y = 6; y < height; ++row, y += 12)
        for (int x = row % 2 ? 12 : 6; x < width; x += 12)
            painter.drawEllipse(QPointF(x, y), 2.2, 2.2);

    drawStar(painter, QPointF(252, 36), 8, QColor(255, 226, 90));
    drawStar(painter, QPointF(322, 22), 6, QColor(255, 200, 220));
    drawStar(painter, QPointF(340, 140), 7, QColor(255, 226, 90));
    drawStar(painter, QPointF(250, 236), 5, QColor(200, 230, 160));
    drawCloud(painter);
    drawBuddy(painter);
    return image;
}

// A plus on a rounded blue tile, drawn for the size itself rather than scaled
// down, so the small icons stay sharp.
QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal edge = size / 16.0;
    painter.setPen(QPen(QColor(80, 80, 200), edge));
    painter.setBrush(QColor(128, 128, 255));
    painter.drawRoundedRect(QRectF(edge / 2, edge / 2, size - edge, size - edge), size / 5.0, size / 5.0);
    painter.setPen(QPen(Qt::white, size / 6.0, Qt::SolidLine, Qt::RoundCap));
    const qreal c = size / 2.0, arm = size * 0.26;
    painter.drawLine(QPointF(c, c - arm), QPointF(c, c + arm));
    painter.drawLine(QPointF(c - arm, c), QPointF(c + arm, c));
    return image;
}

bool saved(bool written, const QString &path)
{
    if (!written)
        std::fprintf(stderr, "draw_art: cannot write %s\n", qPrintable(path));
    return written;
}

bool save(const QImage &image, const QDir &folder, const QString &name)
{
    const QString path = folder.filePath(name);
    return saved(image.save(path), path);
}

// A 32-bit bitmap, rows top first, in a BITMAPV4HEADER with the masks of
// ARGB32, or of RGB32 where `alpha` is false (the pixels' top byte then
// 0xff). Qt's own BMP writer drops the alpha channel. The window reads these
// with no decoder in between (see runtime/controls/Picture.cpp): its icons (a
// PNG decode of the 128-pixel one alone cost more than a million
// instructions at every start), and its picture twice as fine, which it
// draws straight from the executable.
bool saveBitmap32(const QImage &image, bool alpha, const QDir &folder, const QString &name)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    constexpr quint32 headers = 14 + 108;
    const quint32 pixels = quint32(argb.width()) * quint32(argb.height()) * 4;
    QByteArray bitmap(qsizetype(headers + pixels), '\0');
    uchar *data = reinterpret_cast<uchar *>(bitmap.data());
    const auto put16 = [&](int at, quint16 value) { qToLittleEndian(value, data + at); };
    const auto put32 = [&](int at, quint32 value) { qToLittleEndian(value, data + at); };
    data[0] = 'B';
    data[1] = 'M';
    put32(2, headers + pixels); // file size
    put32(10, headers);         // where the pixels start
    put32(14, 108);             // BITMAPV4HEADER
    put32(18, quint32(argb.width()));
    put32(22, quint32(-argb.height())); // negative: rows top first
    put16(26, 1);                       // planes
    put16(28, 32);                      // bits per pixel
    put32(30, 3);                       // BI_BITFIELDS
    put32(34, pixels);
    put32(38, 2835); // 72 DPI, in pixels per metre
    put32(42, 2835);
    put32(54, 0x00ff0000); // red, green, blue and alpha masks
    put32(58, 0x0000ff00);
    put32(62, 0x000000ff);
    put32(66, alpha ? 0xff000000 : 0);
    put32(70, 0x73524742); // 'sRGB'
    for (int y = 0; y < argb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            put32(int(headers) + (y * argb.width() + x) * 4, row[x]);
    }
    const QString path = folder.filePath(name);
    QFile file(path);
    return saved(file.open(QIODevice::WriteOnly) && file.write(bitmap) == bitmap.size(), path);
}

// A Windows icon holding each image as a PNG, as Windows has read them
// since Vista: the file's icon for the Windows program (ports/windows/).
bool saveWindowsIcon(const QList<QImage> &images, const QDir &folder, const QString &name)
{
    QByteArray icon(6 + 16 * images.size(), '\0');
    QByteArray pictures;
    const auto put16 = [&](int at, quint16 value) { qToLittleEndian(value, icon.data() + at); };
    const auto put32 = [&](int at, quint32 value) { qToLittleEndian(value, icon.data() + at); };
    put16(2, 1); // an icon, not a cursor
    put16(4, quint16(images.size()));
    for (int i = 0; i < images.size(); ++i) {
        QByteArray png;
        QBuffer buffer(&png);
        if (!images[i].save(&buffer, "PNG"))
            return saved(false, folder.filePath(name));
        const int entry = 6 + 16 * i;
        icon[entry] = char(images[i].width() & 0xff); // 256 is written 0
        icon[entry + 1] = char(images[i].height() & 0xff);
        put16(entry + 4, 1);  // planes
        put16(entry + 6, 32); // bits per pixel
        put32(entry + 8, quint32(png.size()));
        put32(entry + 12, quint32(icon.size() + pictures.size()));
        pictures += png;
    }
    const QString path = folder.filePath(name);
    QFile file(path);
    return saved(file.open(QIODevice::WriteOnly) && file.write(icon + pictures) == icon.size() + pictures.size(), path);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: draw_art OUTPUT_FOLDER ICON_SIZE...\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    // A plain 24-bit bitmap: the window shows it at every start, and reading
    // one costs a copy where a PNG costs an inflate and a filter pass.
    bool ok = save(drawBackground(1), folder, QStringLiteral("background.bmp"));
    // The picture twice as fine, for screens of a device pixel ratio above
    // 1: 1.4 MB as the pixels Qt draws, where decoding a 28 KB PNG cost more
    // than all the rest of the window's start. Read only there, the pages
    // stay on disk elsewhere.
    ok = saveBitmap32(drawBackground(2), false, folder, QStringLiteral("background@2x.bmp")) && ok;
    QList<QImage> windowsIcon;
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 512) {
            std::fprintf(stderr, "draw_art: no icon of size %s\n", argv[i]);
            return 2;
        }
        // PNG for menus and software centres; the bitmap for the window.
        const QImage icon = drawIcon(size);
        ok = save(icon, folder, QStringLiteral("icon-%1.png").arg(size)) && ok;
        ok = saveBitmap32(icon, true, folder, QStringLiteral("icon-%1.bmp").arg(size)) && ok;
        // A Windows icon holds 256 pixels at most; the larger ones are a
        // web page's, for phones' home screens.
        if (size <= 256)
            windowsIcon.append(icon);
    }
    ok = saveWindowsIcon(windowsIcon, folder, QStringLiteral("icon.ico")) && ok;
    return ok ? 0 : 1;
}
