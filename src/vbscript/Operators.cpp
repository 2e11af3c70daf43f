/*
 * Implements VBScript's unary and binary operators on Variants. binaryOp is the entry point: it
 * replaces object operands by their default value and sends & to concat and the logical operators
 * to logical. It lets Null through, turns strings into Doubles through numericOperand, and then
 * dispatches to arith, the division cases or Pow. Numeric results take the higher rank of the two
 * operands from the Rank enum: whole results pass through wholeResultType, and floating results
 * are checked for infinity and NaN. compareValues gives the three-way order that compareOp builds
 * on, with 2 standing for Null, and text work is charged through chargeWork.
 */
#include "vbscript/Operators.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "vbscript/Convert.h"
#include "vbscript/Error.h"
#include "vbscript/Limits.h"
#include "vbscript/Object.h"
#include "vbscript/WholeArithmetic.h"
#include "vbscript/RunCharge.h"

namespace quorvel::vbs {
namespace {

// Rank of numeric subtypes for promotion.
enum Rank { RByte = 1, RInteger, RLong, RCurrency, RSingle, RDouble, RDate };

// Empty and Boolean rank with Integer, so Empty + Byte 5 works at Integer rank. Every type not
// listed falls to RDouble. Date ranks above Double, so Date + Double keeps the Date rank.
int rankOf(const Variant& v) {
    switch (v.type()) {
    case VarType::Byte: return RByte;
    case VarType::Empty:
    case VarType::Boolean:
    case VarType::Integer: return RInteger;
    case VarType::Long: return RLong;
    case VarType::Currency: return RCurrency;
    case VarType::Single: return RSingle;
    case VarType::Date: return RDate;
    default: return RDouble;
    }
}

// Maps the rank to the whole type of the operands and lets wholeResultType choose the type for r.
// WholeType::None means r fits none of them, and the value goes out as a Double.
Variant fromInt(long long r, int rank) {
    WholeType operands = rank <= RByte ? WholeType::Byte : rank == RInteger ? WholeType::Integer : WholeType::Long;
    switch (wholeResultType(operands, r)) {
    case WholeType::Byte: return Variant::byte(static_cast<std::uint8_t>(r));
    case WholeType::Integer: return Variant::integer(static_cast<std::int16_t>(r));
    case WholeType::Long: return Variant::longValue(static_cast<std::int32_t>(r));
    case WholeType::None: break;
    }
    return Variant::doubleValue(static_cast<double>(r));
}

// An infinite result is raised as Overflow and a NaN as Invalid procedure call, so neither ever
// reaches a script as a value.
Variant checkedDouble(double d) {
    if (std::isinf(d)) raise(err::Overflow);
    if (std::isnan(d)) raise(err::InvalidCall);
    return Variant::doubleValue(d);
}

Variant fromDouble(double d, int rank) {
    if (std::isinf(d)) raise(err::Overflow);
    if (std::isnan(d)) raise(err::InvalidCall);
    // A Single result beyond float's range comes back as a Double instead of overflowing: Single
    // 3E38 * 10 gives Double 3E39.
    if (rank == RSingle) {
        if (std::fabs(d) <= std::numeric_limits<float>::max()) return Variant::singleValue(static_cast<float>(d));
        return Variant::doubleValue(d);
    }
    if (rank == RDate) return Variant::date(d);
    return Variant::doubleValue(d);
}

// Byte, Integer and Long ranks; Empty and Boolean count here through rankOf.
bool isIntRank(int r) { return r <= RLong; }

Variant currencyResult(double d) {
    std::int64_t scaled = 0;
    // toCurrencyScaled returns false when d does not fit the Currency range, and that is raised as
    // Overflow.
    if (!toCurrencyScaled(d, scaled)) raise(err::Overflow);
    return Variant::currencyScaled(scaled);
}

Variant arith(BinOp op, const Variant& a, const Variant& b) {
    int ra = rankOf(a), rb = rankOf(b);
    int rank = ra > rb ? ra : rb;
    if (isIntRank(rank)) {
        long long x = a.rawInt(), y = b.rawInt();
        // rawInt is not relied on for Empty; its value is forced to 0.
        if (a.isEmpty()) x = 0;
        if (b.isEmpty()) y = 0;
        long long r = 0;
        wholeArithmetic(op, x, y, r);
        return fromInt(r, rank);
    }
    double x = toDouble(a), y = toDouble(b);
    // Only Add, Sub and Mul reach arith, so anything that is neither Add nor Sub multiplies.
    double r = op == BinOp::Add ? x + y : op == BinOp::Sub ? x - y : x * y;
    if (rank == RCurrency) return currencyResult(r);
    // Date - Date and any product with a Date give a plain Double, while Date + n or Date - n
    // stays a Date. Since RDate outranks RDouble, Date + Double 1.5 is a Date.
    if (rank == RDate) {
        if (op == BinOp::Sub && a.type() == VarType::Date && b.type() == VarType::Date) return checkedDouble(r);
        if (op == BinOp::Mul) return checkedDouble(r);
        return fromDouble(r, RDate);
    }
    return fromDouble(r, rank);
}

// An operand of \, Mod and the logical operators: rounded to a whole number (halves to even).
long long wholeOperand(const Variant& v, int& rank) {
    // rank only grows: it carries the widest operand type across both calls, starting from RByte
    // at the caller.
    int r = rankOf(v);
    if (v.type() == VarType::Byte || v.type() == VarType::Integer || v.type() == VarType::Long ||
        v.type() == VarType::Boolean || v.isEmpty()) {
        rank = std::max(rank, r == RByte ? RByte : r);
        return v.isEmpty() ? 0 : v.rawInt();
    }
    // Any other type (Double, Single, Currency, Date or a parsed string) lifts the result to Long
    // and is converted by toLong.
    rank = RLong;
    return toLong(v);
}

// "12" becomes Double 12, while "abc" is a Type mismatch. Objects are replaced by their default
// value and checked again, and arrays and Error values are refused. Null, Empty, Boolean and
// numbers come back as they are.
Variant numericOperand(const Variant& v) {
    const Variant& d = v.deref();
    if (d.isString()) {
        double x;
        if (!parseNumber(d.rawString(), x)) raise(err::TypeMismatch);
        return Variant::doubleValue(x);
    }
    if (d.isObject()) return numericOperand(defaultValue(d));
    if (d.isArray() || d.type() == VarType::Error) raise(err::TypeMismatch);
    return d;
}

Variant logical(BinOp op, const Variant& a, const Variant& b) {
    // Null is handled before any conversion, so a Null operand never reaches numericOperand.
    bool an = a.isNull(), bn = b.isNull();
    if (an || bn) {
        // Null's three-valued logic: Null And False is False, Null Or True is True.
        const Variant& other = an ? b : a;
        // Two Nulls give Null. Null And False gives False, and Null And a non-Boolean zero gives
        // Integer 0. Null Or True gives True, and Null Imp True and False Imp Null give True.
        // Every other case, Xor and Eqv included, gives Null.
        if (an && bn) return Variant::null();
        if (op == BinOp::And && !toBool(other) && other.type() == VarType::Boolean) return Variant::boolean(false);
        if (op == BinOp::And && other.type() != VarType::Boolean && toLong(other) == 0) return Variant::integer(0);
        if (op == BinOp::Or && other.type() == VarType::Boolean && toBool(other)) return Variant::boolean(true);
        if (op == BinOp::Imp && an && other.type() == VarType::Boolean && toBool(other)) return Variant::boolean(true);
        if (op == BinOp::Imp && bn && other.type() == VarType::Boolean && !toBool(other)) return Variant::boolean(true);
        return Variant::null();
    }
    // Two Booleans give a Boolean; any mix with another type takes the bitwise path below.
    if (a.type() == VarType::Boolean && b.type() == VarType::Boolean) {
        bool x = a.rawInt() != 0, y = b.rawInt() != 0;
        bool r = false;
        switch (op) {
        case BinOp::And: r = x && y; break;
        case BinOp::Or: r = x || y; break;
        case BinOp::Xor: r = x != y; break;
        case BinOp::Eqv: r = x == y; break;
        case BinOp::Imp: r = !x || y; break;
        default: break;
        }
        return Variant::boolean(r);
    }
    // rank starts at Byte so that two Bytes give a Byte; each operand can only raise it.
    int rank = RByte;
    Variant na = numericOperand(a), nb = numericOperand(b);
    long long x = wholeOperand(na, rank), y = wholeOperand(nb, rank);
    if (na.type() == VarType::Boolean && rank == RByte) rank = RInteger;
    if (nb.type() == VarType::Boolean && rank == RByte) rank = RInteger;
    long long r = 0;
    switch (op) {
    case BinOp::And: r = x & y; break;
    case BinOp::Or: r = x | y; break;
    case BinOp::Xor: r = x ^ y; break;
    case BinOp::Eqv: r = ~(x ^ y); break;
    case BinOp::Imp: r = ~x | y; break;
    default: break;
    }
    // For Byte 5 Eqv Byte 3, x ^ y is 6, and its complement ...11111001 is masked to Byte 249.
    // Integer and Long results are cut to 16 and 32 bits by the casts.
    if (rank == RByte) return Variant::byte(static_cast<std::uint8_t>(r & 0xFF));
    if (rank == RInteger) return Variant::integer(static_cast<std::int16_t>(r));
    return Variant::longValue(static_cast<std::int32_t>(r));
}

}  // namespace

Variant concat(const Variant& a0, const Variant& b0) {
    const Variant& a = a0.deref();
    const Variant& b = b0.deref();
    // Only two Nulls give Null. A single Null side counts as empty text, so Null & "a" is "a".
    if (a.isNull() && b.isNull()) return Variant::null();
    std::u16string s = a.isNull() ? std::u16string() : toText(a);
    // The work charge counts the left text and, only when the right side is already a string, its
    // length.
    chargeWork(s.size() + (b.isString() ? b.rawString().size() : 0));
    if (b.isString()) {
        // A result longer than kMaxStringLength raises Out of string space before anything is
        // appended.
        if (s.size() + b.rawString().size() > kMaxStringLength) raise(err::OutOfStringSpace);
        s += b.rawString();
    } else if (!b.isNull()) {
        std::u16string t = toText(b);
        if (s.size() + t.size() > kMaxStringLength) raise(err::OutOfStringSpace);
        s += t;
    }
    return Variant::string(std::move(s));
}

Variant binaryOp(BinOp op, const Variant& a0, const Variant& b0) {
    // Objects are reduced to their default value once here, so every later step sees plain values.
    Variant a = a0.deref().isObject() ? defaultValue(a0) : a0.deref();
    Variant b = b0.deref().isObject() ? defaultValue(b0) : b0.deref();
    // & and the logical operators leave before the Null check below, since they apply Null rules
    // of their own.
    switch (op) {
    case BinOp::Concat: return concat(a, b);
    case BinOp::And:
    case BinOp::Or:
    case BinOp::Xor:
    case BinOp::Eqv:
    case BinOp::Imp: return logical(op, a, b);
    default: break;
    }
    // Arithmetic with Null gives Null, but an array beside a Null is still a Type mismatch.
    if (a.isNull() || b.isNull()) {
        if (a.isArray() || b.isArray()) raise(err::TypeMismatch);
        return Variant::null();
    }
    // + joins text only when both sides are strings, or one is a string and the other Empty. "1" +
    // 2 goes on as numbers and gives Double 3.
    if (op == BinOp::Add && a.isString() && b.isString()) return concat(a, b);
    if (op == BinOp::Add && ((a.isString() && b.isEmpty()) || (a.isEmpty() && b.isString()))) return concat(a, b);
    Variant x = numericOperand(a);
    Variant y = numericOperand(b);
    switch (op) {
    case BinOp::Add:
    case BinOp::Sub:
    case BinOp::Mul: return arith(op, x, y);
    case BinOp::Div: {
        double d = toDouble(y);
        double n = toDouble(x);
        // 0 / 0 raises Overflow, and any other n / 0 raises Division by zero.
        if (d == 0) raise(n == 0 ? err::Overflow : err::DivisionByZero);
        int rank = std::max(rankOf(x), rankOf(y));
        if (rank == RCurrency) return currencyResult(n / d);
        if (rank == RSingle && x.type() != VarType::Double && y.type() != VarType::Double) return fromDouble(n / d, RSingle);
        // Whole operands divide to a Double, so 7 / 2 gives 3.5; a Date operand also yields a
        // Double here.
        return checkedDouble(n / d);
    }
    case BinOp::IntDiv:
    case BinOp::Mod: {
        int rank = RByte;
        long long n = wholeOperand(x, rank);
        long long d = wholeOperand(y, rank);
        if (x.type() == VarType::Boolean || x.isEmpty()) rank = std::max(rank, static_cast<int>(RInteger));
        if (y.type() == VarType::Boolean || y.isEmpty()) rank = std::max(rank, static_cast<int>(RInteger));
        long long r;
        // A false from wholeArithmetic is reported as Division by zero.
        if (!wholeArithmetic(op, n, d, r)) raise(err::DivisionByZero);
        return fromInt(r, rank);
    }
    case BinOp::Pow: {
        // Pow always gives a Double. A NaN, as from (-8) ^ 0.5, is Invalid procedure call. An
        // infinite result is Division by zero when the base is 0 (0 ^ -1) and Overflow otherwise
        // (10 ^ 400).
        double r = std::pow(toDouble(x), toDouble(y));
        if (std::isnan(r)) raise(err::InvalidCall);
        if (std::isinf(r)) raise(toDouble(x) == 0 ? err::DivisionByZero : err::Overflow);
        return Variant::doubleValue(r);
    }
    // Any other BinOp, the comparisons included, is refused here.
    default: raise(err::TypeMismatch);
    }
}

Variant negate(const Variant& a0) {
    Variant a = numericOperand(a0);
    // Strings have already become Doubles. Byte, Boolean and Integer are negated at Integer rank,
    // so -(Byte 5) is not a Byte, and Long keeps Long rank, with fromInt choosing the type that
    // holds the result. Empty gives Integer 0, and Single, Currency and Date keep their type.
    switch (a.type()) {
    case VarType::Null: return a;
    case VarType::Empty: return Variant::integer(0);
    case VarType::Boolean:
    case VarType::Integer: return fromInt(-static_cast<long long>(a.rawInt()), RInteger);
    case VarType::Byte: return fromInt(-static_cast<long long>(a.rawInt()), RInteger);
    case VarType::Long: return fromInt(-static_cast<long long>(a.rawInt()), RLong);
    case VarType::Single: return Variant::singleValue(static_cast<float>(-a.rawDouble()));
    case VarType::Currency: return Variant::currencyScaled(-a.rawCurrency());
    case VarType::Date: return Variant::date(-a.rawDouble());
    default: return Variant::doubleValue(-a.rawDouble());
    }
}

Variant logicalNot(const Variant& a0) {
    Variant a = numericOperand(a0);
    // Empty acts as 0, so Not Empty is Integer -1, and Not Byte 0 is Byte 255. Floating and
    // Currency values go through toLong and give a Long: Not 3.0 is Long -4.
    switch (a.type()) {
    case VarType::Null: return a;
    case VarType::Boolean: return Variant::boolean(a.rawInt() == 0);
    case VarType::Empty: return Variant::integer(-1);
    case VarType::Byte: return Variant::byte(static_cast<std::uint8_t>(~a.rawInt() & 0xFF));
    case VarType::Integer: return Variant::integer(static_cast<std::int16_t>(~a.rawInt()));
    case VarType::Long: return Variant::longValue(~a.rawInt());
    default: return Variant::longValue(~toLong(a));
    }
}

int compareValues(const Variant& a0, const Variant& b0, bool aLit, bool bLit, bool textMode) {
    Variant a = a0.deref().isObject() ? defaultValue(a0) : a0.deref();
    Variant b = b0.deref().isObject() ? defaultValue(b0) : b0.deref();
    // Null on either side gives 2, which compareOp turns into a Null result.
    if (a.isNull() || b.isNull()) return 2;
    if (a.isArray() || b.isArray() || a.type() == VarType::Error || b.type() == VarType::Error) raise(err::TypeMismatch);
    // textMode folds both sides with lower before comparing. compareOp never sets it, so its
    // comparisons are binary.
    auto textCompare = [textMode](const std::u16string& x, const std::u16string& y) {
        chargeWork(std::min(x.size(), y.size()));
        int r = textMode ? lower(x).compare(lower(y)) : x.compare(y);
        return r < 0 ? -1 : r > 0 ? 1 : 0;
    };
    auto numCompare = [](double x, double y) { return x < y ? -1 : x > y ? 1 : 0; };
    if (a.isString() && b.isString()) return textCompare(a.rawString(), b.rawString());
    // Empty equals Empty and compares with a string as the empty string, so Empty = "" gives 0.
    if (a.isEmpty() && b.isEmpty()) return 0;
    if (a.isString() && b.isEmpty()) return textCompare(a.rawString(), u"");
    if (a.isEmpty() && b.isString()) return textCompare(u"", b.rawString());
    // With one string and one non-string, a literal on either side lets a numeric string compare
    // as a number. For a variable 5 against the literal "10", parseNumber gives 10, numCompare(5,
    // 10) is -1, and 5 < "10" is True.
    if (a.isString() || b.isString()) {
        const Variant& s = a.isString() ? a : b;
        const Variant& n = a.isString() ? b : a;
        bool sLit = a.isString() ? aLit : bLit;
        bool nLit = a.isString() ? bLit : aLit;
        double d;
        if ((sLit || nLit) && parseNumber(s.rawString(), d)) {
            int r = numCompare(toDouble(n), d);
            // numCompare put the number first, so the sign is flipped when the string was the left
            // operand.
            return a.isString() ? -r : r;
        }
        // A literal number against a non-numeric string compares as text: the literal 5 against
        // "abc" compares "5" with "abc".
        if (nLit) {
            int r = textCompare(toText(n), s.rawString());
            return a.isString() ? -r : r;
        }
        // A non-numeric literal string against a non-literal number is a Type mismatch. With no
        // literal on either side, the number is the smaller.
        if (sLit) raise(err::TypeMismatch);
        // A number is less than a string.
        return a.isString() ? 1 : -1;
    }
    // Two Currency values compare by their scaled integers, with no trip through double.
    if (a.type() == VarType::Currency && b.type() == VarType::Currency) {
        return a.rawCurrency() < b.rawCurrency() ? -1 : a.rawCurrency() > b.rawCurrency() ? 1 : 0;
    }
    return numCompare(toDouble(a), toDouble(b));
}

Variant compareOp(BinOp op, const Variant& a, const Variant& b, bool aLit, bool bLit) {
    int c = compareValues(a, b, aLit, bLit);
    if (c == 2) return Variant::null();
    bool r = false;
    switch (op) {
    case BinOp::Eq: r = c == 0; break;
    case BinOp::Ne: r = c != 0; break;
    case BinOp::Lt: r = c < 0; break;
    case BinOp::Gt: r = c > 0; break;
    case BinOp::Le: r = c <= 0; break;
    case BinOp::Ge: r = c >= 0; break;
    default: break;
    }
    return Variant::boolean(r);
}

}  // namespace quorvel::vbs
