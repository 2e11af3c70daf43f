/*
 * Converts UTF-8 text to UTF-16 and parses it with the script's number reader.
 */
#include "vbscript/ScriptNumber.h"

#include "vbscript/Convert.h"

namespace quorvel::vbs {

std::optional<double> scriptNumber(std::string_view utf8) {
    double value = 0;
    if (!parseNumber(utf8ToUtf16(utf8), value)) return std::nullopt;
    return value;
}

}  // namespace quorvel::vbs
