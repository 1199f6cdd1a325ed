#pragma once

#include <chrono>

namespace runtime {

// Ends the process with `status` unless it has ended by itself within
// `grace`: for the time after the event loop, when only the toolkit's
// teardown is left. Qt 6.4's Wayland platform can deadlock there: its
// display waits for its event thread, which waits in libwayland for a read
// that the main thread prepared and never makes (on a busy machine, about
// one exit in ten). The window has gone by then, and the player would be
// left with a program that never ends.
void endIfTeardownHangs(int status, std::chrono::milliseconds grace = std::chrono::seconds(5));

} // namespace runtime
