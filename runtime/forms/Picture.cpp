#include "Picture.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QResource>
#include <QtEndian>

#include <cstdlib>
#include <limits>

namespace runtime {

namespace {

// The bitmap in `data` if it is the plain kind: BITMAPINFOHEADER, 24 bits per
// pixel, no compression. A null image otherwise.
QImage plainBitmap(const uchar *data, qint64 size)
{
    constexpr qint64 headers = 14 + 40;
    if (size < headers || data[0] != 'B' || data[1] != 'M')
        return {};
    const quint32 pixelsAt = qFromLittleEndian<quint32>(data + 10);
    const quint32 infoSize = qFromLittleEndian<quint32>(data + 14);
    const qint32 width = qFromLittleEndian<qint32>(data + 18);
    const qint32 height = qFromLittleEndian<qint32>(data + 22);
    const quint16 bitsPerPixel = qFromLittleEndian<quint16>(data + 28);
    const quint32 compression = qFromLittleEndian<quint32>(data + 30);
    if (infoSize != 40 || bitsPerPixel != 24 || compression != 0 || width <= 0 || height == 0
        || height == std::numeric_limits<qint32>::min())
        return {};
    const qint64 rows = std::abs(qint64(height));
    const qint64 stride = (qint64(width) * 3 + 3) & ~qint64(3);  // rows padded to 4 bytes
    if (pixelsAt < headers || qint64(pixelsAt) + stride * rows > size)
        return {};

    // Pixels are stored blue, green, red; rows bottom first unless the
    // height is negative. One pass turns them into the display's format
    // (QImage's own BGR888 conversion goes pixel by pixel through a generic
    // path, and a flip would be a second pass).
    QImage image(width, int(rows), QImage::Format_RGB32);
    for (qint64 y = 0; y < rows; ++y) {
        const uchar *from = data + pixelsAt + stride * (height > 0 ? rows - 1 - y : y);
        auto *to = reinterpret_cast<QRgb *>(image.scanLine(int(y)));
        for (qint32 x = 0; x < width; ++x, from += 3)
            to[x] = qRgb(from[2], from[1], from[0]);
    }
    return image;
}

} // namespace

QPixmap loadPicture(const QString &path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
        QImage image = plainBitmap(resource.data(), resource.size());
        if (!image.isNull())
            return QPixmap::fromImage(std::move(image));
    }
    // Read with the format its suffix names. Allowed to detect the format,
    // Qt's image reader loads every image format plugin to ask each of them
    // first, even when told the format.
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace runtime
