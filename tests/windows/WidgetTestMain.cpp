#include "common/TestSupport.h"
#include "foundation/Globalneunit.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Real widgets need a QApplication; HOME is a fresh folder so the user's settings stay untouched.
int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!home.isValid() || !testsupport::UseFreshHome(home.path()))
        return 2;
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // The windows find the program's pictures (textures, avatars, themes) where the program would.
    gProgramFolder = QStringLiteral(LM_SOURCE_DIR "/resources");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
