#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "presentation/PictureMemory.h"

namespace quorvel::test {

// The tests wait for every picture they ask for (QtTestMain.cpp); while one of these lives they do
// not, as the game does not: a picture comes when a reader thread has read it.
class PicturesComeLater {
public:
    PicturesComeLater() : before_(PictureMemory::waitingForReadings()) { PictureMemory::setWaitingForReadings(false); }
    ~PicturesComeLater() { PictureMemory::setWaitingForReadings(before_); }
    PicturesComeLater(const PicturesComeLater&) = delete;
    PicturesComeLater& operator=(const PicturesComeLater&) = delete;

private:
    bool before_;
};

// The reader threads held, so that a reading asked for stays under way, until let go; or a minute
// at most, from a thread of its own: a window's thread that waited for a reading (the fault the
// tests look for) is let go then, and the test fails instead of hanging.
class ReadersHeldAWhile {
public:
    ReadersHeldAWhile()
        : held_(std::in_place), watch_([this] {
              std::unique_lock lock(mutex_);
              if (!letGo_.wait_for(lock, std::chrono::minutes(1), [this] { return goes_; })) expired_ = true;
              held_.reset();
          }) {}
    ~ReadersHeldAWhile() { letGo(); }
    ReadersHeldAWhile(const ReadersHeldAWhile&) = delete;
    ReadersHeldAWhile& operator=(const ReadersHeldAWhile&) = delete;

    void letGo() {
        if (!watch_.joinable()) return;
        {
            const std::lock_guard lock(mutex_);
            goes_ = true;
        }
        letGo_.notify_all();
        watch_.join();
    }
    // The minute went by before the test let them go.
    bool expired() {
        const std::lock_guard lock(mutex_);
        return expired_;
    }

private:
    std::mutex mutex_;
    std::condition_variable letGo_;
    bool goes_ = false;
    bool expired_ = false;
    std::optional<PictureMemory::ReadersHeld> held_;
    std::thread watch_;
};

// Handles the window's events until `done` holds; false when it does not within a minute (far past
// any reading of the tests on a busy machine: the verdict is the events' order, never this time).
inline bool handleEventsUntil(const std::function<bool()>& done) {
    const QDeadlineTimer limit(60 * 1000);
    while (!done()) {
        if (limit.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

}  // namespace quorvel::test
