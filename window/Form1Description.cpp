#include "Form1Description.h"

#include "FinePicture.h"

#include <array>

using namespace runtime;

namespace {

constexpr Rgb LightBlue{192, 192, 255}; // labels, the answer field, the frames' fill
constexpr Rgb FrameBlue{128, 128, 255}; // the frames' dotted border

// "新細明體" carries the Chinese (Big5) texts; the substitute the run time
// picks for it where it is missing is a Traditional Chinese face too.
constexpr FontDescription MingLiU11{u"新細明體", 11.25};
constexpr FontDescription Arial11{u"Arial", 11.25};
constexpr FontDescription Arial20{u"Arial", 20.25};

// Bottom of the stack first. Only Label5 and Label6 overlap anything: each
// lies inside its frame (Shape1, Shape2) with a 120-twip margin all round.
// A table, two lines to a control, kept as it is laid out:
// clang-format off
constexpr std::array Controls{
    ControlDescription{u"Label1", ControlKind::Label, {240, 360, 1215, 375}, u"歡迎~~",
                       Alignment::Centred, MingLiU11, LightBlue, {}, 0},
    ControlDescription{u"Label2", ControlKind::Label, {1680, 360, 375, 375}, u"+",
                       Alignment::Centred, Arial20, LightBlue, {}, 1},
    ControlDescription{u"Label3", ControlKind::Label, {2280, 360, 1215, 375}, u"Welcome~~",
                       Alignment::Centred, Arial11, LightBlue, {}, 2},
    ControlDescription{u"Label4", ControlKind::Label, {240, 1320, 3255, 255}, u"請在下面輸入正確答案↓",
                       Alignment::Left, {}, LightBlue, {}, 3},
    ControlDescription{u"Shape1", ControlKind::RoundedRectangle, {240, 2520, 1215, 495}, {},
                       Alignment::Left, {}, LightBlue, FrameBlue, {}},
    ControlDescription{u"Shape2", ControlKind::RoundedRectangle, {1920, 2520, 1215, 495}, {},
                       Alignment::Left, {}, LightBlue, FrameBlue, {}},
    ControlDescription{u"Label5", ControlKind::Label, {360, 2640, 975, 255}, u"開始玩",
                       Alignment::Left, {}, LightBlue, {}, 5},
    ControlDescription{u"Label6", ControlKind::Label, {2040, 2640, 975, 255}, u"輸入答案",
                       Alignment::Left, {}, LightBlue, {}, 6},
    ControlDescription{u"Label7", ControlKind::Label, {360, 3240, 3135, 255}, u"Made by Rinvel",
                       Alignment::Centred, {}, LightBlue, {}, 7},
    ControlDescription{u"Text1", ControlKind::TextField, {120, 1800, 3375, 285}, {},
                       Alignment::Left, {}, LightBlue, {}, 4},
};
// clang-format on

constexpr std::array<QStringView, 4> IconImages{u":/window/icon-16.bmp", u":/window/icon-32.bmp",
                                                u":/window/icon-64.bmp", u":/window/icon-128.bmp"};

} // namespace

// Constant data, ready before any code runs: code that runs before main()
// (a test's click points) may read it.
constinit const FormDescription Form1Description{
    .name = u"Form1",
    .caption = u"Tolvani",
    .clientWidth = 5235,
    .clientHeight = 3750,
    .picture = u":/window/background.bmp",
    .finePicture = finePicture,
    .iconImages = IconImages,
    .controls = Controls,
};
