#pragma once

// A script run that outlasts the engine's time-out by far is a fault of the engine: it did not stop
// the run. The watch reports one as a finding, with the unit that caused it, from a thread of its
// own. libFuzzer's -timeout is no help here: its alarm handler runs on the fuzzing thread, which
// may be inside malloc holding the sanitizer allocator's lock, and the handler's own allocation
// (writing the unit out) then waits on that lock for ever. Aborting from the watch's thread runs
// libFuzzer's crash handler there instead, while the fuzzing thread runs on and lets go of the lock;
// the handler writes the unit as a crash artifact.
//
// The watch counts the processor time of the fuzzing thread, not the wall clock: on a loaded
// machine a run may wait long for a processor, which is no fault of the engine.

#include <pthread.h>
#include <signal.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

class SlowRunWatch {
public:
    // Runs that take more than `limit` of processor time end the process; `limit` must stay below
    // libFuzzer's -timeout.
    explicit SlowRunWatch(std::chrono::milliseconds limit) : limit_(limit) {
        // libFuzzer's alarm is the fuzzing thread's: the watch's thread never takes it.
        sigset_t alarm, old;
        sigemptyset(&alarm);
        sigaddset(&alarm, SIGALRM);
        pthread_sigmask(SIG_BLOCK, &alarm, &old);
        std::thread([this] { watch(); }).detach();
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
    }
    SlowRunWatch(const SlowRunWatch&) = delete;
    SlowRunWatch& operator=(const SlowRunWatch&) = delete;

    // One run on the calling thread, watched while this lives.
    class Run {
    public:
        explicit Run(SlowRunWatch& w) : watch_(w) {
            clockid_t clock;
            pthread_getcpuclockid(pthread_self(), &clock);
            watch_.clock_.store(clock);
            watch_.started_.store(usedMs(clock) + 1);
        }
        ~Run() { watch_.started_.store(0); }
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        SlowRunWatch& watch_;
    };

private:
    static std::int64_t usedMs(clockid_t clock) {
        timespec t{};
        clock_gettime(clock, &t);
        return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    }

    [[noreturn]] void watch() {
        while (true) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const std::int64_t started = started_.load();
            if (started != 0 && usedMs(clock_.load()) + 1 - started > limit_.count()) {
                std::fprintf(stderr, "a script run took over %lld ms and the engine's time-out did not stop it\n",
                             static_cast<long long>(limit_.count()));
                std::abort();
            }
        }
    }

    const std::chrono::milliseconds limit_;
    std::atomic<clockid_t> clock_{CLOCK_THREAD_CPUTIME_ID};  // the processor clock of the watched thread
    std::atomic<std::int64_t> started_{0};  // that clock when the run under way began, plus 1; 0 between runs
};
