#pragma once

#include "Application.h"
#include "Form1Description.h"

#include <QTest>

// Like QTEST_MAIN, but with the program's own application object, so that
// the tests see the fonts and titles the program sets up.
#define TOLVANI_WIDGET_TEST_MAIN(TestObject)                                                                           \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        runtime::Application app(argc, argv, Form1Description.caption);                                                \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
