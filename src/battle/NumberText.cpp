/*
 * Reads numbers from text and brings them into the game's integer ranges. Short plain integers
 * take a fast path, and anything else is parsed by leadingNumber and rounded.
 */
#include "battle/NumberText.h"

#include <cmath>
#include <string>

#include "platform/DecimalText.h"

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
    return decimalValue(std::string(text.substr(start, i - start)));
}

int textToInt(std::string_view text) {
    // Most cells hold a plain whole number: read it without going through floating point.
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative || (!text.empty() && text[0] == '+')) i = 1;
    long long value = 0;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 9) {
        value = value * 10 + (text[i] - '0');
        ++i;
        ++digits;
    }
    // The loop stops after nine digits, so value fits an int. Text fully read ("" and "-" give 0)
    // or one to eight digits ending at a non-digit other than a point ("12px" gives 12) is taken
    // as is. Anything else, such as " 7" or "2.5", is rounded ("2.5" gives 2).
    if (i == text.size() || (digits > 0 && digits < 9 && text[i] != '.' && (text[i] < '0' || text[i] > '9')))
        return static_cast<int>(negative ? -value : value);
    return roundHalfEven(leadingNumber(text));
}

int roundHalfEven(double value) {
    if (!std::isfinite(value)) return 0;
    // Clamped to plus or minus 2e9 so the cast to int cannot overflow.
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
