#pragma once

#include <string>
#include <string_view>

namespace quorvel::battle {

// Numbers the game keeps as text (card cells, labels, modifier operands) are read as the data
// files and scripts expect: the leading number of the text, 0 when there is none.
double leadingNumber(std::string_view text);

// Whole numbers stored from mixed arithmetic go to the nearest integer, halves to even.
int roundHalfEven(double value);

// leadingNumber brought to a whole number, halves to even.
int textToInt(std::string_view text);

// Clamps to the 16-bit range of the game's integers, so an overflow saturates instead of wrapping
// into nonsense.
int clamp16(long long value);

}  // namespace quorvel::battle
