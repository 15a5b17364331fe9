// The main of the window tests: the application object that the program uses, on Qt's offscreen
// platform unless the environment names another.
#include <gtest/gtest.h>

#include <QByteArray>

#include "window/WindowApplication.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    surfplot::TSurfplotApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
