#pragma once

class QPixmap;
class QString;

namespace runtime {

// A picture from the program's resources: a form's background or an icon
// image. A plain bitmap (24 bits, or 32 with alpha) stored uncompressed is
// taken straight from the mapped executable, with no decoder in between: the
// window shows its background and icons at every start. Any other picture
// goes through Qt's reader for the format its suffix names.
QPixmap loadPicture(const QString &path);

} // namespace runtime
