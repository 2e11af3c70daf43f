#pragma once

#include <string_view>

namespace quorvel {

// A number held as text, read the game's way: leading blanks are passed over, then an optional
// sign, digits, a decimal point with digits and an exponent are taken as far as they go; the rest
// of the text is ignored. 0 when the text does not begin with a number.
double leadingNumber(std::string_view text);

// The leading number taken to a whole number, halves to even, as the game stores it.
long long leadingWholeNumber(std::string_view text);

}  // namespace quorvel
