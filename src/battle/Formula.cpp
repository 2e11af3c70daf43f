#include "battle/Formula.h"

#include <cmath>

#include "battle/NumberText.h"

namespace quorvel::battle {

void formulaApply(std::string_view list, int& total, int& lock) {
    if (lock != 0) return;
    const std::size_t end = list.rfind('=');
    if (end == std::string_view::npos) return;
    std::size_t start = 0;
    while (start <= end) {
        const std::size_t stop = list.find('=', start);
        const std::string_view item = list.substr(start, stop - start);
        start = stop + 1;
        if (item.empty()) continue;
        const double operand = leadingNumber(item.substr(1));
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
                result = std::floor(t / operand + 0.9);
                break;
            case '\\': {
                const int divisor = roundHalfEven(operand);
                if (divisor == 0) continue;
                result = total / divisor;
                break;
            }
            case '@':
                total = clamp16(roundHalfEven(operand));
                lock = -1;
                return;
            default:
                continue;
        }
        total = clamp16(roundHalfEven(result));
    }
}

}  // namespace quorvel::battle
