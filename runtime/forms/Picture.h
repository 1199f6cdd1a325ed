#pragma once

class QPixmap;
class QString;

namespace runtime {

// A form's background picture, from the program's resources. A 24-bit
// bitmap stored uncompressed is taken straight from the mapped executable,
// with no decoder in between: the window shows it at every start. Any other
// picture goes through Qt's image readers.
QPixmap loadPicture(const QString &path);

} // namespace runtime
