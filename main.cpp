/*
 * Runs the quiz through runQuiz, with no start-up probe attached.
 */
#include "RunQuiz.h"

int main(int argc, char *argv[])
{
    return runQuiz(argc, argv);
}
