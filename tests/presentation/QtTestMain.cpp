#include <gtest/gtest.h>

#include <QApplication>
#include <chrono>
#include <future>
#include <memory>

#include "WindowPatience.h"
#include "presentation/NumberLocale.h"
#include "presentation/PictureMemory.h"
#include "support/TimeLimit.h"

// Widgets need an application object; the tests draw off-screen. A test looks at what a control
// shows once its picture has come: each asks waits for its reading (on a reader thread, as in the
// game), unless the test turns that off to look at the window while a picture is read.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    quorvel::keepCNumbers();
    quorvel::PictureMemory::setWaitingForReadings(true);
    // A test ended at its limit names the windows shown then, when the window's thread still
    // turns its event loop (a window nobody answers) to say so.
    quorvel::test::tellWhereItStands([] {
        auto told = std::make_shared<std::promise<std::string>>();
        std::future<std::string> answer = told->get_future();
        QMetaObject::invokeMethod(qApp, [told] { told->set_value(quorvel::test::windowsShown()); }, Qt::QueuedConnection);
        if (answer.wait_for(std::chrono::seconds(2)) == std::future_status::ready) return answer.get();
        return std::string("the window's thread turns no event loop (it is busy in work of its own)");
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
