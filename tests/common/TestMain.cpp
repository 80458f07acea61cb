#include "common/TestSupport.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test program runs with a fresh HOME so that nothing touches the user's settings,
// and with a QGuiApplication because measuring text needs fonts.
int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!home.isValid() || !testsupport::UseFreshHome(home.path()))
        return 2;
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
