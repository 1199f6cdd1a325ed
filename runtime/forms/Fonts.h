#pragma once

#include "FormDescription.h"

class QFont;

namespace runtime {

// What a control gets when its description names no font: the face that
// Traditional Chinese forms are set in, at 9 points.
constexpr FontDescription DefaultFormFont{u"新細明體", 9};

// The font a description asks for. Where its family is not installed, a face
// that looks alike stands in (see Fonts.cpp). Points are meant at 96 DPI, so
// the size is set in pixels: a label sized for its text keeps fitting it at
// any screen scale.
QFont fontFrom(const FontDescription &description);

// Says so on standard error, naming the package to install, when no
// installed face can draw Traditional Chinese: every Chinese text of the
// forms would be empty boxes. The program goes on all the same.
void reportMissingChineseFace();

} // namespace runtime
