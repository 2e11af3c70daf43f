#include "battle/NumberText.h"

#include <cmath>
#include <cstdlib>

namespace quorvel::battle {

double leadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
    }
    if (!digits) return 0;
    return std::strtod(std::string(text.substr(start, i - start)).c_str(), nullptr);
}

int roundHalfEven(double value) {
    if (!std::isfinite(value)) return 0;
    if (value > 2e9) value = 2e9;
    if (value < -2e9) value = -2e9;
    return static_cast<int>(std::nearbyint(value));  // default rounding mode: halves to even
}

int clamp16(long long value) {
    if (value > 32767) return 32767;
    if (value < -32768) return -32768;
    return static_cast<int>(value);
}

}  // namespace quorvel::battle
