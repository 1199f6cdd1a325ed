#pragma once

#include <QByteArrayView>

class QImage;
class QPixmap;
class QString;

namespace runtime {

// A picture from the program's resources: a form's background or an icon
// image. A plain bitmap (24 bits, or 32 with or without alpha) stored
// uncompressed is taken straight from the mapped executable, with no decoder
// in between: the window shows its background and icons at every start. Any
// other picture goes through Qt's reader for the format its suffix names.
QImage loadImage(const QString &path);
QPixmap loadPicture(const QString &path);

// The plain bitmap in `data`, a null image if it is none of the kinds above.
// A 32-bit one with its rows top first is used where it lies, with no copy:
// `data` must outlive the image.
QImage bitmapImage(QByteArrayView data);

} // namespace runtime
