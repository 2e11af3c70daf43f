#pragma once

#include <cstddef>

namespace quorvel::vbs {

// A Run that takes longer than this stops with an error (the host may change it per engine).
inline constexpr long kDefaultTimeoutMs = 10000;
// The clock is read once per this many loop iterations and calls, so the time-out costs
// next to nothing.
inline constexpr long kStepsPerClockCheck = 4096;
// Deeper script recursion ends in "Out of stack space" before the native stack runs out.
inline constexpr int kMaxCallDepth = 600;
// Deepest nesting of parentheses, operators and blocks the compiler accepts.
inline constexpr int kMaxNesting = 200;
// Longest string a script may build (UTF-16 units): "Out of string space" beyond it.
inline constexpr std::size_t kMaxStringLength = 32u * 1024 * 1024;
// Most elements one array (or dictionary) may hold.
inline constexpr std::size_t kMaxArrayElements = 4u * 1024 * 1024;

}  // namespace quorvel::vbs
