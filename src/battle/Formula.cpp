/*
 * Reads '='-closed modifier items and applies them one by one to an integer total. An item's value
 * counts only when its whole text is one decimal number, and leadingNumber then supplies that
 * value.
 */
#include "battle/Formula.h"

#include <cctype>
#include <cmath>
#include <optional>

#include "battle/NumberText.h"

namespace quorvel::battle {

// A value that is not a number has no defined outcome, so its item is passed over and the rest of
// the list applies.
std::optional<double> formulaItemValue(std::string_view text) {
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        return i - from;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    // There must be at least one digit before or after the point: "5." and ".5" pass, but "." or
    // "+" alone do not.
    if (mantissa == 0) return std::nullopt;
    skipBlanks();
    // Any leftover text, such as "3x" or an exponent like "1e2", rejects the whole value.
    if (i != text.size()) return std::nullopt;
    const double value = leadingNumber(text);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

void formulaApply(std::string_view list, int& total, int& lock) {
    if (lock != 0) return;
    // Only text up to the last '=' is read, so "+2=*3" applies +2 alone.
    const std::size_t end = list.rfind('=');
    if (end == std::string_view::npos) return;
    std::size_t start = 0;
    while (start <= end) {
        const std::size_t stop = list.find('=', start);
        const std::string_view item = list.substr(start, stop - start);
        start = stop + 1;
        if (item.empty()) continue;
        // The first character is the operator and the rest is the value: "*3" gives '*' and 3.
        const std::optional<double> value = formulaItemValue(item.substr(1));
        if (!value) continue;
        const double operand = *value;
        const double t = total;
        double result;
        switch (item[0]) {
            case '+':
                result = t + operand;
                break;
            case '-':
                result = t - operand;
                break;
            case '*':
                result = t * operand;
                break;
            case '/':
                if (operand == 0) continue;  // no defined outcome: leave the total
                // For example, 7 "/2" gives 3.5+0.9=4.4, which floors to 4, and 6 "/4" gives 2.4,
                // which floors to 2.
                result = std::floor(t / operand + 0.9);
                break;
            case '\\': {
                const int divisor = roundHalfEven(operand);
                if (divisor == 0) continue;
                // Integer division truncates toward zero: 7 "\2" gives 3, -7 gives -3, and a
                // divisor of 2.5 rounds to 2.
                result = total / divisor;
                break;
            }
            case '@':
                // The list stops here, and lock -1 makes later calls return at once.
                total = clamp16(roundHalfEven(operand));
                lock = -1;
                return;
            default:
                continue;
        }
        // Each result is rounded half to even and clamped before the next item reads the total.
        total = clamp16(roundHalfEven(result));
    }
}

}  // namespace quorvel::battle
