/*
 * Forwards every dialog to the wrapped Dialogs on the application's thread: directly when already
 * on it or when no application exists, otherwise through a blocking queued call.
 */
#include "presentation/GuiThreadDialogs.h"

#include <QCoreApplication>
#include <QThread>

namespace quorvel {

void GuiThreadDialogs::onWindowThread(const std::function<void()>& show) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        show();
        return;
    }
    // The window's thread is waiting for the decision in an event loop, which runs this.
    QMetaObject::invokeMethod(app, show, Qt::BlockingQueuedConnection);
}

DialogAnswer GuiThreadDialogs::message(const std::string& text, const std::string& title, DialogButtons buttons,
                                       DialogIcon icon) {
    DialogAnswer answer = DialogAnswer::Ok;
    // Capturing by reference holds because onWindowThread returns only after the call has run.
    onWindowThread([&] { answer = shown_.message(text, title, buttons, icon); });
    return answer;
}

void GuiThreadDialogs::fatal(const std::string& text, const std::string& title) {
    onWindowThread([&] { shown_.fatal(text, title); });
}

}  // namespace quorvel
