#pragma once

#include <QGuiApplication>

namespace runtime {

// Whether Qt runs the program on a Wayland compositor itself ("wayland", or
// a variant such as "wayland-egl"), not through XWayland.
inline bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace runtime
