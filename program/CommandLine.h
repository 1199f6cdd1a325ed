#pragma once

#include <optional>

// Answers --help and --version at once, on standard output and with no
// display needed, and gives the exit status (0). Gives nothing for any other
// command line: the toolkit's own options (-platform, -style, ...) are for
// the application, and anything else changes nothing.
std::optional<int> answerCommandLine(int argc, char *argv[]);
