#include "opponent/PlanSize.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace quorvel::opponent {

double leadingNumber(std::string_view text, bool* ok) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    double sign = 1.0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') sign = -1.0;
        ++i;
    }
    double value = 0.0;
    bool digits = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        value = value * 10.0 + (text[i] - '0');
        digits = true;
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        double scale = 0.1;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            value += (text[i] - '0') * scale;
            scale /= 10.0;
            digits = true;
            ++i;
        }
    }
    if (ok) *ok = digits;
    return digits ? sign * value : 0.0;
}

int roundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    const double r = std::nearbyint(value);  // default rounding mode: to nearest, ties to even
    if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

int clampCardValue(int value) { return std::clamp(value, -32768, 32767); }

int normalisePlanSize(int size) { return std::clamp(size, 1, kMaxPlanSize); }

int planSizeFromSettings(bool custom, std::string_view text) {
    if (!custom) return kDefaultPlanSize;
    bool ok = false;
    const double number = leadingNumber(text, &ok);
    if (!ok) return kDefaultPlanSize;
    return normalisePlanSize(roundHalfEven(number));
}

}  // namespace quorvel::opponent
