#include "presentation/ThinkingWait.h"

#include <QCoreApplication>
#include <QLabel>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

#include "presentation/RealTimeDriver.h"
#include "presentation/WindowWait.h"

namespace quorvel {

namespace {

// As much stack as the window's own thread has: a skill script's run takes its share of it.
constexpr unsigned kDeciderStackBytes = 8u * 1024 * 1024;

}  // namespace

ThinkingWait::ThinkingWait(QLabel& indicator) : indicator_(&indicator) {}

void ThinkingWait::run(const std::function<void()>& decide) {
    QCoreApplication* app = QCoreApplication::instance();
    if (thinking_ || !app || QThread::currentThread() != app->thread()) {
        decide();
        return;
    }
    struct Answer {
        std::mutex mutex;
        std::condition_variable came;
        bool done = false;
        std::exception_ptr failure;
    } answer;
    WindowWait::Wake wake;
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
        wake.wake();
    }));
    auto waitFor = [&](std::chrono::milliseconds most) {
        std::unique_lock lock(answer.mutex);
        return answer.came.wait_for(lock, most, [&] { return answer.done; });
    };
    // The battle's clock stands still from the question on: headless the decision takes none of
    // its time, however long it takes.
    const RealTimeDriver::Held held(driver_);
    decider->setStackSize(kDeciderStackBytes);
    decider->start();
    if (!waitFor(std::chrono::milliseconds(quietMs_))) {
        // Put back however the wait ends.
        struct Thinking {
            ThinkingWait& w;
            explicit Thinking(ThinkingWait& wait) : w(wait) {
                w.thinking_ = true;
                if (w.indicator_) w.indicator_->show();
            }
            ~Thinking() {
                if (w.indicator_) w.indicator_->hide();
                w.thinking_ = false;
            }
        } thinking(*this);
        // Even while the application quits the answer is waited for, and a message box the
        // decision asks for meanwhile is still shown.
        WindowWait::whileBusy([&] { return waitFor(std::chrono::milliseconds(0)); }, wake);
    }
    decider->wait();
    if (answer.failure) std::rethrow_exception(answer.failure);
}

}  // namespace quorvel
