#include "Application.h"
#include "Form1.h"
#include "Form1Description.h"
#include "Random.h"

int main(int argc, char *argv[])
{
    runtime::Application app(argc, argv, Form1Description.caption, u"" TOLVANI_APP_ID);
    runtime::ClockSeededRandom random;
    Form1 form(random);
    form.Show();
    return app.Run();
}
