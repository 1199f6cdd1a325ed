#include "RunQuiz.h"

#include "Application.h"
#include "CommandLine.h"
#include "Form1.h"
#include "Form1Description.h"
#include "Random.h"

namespace {

// What a round needs for as long as the window is open.
struct Quiz
{
    Quiz(int &argc, char **argv) : app(argc, argv, Form1Description.caption, u"" TOLVANI_APP_ID), form(random) { }

    runtime::Application app;
    runtime::ClockSeededRandom random;
    Form1 form;
};

} // namespace

int runQuiz(int argc, char *argv[], const std::function<void(QWidget *)> &beforeShow)
{
    if (const std::optional<int> answered = answerCommandLine(argc, argv))
        return *answered;
    // Owned by nothing on this stack: in the browser the event loop never
    // returns, and leaves by unwinding this stack, which would take along
    // whatever the stack owns. Elsewhere it is deleted once the loop ends.
    auto *quiz = new Quiz(argc, argv);
    if (beforeShow)
        beforeShow(quiz->form.widget());
    quiz->form.show();
    const int status = quiz->app.run();
    delete quiz;
    return status;
}
