#include <gtest/gtest.h>

#include <QApplication>

#include "presentation/NumberLocale.h"
#include "presentation/PictureMemory.h"

// Widgets need an application object; the tests draw off-screen. A test looks at what a control
// shows once its picture has come: each asks waits for its reading (on a reader thread, as in the
// game), unless the test turns that off to look at the window while a picture is read.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    quorvel::keepCNumbers();
    quorvel::PictureMemory::setWaitingForReadings(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
