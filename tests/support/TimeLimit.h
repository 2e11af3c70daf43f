#pragma once

#include <functional>
#include <string>

namespace quorvel::test {

// Every test runs within a time limit (QUORVEL_TEST_TIME_LIMIT, in seconds, which the build sets
// for each test beside CTest's own TIMEOUT, a little later). A test still running at its limit is
// ended there, with its name, the limit and what it waits for now: a hung test fails CI with what
// it hung on instead of holding it until CI's own limit.
//
// What the test waits for now, told if it runs past its limit: a wait names itself for its life.
// Waits nest (a window waited for inside another's wait); any thread.
class WaitingFor {
public:
    explicit WaitingFor(std::string what);
    ~WaitingFor();
    WaitingFor(const WaitingFor&) = delete;
    WaitingFor& operator=(const WaitingFor&) = delete;

private:
    int id_;
};

// A process group the test started (a program it runs), stopped with the test if the test is
// ended at its limit, lest it run on without it.
class ChildGroup {
public:
    explicit ChildGroup(int group);
    ~ChildGroup();
    ChildGroup(const ChildGroup&) = delete;
    ChildGroup& operator=(const ChildGroup&) = delete;

private:
    int group_;
};

// What a test binary can tell of where a test stands when it is ended at its limit (the Qt tests:
// the windows shown and the one answered). Asked on the watch's thread: it must not wait long.
void tellWhereItStands(std::function<std::string()> tell);

// The limit of the running test in seconds (0: none given, as when a test binary runs by hand).
int testTimeLimitSeconds();

}  // namespace quorvel::test
