#pragma once

#include <algorithm>

namespace quorvel::battle {

// Which way a side moves after the move step; its arrows on the strip point that way.
enum class MoveDirection : int { None = 0, In = 1, Out = 2 };

// How long the strip's move arrows take after the move step, shared by the window's strip and the
// headless screen so that a battle in virtual time lasts as long as on screen. One arrow a side
// appears every 130 ms until the longer row is complete (plus the tick that notices it); then,
// every 120 ms, opposite arrows cancel in pairs and the rest vanish ten ticks later.
namespace arrows {

inline constexpr int kShowMs = 130;
inline constexpr int kHideMs = 120;

// Whether the sides' arrows point opposite ways, one in and one out.
inline bool opposite(MoveDirection us, MoveDirection com) {
    return (us == MoveDirection::In && com == MoveDirection::Out) ||
           (us == MoveDirection::Out && com == MoveDirection::In);
}

// The pairs of arrows that cancel: both sides move, one in and one out.
inline int cancelledPairs(MoveDirection usDirection, int usValue, MoveDirection comDirection, int comValue) {
    return opposite(usDirection, comDirection) ? std::max(0, std::min(usValue, comValue)) : 0;
}

inline int durationMs(MoveDirection usDirection, int usValue, MoveDirection comDirection, int comValue) {
    const int longest = std::max({0, usValue, comValue});
    return (longest + 1) * kShowMs + (cancelledPairs(usDirection, usValue, comDirection, comValue) + 10) * kHideMs;
}

}  // namespace arrows
}  // namespace quorvel::battle
