#pragma once

#include <string>

namespace quorvel::vbs {

// Numbers as scripts write them, with "." before the decimals, whatever locale the process runs
// under: a Qt program takes the player's locale, and a script must compute the same everywhere.

// A plain decimal text ("-12.5", "3e4") read as the C library reads it in the "C" locale: the
// nearest double, and out of range ±inf or ±0.
double readDecimal(const std::string& text);
// printf's "%.*G" and "%.*f" in the "C" locale.
std::string significantText(double d, int digits);
std::string fixedText(double d, int decimals);

}  // namespace quorvel::vbs
