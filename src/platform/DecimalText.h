#pragma once

#include <string>

namespace quorvel {

// A plain decimal text ("-12.5", "3e4") read as the C library reads it in the "C" locale: "."
// before the decimals whatever locale the process runs under (a Qt program takes the player's),
// the nearest double, and out of range ±inf or ±0.
double decimalValue(const std::string& text);

}  // namespace quorvel
