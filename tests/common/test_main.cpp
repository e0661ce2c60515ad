#include "FrameUi.h"
#include "SurfaceFonts.h"

#include <QApplication>
#include <gtest/gtest.h>

// The main of the tests with windows: the program's window layer in place,
// on the offscreen platform.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FrameUi::install();
    SurfaceFonts::registerSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
