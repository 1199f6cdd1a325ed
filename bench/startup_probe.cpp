// The program's start-up, line for line as in main.cpp, ending at the first
// painted frame of Form1. Keep the two in step.

#include "Application.h"
#include "FirstFrame.h"
#include "Form1.h"
#include "Form1Description.h"
#include "Random.h"

int main(int argc, char *argv[])
{
    runtime::Application app(argc, argv, Form1Description.caption, u"" TOLVANI_APP_ID);
    runtime::ClockSeededRandom random;
    Form1 form(random);
    FirstFrame firstFrame(form.form().widget());
    form.Show();
    return app.Run();
}
