#pragma once

#include <functional>

class QWidget;

// The whole program: the application set up, the quiz window made with its
// round and shown, and the event loop run until the window is closed. Gives
// the exit status. `beforeShow`, where given, sees the window just before it
// is shown: the start-up benchmark watches it for its first frame.
int runQuiz(int argc, char *argv[], const std::function<void(QWidget *)> &beforeShow = {});
