#include "RunQuiz.h"

#include "Application.h"
#include "CommandLine.h"
#include "Form1.h"
#include "Form1Description.h"
#include "Random.h"

int runQuiz(int argc, char *argv[], const std::function<void(QWidget *)> &beforeShow)
{
    if (const std::optional<int> answered = answerCommandLine(argc, argv))
        return *answered;
    runtime::Application app(argc, argv, Form1Description.caption, u"" TOLVANI_APP_ID);
    runtime::ClockSeededRandom random;
    Form1 form(random);
    if (beforeShow)
        beforeShow(form.widget());
    form.show();
    return app.run();
}
