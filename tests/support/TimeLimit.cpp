#include "support/TimeLimit.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace quorvel::test {

namespace {

// A test ended at its limit exits with the status timeout(1) gives a command it stopped.
constexpr int kPastItsLimit = 124;

using Clock = std::chrono::steady_clock;

// Made once and never destroyed: the watch's thread may still look at it while the process ends.
struct Watch {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<Clock::time_point> deadline;
    std::string test;
    int limit = 0;
    std::map<int, std::string> waits;  // by the order they began
    int nextWait = 0;
    std::set<int> groups;  // the process groups of the programs the test runs now
    std::function<std::string()> whereItStands;
    bool started = false;

    static Watch& get() {
        static Watch* watch = new Watch;
        return *watch;
    }

    void arm(const std::string& name, int seconds) {
        std::lock_guard lock(mutex);
        test = name;
        limit = seconds;
        deadline = Clock::now() + std::chrono::seconds(seconds);
        if (!started) {
            started = true;
            std::thread([this] { run(); }).detach();
        }
        changed.notify_all();
    }
    void disarm() {
        std::lock_guard lock(mutex);
        deadline.reset();
        changed.notify_all();
    }

    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            if (!deadline) {
                changed.wait(lock);
                continue;
            }
            const Clock::time_point due = *deadline;
            if (changed.wait_until(lock, due) == std::cv_status::timeout && deadline == due) break;
        }
        std::string what;
        for (const auto& [id, wait] : waits) what += (what.empty() ? "" : "; inside it, ") + wait;
        const std::function<std::string()> tell = whereItStands;
        lock.unlock();
        const std::string stands = tell ? tell() : "";
        lock.lock();
        std::fprintf(stderr, "\n%s ran past its time limit of %d s and was ended there; it was waiting for: %s%s%s\n",
                     test.c_str(), limit,
                     what.empty() ? "nothing it named (look where its output stops)" : what.c_str(),
                     stands.empty() ? "" : "; ", stands.c_str());
        std::fflush(stdout);
        std::fflush(stderr);
        for (const int group : groups) ::kill(-group, SIGKILL);
        std::_Exit(kPastItsLimit);
    }
};

int limitFromEnvironment() {
    const char* given = std::getenv("QUORVEL_TEST_TIME_LIMIT");
    return given ? std::atoi(given) : 0;
}

// Arms the watch at each test's start and disarms it at its end.
class TimeLimitListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override {
        const int seconds = limitFromEnvironment();
        if (seconds > 0) Watch::get().arm(std::string(info.test_suite_name()) + "." + info.name(), seconds);
    }
    void OnTestEnd(const ::testing::TestInfo&) override { Watch::get().disarm(); }
};

// Every test binary that links this file watches its tests (it is linked into each of them).
const bool listening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TimeLimitListener);
    return true;
}();

}  // namespace

WaitingFor::WaitingFor(std::string what) {
    Watch& watch = Watch::get();
    std::lock_guard lock(watch.mutex);
    id_ = watch.nextWait++;
    watch.waits.emplace(id_, std::move(what));
}

WaitingFor::~WaitingFor() {
    Watch& watch = Watch::get();
    std::lock_guard lock(watch.mutex);
    watch.waits.erase(id_);
}

ChildGroup::ChildGroup(int group) : group_(group) {
    Watch& watch = Watch::get();
    std::lock_guard lock(watch.mutex);
    watch.groups.insert(group_);
}

ChildGroup::~ChildGroup() {
    Watch& watch = Watch::get();
    std::lock_guard lock(watch.mutex);
    watch.groups.erase(group_);
}

void tellWhereItStands(std::function<std::string()> tell) {
    Watch& watch = Watch::get();
    std::lock_guard lock(watch.mutex);
    watch.whereItStands = std::move(tell);
}

int testTimeLimitSeconds() { return limitFromEnvironment(); }

}  // namespace quorvel::test
