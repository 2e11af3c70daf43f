#pragma once

#include <optional>
#include <string_view>

namespace quorvel::vbs {

// A text read as a number the way a script's CDbl reads it: blanks around it, a sign, decimals
// after ".", an exponent, &H and &O, whatever locale the process runs under. Nothing when the
// text is no number to a script ("0x1", "inf" and "nan" are none).
std::optional<double> scriptNumber(std::string_view utf8);

}  // namespace quorvel::vbs
