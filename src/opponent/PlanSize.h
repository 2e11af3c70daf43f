#pragma once

#include <string_view>

namespace quorvel::opponent {

inline constexpr int kDefaultPlanSize = 7;
// 2^14 patterns is the most one plan holds.
inline constexpr int kMaxPlanSize = 14;

// The plan size from the settings: 7 unless the custom box is ticked, else the number its text
// begins with, rounded half to even. A text that is no number gives the default; anything below 1
// or above what a plan holds is brought into range, so windows never divide by zero or overflow.
int planSizeFromSettings(bool custom, std::string_view text);

int normalisePlanSize(int size);

// Card values and ATK as the battle keeps them, in 16 bits: sums of a plan's 14 cards cannot
// overflow, whatever a data file or a script put in the table.
int clampCardValue(int value);

}  // namespace quorvel::opponent
