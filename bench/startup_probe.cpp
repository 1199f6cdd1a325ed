// The program's own start, ending at the first painted frame of its window.

#include "FirstFrame.h"
#include "RunQuiz.h"

#include <memory>

int main(int argc, char *argv[])
{
    std::unique_ptr<FirstFrame> firstFrame;
    return runQuiz(argc, argv, [&](QWidget *window) { firstFrame = std::make_unique<FirstFrame>(window); });
}
