#pragma once

#include <cstdint>

#include "vbscript/Ast.h"

namespace quorvel::vbs {

// The subtypes a whole-number result may take, narrowest first.
enum class WholeType : unsigned char { Byte, Integer, Long, None };

// The values each whole-number subtype holds.
struct WholeRange {
    long long lowest;
    long long highest;
    constexpr bool holds(long long v) const { return v >= lowest && v <= highest; }
};
constexpr WholeRange wholeRange(WholeType t) {
    switch (t) {
    case WholeType::Byte: return {0, 255};
    case WholeType::Integer: return {-32768, 32767};
    default: return {INT32_MIN, INT32_MAX};
    }
}

// The one rule for the subtype of a whole-number result: the wider of its operands' types
// (Byte only when both were Bytes), widened until the value fits; None past the Long range,
// where the caller makes a Double or reports an overflow.
constexpr WholeType wholeResultType(WholeType operands, long long r) {
    if (operands == WholeType::Byte && wholeRange(WholeType::Byte).holds(r)) return WholeType::Byte;
    if (operands <= WholeType::Integer && wholeRange(WholeType::Integer).holds(r)) return WholeType::Integer;
    if (wholeRange(WholeType::Long).holds(r)) return WholeType::Long;
    return WholeType::None;
}

// +, -, *, \ and Mod on whole operands in the Long range: the one definition that the general
// operators, the evaluator's fast path and its whole-number evaluation share. False only for a
// division by zero, which each caller reports its own way; the result may leave the Long range,
// and the caller decides the type it takes.
inline bool wholeArithmetic(BinOp op, long long x, long long y, long long& r) {
    switch (op) {
    case BinOp::Add: r = x + y; return true;
    case BinOp::Sub: r = x - y; return true;
    case BinOp::Mul: r = x * y; return true;
    // 32-bit division is several times cheaper than 64-bit; only MIN / -1 needs the wide one.
    case BinOp::IntDiv:
        if (y == 0) return false;
        r = y == -1 ? -x : static_cast<std::int32_t>(x) / static_cast<std::int32_t>(y);
        return true;
    case BinOp::Mod:
        if (y == 0) return false;
        r = y == -1 ? 0 : static_cast<std::int32_t>(x) % static_cast<std::int32_t>(y);
        return true;
    default: return false;
    }
}

}  // namespace quorvel::vbs
