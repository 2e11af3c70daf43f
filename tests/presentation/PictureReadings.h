#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>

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
