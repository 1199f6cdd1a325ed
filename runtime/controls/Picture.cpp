#include "Picture.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QResource>
#include <QSysInfo>
#include <QtEndian>

#include <cstdlib>
#include <limits>

namespace runtime {

namespace {

// The bitmap in `data` if it is one of the plain kinds, and a null image
// otherwise:
// - 24 bits per pixel, uncompressed, BITMAPINFOHEADER: pixels blue, green,
//   red (the background);
// - 32 bits per pixel with the bit fields of ARGB32 in a BITMAPV4HEADER or
//   later: pixels as ARGB32, alpha included (the icons), or with no alpha
//   field: pixels as RGB32, their top byte 0xff (the background twice as
//   fine).
// Rows run bottom first unless the height is negative. A 32-bit bitmap with
// its rows top first is already laid out as the image Qt draws: the image
// then reads the mapped executable itself, with no copy.
QImage plainBitmap(const uchar *data, qint64 size)
{
    constexpr qint64 fileHeader = 14, v4Header = 108;
    if (size < fileHeader + 40 || data[0] != 'B' || data[1] != 'M')
        return {};
    const quint32 pixelsAt = qFromLittleEndian<quint32>(data + 10);
    const quint32 infoSize = qFromLittleEndian<quint32>(data + 14);
    const qint32 width = qFromLittleEndian<qint32>(data + 18);
    const qint32 height = qFromLittleEndian<qint32>(data + 22);
    const quint16 bitsPerPixel = qFromLittleEndian<quint16>(data + 28);
    const quint32 compression = qFromLittleEndian<quint32>(data + 30);
    const auto masksAre = [&](quint32 alpha) {
        return infoSize >= v4Header && size >= fileHeader + v4Header
            && qFromLittleEndian<quint32>(data + 54) == 0x00ff0000
            && qFromLittleEndian<quint32>(data + 58) == 0x0000ff00
            && qFromLittleEndian<quint32>(data + 62) == 0x000000ff && qFromLittleEndian<quint32>(data + 66) == alpha;
    };
    const bool rgb24 = infoSize == 40 && bitsPerPixel == 24 && compression == 0; // BI_RGB
    const bool bits32 = bitsPerPixel == 32 && compression == 3;                  // BI_BITFIELDS
    const bool argb32 = bits32 && masksAre(0xff000000);
    const bool rgb32 = bits32 && masksAre(0);
    if (!(rgb24 || argb32 || rgb32) || width <= 0 || height == 0 || height == std::numeric_limits<qint32>::min())
        return {};
    const qint64 rows = std::abs(qint64(height));
    const qint64 stride = (qint64(width) * (bitsPerPixel / 8) + 3) & ~qint64(3); // rows padded to 4 bytes
    if (pixelsAt < fileHeader + infoSize || qint64(pixelsAt) + stride * rows > size)
        return {};

    const QImage::Format format = argb32 ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    if (bits32 && height < 0 && QSysInfo::ByteOrder == QSysInfo::LittleEndian)
        return QImage(data + pixelsAt, width, int(rows), int(stride), format);

    // One pass turns the pixels into the display's format (QImage's own
    // BGR888 conversion goes pixel by pixel through a generic path, and a
    // flip would be a second pass).
    QImage image(width, int(rows), format);
    for (qint64 y = 0; y < rows; ++y) {
        const uchar *from = data + pixelsAt + stride * (height > 0 ? rows - 1 - y : y);
        auto *to = reinterpret_cast<QRgb *>(image.scanLine(int(y)));
        if (bits32) {
            for (qint32 x = 0; x < width; ++x, from += 4)
                to[x] = qFromLittleEndian<quint32>(from);
        } else {
            for (qint32 x = 0; x < width; ++x, from += 3)
                to[x] = qRgb(from[2], from[1], from[0]);
        }
    }
    return image;
}

} // namespace

QImage bitmapImage(QByteArrayView data)
{
    return plainBitmap(reinterpret_cast<const uchar *>(data.data()), data.size());
}

QImage loadImage(const QString &path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
        QImage image = plainBitmap(resource.data(), resource.size());
        if (!image.isNull())
            return image;
    }
    // Read with the format its suffix names. Allowed to detect the format,
    // Qt's image reader loads every image format plugin to ask each of them
    // first, even when told the format.
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap loadPicture(const QString &path)
{
    return QPixmap::fromImage(loadImage(path));
}

} // namespace runtime
