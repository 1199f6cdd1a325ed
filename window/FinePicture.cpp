#include "FinePicture.h"

// The picture's first byte and the byte after its last, which
// FinePictureSection.cpp (FinePictureSectionWindows.cpp on Windows,
// FinePictureSectionWeb.cpp on the web) places round it.
extern "C" const char tolvaniFinePicture[];
extern "C" const char tolvaniFinePictureEnd[];

QByteArrayView finePicture()
{
    return QByteArrayView(tolvaniFinePicture, tolvaniFinePictureEnd - tolvaniFinePicture);
}
