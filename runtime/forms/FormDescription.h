#pragma once

#include <QByteArrayView>
#include <QRect>
#include <QStringView>

#include <optional>
#include <span>

// A window as static data: what the builder (Form) turns into widgets.
// Positions and sizes are in twips; the builder alone converts them.

namespace runtime {

constexpr int TwipsPerPixel = 15;

constexpr int pixels(int twips)
{
    return twips / TwipsPerPixel;
}

struct TwipsRect
{
    int left;
    int top;
    int width;
    int height;
};

constexpr QRect pixelRect(const TwipsRect &twips)
{
    return QRect(pixels(twips.left), pixels(twips.top), pixels(twips.width), pixels(twips.height));
}

struct Rgb
{
    int red;
    int green;
    int blue;
};

// A font asked for by name, with its size in points at 96 DPI.
struct FontDescription
{
    QStringView family;
    double points;
};

enum class ControlKind {
    Label,
    TextField,        // single line
    RoundedRectangle, // a dotted rounded frame, filled
};

enum class Alignment {
    Left,
    Centred,
};

struct ControlDescription
{
    QStringView name;
    ControlKind kind;
    TwipsRect rectangle;
    QStringView text;
    Alignment alignment = Alignment::Left;
    std::optional<FontDescription> font; // none: the window's default font
    Rgb backColor;
    std::optional<Rgb> borderColor; // shapes only
    std::optional<int> tabIndex;    // shapes have none
};

struct FormDescription
{
    QStringView name;
    QStringView caption;
    int clientWidth;     // twips
    int clientHeight;    // twips
    QStringView picture; // a resource path; drawn unscaled from the top-left
    // The same at twice the pixels, for dense screens, as a 32-bit bitmap
    // with its rows top first; may be null. A function, so that the
    // description stays constant data, ready before any code runs.
    QByteArrayView (*finePicture)();
    std::span<const QStringView> iconImages; // resource paths, one per size
    // Bottom of the stack first: each control lies over the ones before it.
    std::span<const ControlDescription> controls;
};

} // namespace runtime
