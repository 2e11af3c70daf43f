#pragma once

#include <cstddef>

namespace quorvel::vbs {

// A Run that takes longer than this stops with an error (the host may change it per engine).
inline constexpr long kDefaultTimeoutMs = 10000;
// The clock is read once per this many loop iterations and calls, so the time-out costs
// next to nothing.
inline constexpr long kStepsPerClockCheck = 4096;
// Deeper script recursion (calls, Eval and Execute) ends in "Out of stack space".
inline constexpr int kMaxCallDepth = 10000;
// Work that grows with its operands counts in units towards the time-out (a text unit copied,
// compared or searched; heavier work counts more of them, see RunCharge.h) and a step as this
// many, so that the clock is read as often whatever a script spends its time on.
inline constexpr std::size_t kWorkUnitsPerStep = 4096;
inline constexpr long kClockCheckBudget = kStepsPerClockCheck * static_cast<long>(kWorkUnitsPerStep);
// Deepest nesting of parentheses, operators and blocks the compiler accepts.
inline constexpr int kMaxNesting = 200;
// Most binary operators one expression may hold.
inline constexpr int kMaxOperators = 10000;
// Native stack a run takes on the host's thread before its calls go on on stack segments that
// the engine owns, so that deep recursion never overflows the thread's stack.
inline constexpr std::size_t kHostStackBudget = 1u * 1024 * 1024;
// One engine-owned stack segment, and the reserve kept below the point where calls move on to
// the next one: room for what runs between two calls, such as an expression nested as deeply as
// the compiler allows or a long run of operators.
inline constexpr std::size_t kStackSegmentBytes = 16u * 1024 * 1024;
inline constexpr std::size_t kStackSegmentReserve = 8u * 1024 * 1024;
// Segments one thread may use at once (address space only: pages are taken as they are used).
inline constexpr int kMaxStackSegments = 32;
// Longest string a script may build (UTF-16 units): "Out of string space" beyond it.
inline constexpr std::size_t kMaxStringLength = 32u * 1024 * 1024;
// Most elements one array (or dictionary) may hold.
inline constexpr std::size_t kMaxArrayElements = 4u * 1024 * 1024;
// Most memory one engine's scripts may hold at once in texts, arrays, class instances,
// dictionaries, compiled code and call frames (the host may lower it per engine, and several
// engines may share a budget besides): "Out of memory" beyond it. The game's scripts
// need kilobytes; this stops a hostile one long before it troubles the machine.
inline constexpr std::size_t kMaxScriptMemoryBytes = 256u * 1024 * 1024;

}  // namespace quorvel::vbs
