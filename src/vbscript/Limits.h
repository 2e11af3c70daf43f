#pragma once

#include <cstddef>

namespace quorvel::vbs {

// A Run that takes longer than this stops with an error (the host may change it per engine).
inline constexpr long kDefaultTimeoutMs = 10000;
// The clock is read once per this many loop iterations and calls, so the time-out costs
// next to nothing.
inline constexpr long kStepsPerClockCheck = 4096;
// Work that grows with its operands counts as one step per this many units (elements copied,
// text units compared or built) towards the time-out.
inline constexpr std::size_t kWorkUnitsPerStep = 4096;
// Deeper script recursion ends in "Out of stack space" before the native stack runs out.
inline constexpr int kMaxCallDepth = 600;
// Deepest nesting of parentheses, operators and blocks the compiler accepts.
inline constexpr int kMaxNesting = 200;
// Most binary operators one expression may hold.
inline constexpr int kMaxOperators = 10000;
// Native stack a run may take before a script call ends in "Out of stack space": deep recursion
// through deeply nested expressions would otherwise overflow the thread's stack (8 MB here).
inline constexpr std::size_t kMaxNativeStackBytes = 4u * 1024 * 1024;
// Longest string a script may build (UTF-16 units): "Out of string space" beyond it.
inline constexpr std::size_t kMaxStringLength = 32u * 1024 * 1024;
// Most elements one array (or dictionary) may hold.
inline constexpr std::size_t kMaxArrayElements = 4u * 1024 * 1024;

}  // namespace quorvel::vbs
