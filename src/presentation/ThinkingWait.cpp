#include "presentation/ThinkingWait.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

#include "presentation/RealTimeDriver.h"

namespace quorvel {

namespace {

// As much stack as the window's own thread has: a skill script's run takes its share of it.
constexpr unsigned kDeciderStackBytes = 8u * 1024 * 1024;
// While the application is quitting its event loops end at once: the answer is then looked for
// this often, with the events handled between.
constexpr std::chrono::milliseconds kQuittingPoll{10};

bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// Whether `target` lies in `modal`'s window.
bool inWindowOf(const QWidget* modal, QObject* target) {
    if (auto* widget = qobject_cast<QWidget*>(target)) return widget->window() == modal->window();
    if (auto* window = qobject_cast<QWindow*>(target)) return window == modal->window()->windowHandle();
    return false;
}

}  // namespace

ThinkingWait::ThinkingWait(QLabel& indicator) : indicator_(&indicator) {}

bool ThinkingWait::eventFilter(QObject* watched, QEvent* event) {
    if (!thinking_ || !isInput(event->type())) return false;
    // A message box opened meanwhile (the close question, a script's error report) is answered;
    // everything else the player does is dropped, not kept for later.
    const QWidget* modal = QApplication::activeModalWidget();
    return !(modal && modal != modalAtStart_ && inWindowOf(modal, watched));
}

void ThinkingWait::run(const std::function<void()>& decide) {
    if (thinking_ || !QCoreApplication::instance() || QThread::currentThread() != thread()) {
        decide();
        return;
    }
    struct Answer {
        std::mutex mutex;
        std::condition_variable came;
        bool done = false;
        std::exception_ptr failure;
    } answer;
    QEventLoop loop;
    std::unique_ptr<QThread> decider(QThread::create([&] {
        try {
            decide();
        } catch (...) {
            answer.failure = std::current_exception();
        }
        {
            const std::lock_guard lock(answer.mutex);
            answer.done = true;
        }
        answer.came.notify_all();
        QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    }));
    auto waitFor = [&](std::chrono::milliseconds most) {
        std::unique_lock lock(answer.mutex);
        return answer.came.wait_for(lock, most, [&] { return answer.done; });
    };
    decider->setStackSize(kDeciderStackBytes);
    decider->start();
    if (!waitFor(std::chrono::milliseconds(quietMs_))) {
        // Put back however the wait ends.
        struct Thinking {
            ThinkingWait& w;
            explicit Thinking(ThinkingWait& wait) : w(wait) {
                w.thinking_ = true;
                w.modalAtStart_ = QApplication::activeModalWidget();
                if (w.driver_) w.driver_->hold();
                QCoreApplication::instance()->installEventFilter(&w);
                if (w.indicator_) w.indicator_->show();
            }
            ~Thinking() {
                if (w.indicator_) w.indicator_->hide();
                QCoreApplication::instance()->removeEventFilter(&w);
                if (w.driver_) w.driver_->release();
                w.thinking_ = false;
            }
        } thinking(*this);
        loop.exec();
        // The loop ended early only if the application is quitting: the answer is still waited
        // for, and a message box the decision asks for meanwhile is still shown.
        while (!waitFor(std::chrono::milliseconds(0))) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            waitFor(kQuittingPoll);
        }
    }
    decider->wait();
    if (answer.failure) std::rethrow_exception(answer.failure);
}

}  // namespace quorvel
