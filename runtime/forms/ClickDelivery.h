#pragma once

#include <functional>

namespace runtime {

// Runs an event procedure for a click. An error that unwinds the procedure
// ends there: it is reported in a modal box and the program goes on, with
// everything as the procedure left it.
void deliverClick(const std::function<void()> &procedure);

} // namespace runtime
