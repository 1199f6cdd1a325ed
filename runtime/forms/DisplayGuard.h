#pragma once

namespace runtime {

// Qt ends a program whose display it cannot open with an abort (and, where
// core dumps are on, a core file) after a hint about reinstalling it. From
// a DisplayGuard's making to its end(), that ending is replaced by a plain
// word on standard error, naming the display that was tried, and exit
// status 1. Whatever else Qt says meanwhile is held back until end(), so
// that a failed start prints nothing but that word.
class DisplayGuard
{
public:
    // command: the program's name, as the player started it (argv[0]).
    explicit DisplayGuard(const char *command);
    ~DisplayGuard() { end(); }
    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;

    // The display is open: Qt's own handling again, and what it said.
    void end();

private:
    bool m_active = true;
};

} // namespace runtime
