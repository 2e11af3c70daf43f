#include "characters/LeadingNumber.h"

#include <cmath>
#include <optional>
#include <string>

#include "platform/DecimalText.h"

namespace quorvel {

namespace {

// A plain whole number, as most values are (every level of every file of a collection, each
// field of a script's command list), read at once: what the full reading makes of it, without
// building its text. Nothing for any other text.
std::optional<double> plainWholeNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t first = i;
    long long whole = 0;
    // Up to 15 digits: a double holds them exactly.
    while (i < text.size() && i - first < 15 && text[i] >= '0' && text[i] <= '9')
        whole = whole * 10 + (text[i++] - '0');
    const bool ends = i == text.size() || !((text[i] >= '0' && text[i] <= '9') || text[i] == '.' || text[i] == 'e' ||
                                             text[i] == 'E');
    if (i == first || !ends) return std::nullopt;
    const double value = static_cast<double>(whole);
    return negative ? -value : value;  // "-0" is -0, as the full reading gives
}

}  // namespace

double leadingNumber(std::string_view text) {
    if (const auto plain = plainWholeNumber(text)) return *plain;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    auto isDigit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    bool digits = false;
    while (isDigit(i)) { number += text[i++]; digits = true; }
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (isDigit(i)) { number += text[i++]; digits = true; }
    }
    if (!digits) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t k = i + 1;
        std::string exponent = "e";
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) exponent += text[k++];
        if (isDigit(k)) {
            while (isDigit(k)) exponent += text[k++];
            number += exponent;
        }
    }
    const double value = decimalValue(number);
    return std::isfinite(value) ? value : 0;
}

long long leadingWholeNumber(std::string_view text) {
    if (const auto plain = plainWholeNumber(text)) return static_cast<long long>(*plain);
    const double value = std::nearbyint(leadingNumber(text));
    // Far beyond any value the game keeps; clamped so the conversion stays defined.
    if (value > 9e15) return 9'000'000'000'000'000LL;
    if (value < -9e15) return -9'000'000'000'000'000LL;
    return static_cast<long long>(value);
}

}  // namespace quorvel
