#pragma once

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

// For a test program that works through its inputs one at a time (the fuzz targets' plain driver,
// the script cases' runner): at the test's time limit (QUORVEL_TEST_TIME_LIMIT, seconds, which
// the build hands every test) it ends, naming the input it was at, instead of waiting for CTest to
// stop it without a word. Without the setting (run by hand) it has no limit.
namespace quorvel::test::inputTimeLimit {

// Filled before the alarm can come, read by its handler alone.
inline char message[512];
inline std::size_t prefix = 0;
inline std::size_t length = 0;

inline void append(std::size_t& at, const std::string& text) {
    const std::size_t n = std::min(text.size(), sizeof message - 1 - at);
    std::memcpy(message + at, text.data(), n);
    at += n;
}

inline void pastItsLimit(int) {
    ssize_t written = ::write(STDERR_FILENO, message, length);
    (void)written;
    ::_exit(124);
}

// Arms the limit for the whole run of `program`.
inline void arm(const std::string& program) {
    const char* given = std::getenv("QUORVEL_TEST_TIME_LIMIT");
    const int seconds = given ? std::atoi(given) : 0;
    if (seconds <= 0) return;
    prefix = 0;
    append(prefix, "\n" + program + ": past its time limit of " + std::to_string(seconds) + " s, at the input ");
    length = prefix;
    append(length, "(none yet)\n");
    ::signal(SIGALRM, pastItsLimit);
    ::alarm(static_cast<unsigned>(seconds));
}

// The input worked on from now.
inline void at(const std::string& input) {
    sigset_t alarm, old;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    ::sigprocmask(SIG_BLOCK, &alarm, &old);
    length = prefix;
    append(length, input);
    append(length, "\n");
    ::sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace quorvel::test::inputTimeLimit
