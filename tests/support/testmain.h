#pragma once

#include <QtTest>

#include "components/application.h"
#include "components/micrfont.h"

// QTEST_MAIN with the program's own application object, so that errors escaping an event
// handler reach the (scripted) standard error dialog as they do in the program, and with the
// program's MICR font.
#define QUORVIN_TEST_MAIN(TestObject)                                                              \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QuorvinApplication app(argc, argv);                                                        \
        registerMicrFont();                                                                        \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
