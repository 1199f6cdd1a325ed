#pragma once

#include <QByteArrayView>

// The window's picture twice as fine, as a 32-bit bitmap with its rows top
// first, in the program's own memory.
QByteArrayView finePicture();
