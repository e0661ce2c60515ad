#include "SurfaceFonts.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

// The main of the tests without windows: pictures and fonts, no widgets.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    SurfaceFonts::registerSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
