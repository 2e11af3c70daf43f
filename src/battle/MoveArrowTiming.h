#pragma once

#include <algorithm>

namespace quorvel::battle {

// How long the strip's move arrows take after the move step, shared by the window's strip and the
// headless screen so that a battle in virtual time lasts as long as on screen. One arrow a side
// appears every 130 ms until the longer row is complete (plus the tick that notices it); then,
// every 120 ms, opposite arrows cancel in pairs and the rest vanish ten ticks later.
namespace arrows {

inline constexpr int kShowMs = 130;
inline constexpr int kHideMs = 120;
inline constexpr int kInwards = 1;
inline constexpr int kOutwards = 2;

// The pairs of arrows that cancel: both sides move, one in and one out.
inline int cancelledPairs(int usDirection, int usValue, int comDirection, int comValue) {
    const bool opposite = (usDirection == kInwards && comDirection == kOutwards) ||
                          (usDirection == kOutwards && comDirection == kInwards);
    return opposite ? std::max(0, std::min(usValue, comValue)) : 0;
}

inline int durationMs(int usDirection, int usValue, int comDirection, int comValue) {
    const int longest = std::max({0, usValue, comValue});
    return (longest + 1) * kShowMs + (cancelledPairs(usDirection, usValue, comDirection, comValue) + 10) * kHideMs;
}

}  // namespace arrows
}  // namespace quorvel::battle
