#include <cmath>
#include <limits>

#include "vbscript/BuiltinArgs.h"
#include "vbscript/Builtins.h"
#include "vbscript/DecimalText.h"
#include "vbscript/Interp.h"

namespace quorvel::vbs {
namespace {

// Turns a library result that is not a finite number into a script error: infinity raises Overflow
// and NaN raises InvalidCall. Any finite value comes back as a Double.
Variant checked(double d) {
    if (std::isinf(d)) raise(err::Overflow);
    if (std::isnan(d)) raise(err::InvalidCall);
    return Variant::doubleValue(d);
}

// Keeps the subtype of the numeric argument where the result still fits, and passes Null through
// unchanged.
Variant fAbs(Interp&, Variant* a, int) {
    Variant v = toNumeric(a[0]);
    switch (v.type()) {
    case VarType::Null: return v;
    case VarType::Boolean:
    case VarType::Integer: {
        // The absolute value is taken as int, so Integer -32768 gives 32768 without wrapping; that
        // value does not fit an Integer and is returned as a Long instead.
        int x = std::abs(v.rawInt());
        if (x > 32767) return Variant::longValue(x);
        return Variant::integer(static_cast<std::int16_t>(x));
    }
    case VarType::Byte: return v;
    case VarType::Long:
        // The smallest Long has no positive Long, so Abs of -2147483648 becomes the Double
        // 2147483648.
        if (v.rawInt() == std::numeric_limits<std::int32_t>::min()) return Variant::doubleValue(2147483648.0);
        return Variant::longValue(std::abs(v.rawInt()));
    case VarType::Single: return Variant::singleValue(static_cast<float>(std::fabs(v.rawDouble())));
    // Currency is a scaled 64-bit integer, so its sign is flipped directly and the scale stays as
    // it is.
    case VarType::Currency: return Variant::currencyScaled(v.rawCurrency() < 0 ? -v.rawCurrency() : v.rawCurrency());
    case VarType::Date: return Variant::date(std::fabs(v.rawDouble()));
    default: return Variant::doubleValue(std::fabs(v.rawDouble()));
    }
}

// Unlike Abs, Sgn raises on Null and always returns an Integer of -1, 0 or 1.
Variant fSgn(Interp&, Variant* a, int) {
    if (a[0].isNull()) raise(err::InvalidUseOfNull);
    double d = toDouble(a[0]);
    return Variant::integer(static_cast<std::int16_t>(d > 0 ? 1 : d < 0 ? -1 : 0));
}

Variant fSqr(Interp&, Variant* a, int) {
    double d = toDouble(a[0]);
    // Negative input raises InvalidCall before sqrt can produce NaN.
    if (d < 0) raise(err::InvalidCall);
    return Variant::doubleValue(std::sqrt(d));
}
Variant fExp(Interp&, Variant* a, int) { return checked(std::exp(toDouble(a[0]))); }
Variant fLog(Interp&, Variant* a, int) {
    double d = toDouble(a[0]);
    // Zero and negative input raise, because log would give -infinity or NaN.
    if (d <= 0) raise(err::InvalidCall);
    return Variant::doubleValue(std::log(d));
}
Variant fSin(Interp&, Variant* a, int) { return checked(std::sin(toDouble(a[0]))); }
Variant fCos(Interp&, Variant* a, int) { return checked(std::cos(toDouble(a[0]))); }
Variant fTan(Interp&, Variant* a, int) { return checked(std::tan(toDouble(a[0]))); }
Variant fAtn(Interp&, Variant* a, int) { return checked(std::atan(toDouble(a[0]))); }

Variant fRnd(Interp& in, Variant* a, int n) {
    // Without an argument Rnd behaves as if given 1; the interpreter's generator decides what the
    // value selects, and the result is narrowed to Single.
    double arg = isMissing(a, n, 0) ? 1.0 : toDouble(a[0]);
    return Variant::singleValue(static_cast<float>(in.nextRandom(arg)));
}

Variant fRandomize(Interp& in, Variant* a, int n) {
    // The flag tells the interpreter whether a seed was supplied; with no argument the seed value
    // 0 is passed but is flagged as absent.
    if (isMissing(a, n, 0)) in.randomize(0, false);
    else in.randomize(toDouble(a[0]), true);
    return Variant();
}

// Int and Fix keep the subtype of their argument.
Variant integral(const Variant& a0, bool floorIt) {
    Variant v = toNumeric(a0);
    switch (v.type()) {
    case VarType::Null:
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    // Whole-number subtypes are already integral and come back unchanged, except that Boolean is
    // rewrapped as an Integer holding the same raw value.
    case VarType::Long: return v.type() == VarType::Boolean ? Variant::integer(static_cast<std::int16_t>(v.rawInt())) : v;
    case VarType::Single: return Variant::singleValue(static_cast<float>(floorIt ? std::floor(v.rawDouble()) : std::trunc(v.rawDouble())));
    case VarType::Currency: {
        std::int64_t c = v.rawCurrency();
        std::int64_t w = c / 10000;
        // Integer division truncates towards zero, so Int must step down one unit for negative
        // values with a fraction. Currency -1.5 is stored as -15000: w starts as -1, becomes -2
        // for Int and gives -20000, while Fix keeps -10000.
        if (floorIt && c < 0 && c % 10000) --w;
        return Variant::currencyScaled(w * 10000);
    }
    case VarType::Date: return Variant::date(floorIt ? std::floor(v.rawDouble()) : std::trunc(v.rawDouble()));
    default: return Variant::doubleValue(floorIt ? std::floor(v.rawDouble()) : std::trunc(v.rawDouble()));
    }
}
Variant fInt(Interp&, Variant* a, int) { return integral(a[0], true); }
Variant fFix(Interp&, Variant* a, int) { return integral(a[0], false); }

Variant fRound(Interp&, Variant* a, int n) {
    Variant v = toNumeric(a[0]);
    if (v.isNull()) return v;
    // The digit count defaults to 0, and a negative count raises InvalidCall.
    long digits = isMissing(a, n, 1) ? 0 : toLong(a[1]);
    if (digits < 0) raise(err::InvalidCall);
    switch (v.type()) {
    case VarType::Boolean: return Variant::integer(static_cast<std::int16_t>(v.rawInt()));
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: return v;
    default: break;
    }
    double d = toDouble(v);
    double r;
    if (digits == 0) {
        // nearbyint follows the current rounding mode; under the default mode ties go to the even
        // neighbour, so 2.5 gives 2 and 3.5 gives 4.
        r = std::nearbyint(d);
    } else {
        // Round through the decimal text of the value so that 2.675 is seen as written.
        double scale = std::pow(10.0, static_cast<double>(digits));
        double x = d * scale;
        // The scaled value is written with 15 minus the digit count decimal places, for example 13
        // places for 2 digits, and read back before rounding. With 16 or more digits the place
        // count stops at 0.
        double xs = readDecimal(fixedText(x, 15 - static_cast<int>(std::min<long>(digits, 15))));
        r = std::nearbyint(xs) / scale;
        // If scaling overflowed to infinity, the rounded value is discarded and the argument is
        // returned as it was.
        if (std::isinf(x)) r = d;
    }
    if (v.type() == VarType::Single) return Variant::singleValue(static_cast<float>(r));
    // The rounded value is scaled back to Currency units of 1/10000 and rounded again, so float
    // noise cannot leave a stray fraction.
    if (v.type() == VarType::Currency) return Variant::currencyScaled(static_cast<std::int64_t>(std::nearbyint(r * 10000)));
    if (v.type() == VarType::Date) return Variant::date(r);
    return Variant::doubleValue(r);
}

// ---- conversions ----

Variant fCBool(Interp&, Variant* a, int) {
    if (a[0].isNull()) raise(err::InvalidUseOfNull);
    return Variant::boolean(toBool(a[0]));
}
Variant fCByte(Interp&, Variant* a, int) {
    if (a[0].isNull()) raise(err::InvalidUseOfNull);
    // Rounds before the range check, with ties to even, so 255.5 becomes 256 and overflows, while
    // -0.4 becomes 0 and is accepted.
    double d = std::nearbyint(toDouble(a[0]));
    if (d < 0 || d > 255) raise(err::Overflow);
    return Variant::byte(static_cast<std::uint8_t>(d));
}
Variant fCInt(Interp&, Variant* a, int) {
    if (a[0].isNull()) raise(err::InvalidUseOfNull);
    return Variant::integer(toInteger(a[0]));
}
Variant fCLng(Interp&, Variant* a, int) {
    if (a[0].isNull()) raise(err::InvalidUseOfNull);
    return Variant::longValue(toLong(a[0]));
}
Variant fCDbl(Interp&, Variant* a, int) {
    if (a[0].isNull()) raise(err::InvalidUseOfNull);
    return Variant::doubleValue(toDouble(a[0]));
}
Variant fCSng(Interp&, Variant* a, int) {
    if (a[0].isNull()) raise(err::InvalidUseOfNull);
    double d = toDouble(a[0]);
    // Values beyond the largest finite float raise Overflow instead of becoming infinity when
    // narrowed.
    if (std::fabs(d) > std::numeric_limits<float>::max()) raise(err::Overflow);
    return Variant::singleValue(static_cast<float>(d));
}
Variant fCCur(Interp&, Variant* a, int) {
    if (a[0].isNull()) raise(err::InvalidUseOfNull);
    // A Currency argument is returned as it is, so it never goes through a double and loses
    // precision.
    if (a[0].type() == VarType::Currency) return a[0];
    std::int64_t scaled = 0;
    if (!toCurrencyScaled(toDouble(a[0]), scaled)) raise(err::Overflow);
    return Variant::currencyScaled(scaled);
}
Variant fCStr(Interp&, Variant* a, int) {
    if (a[0].isNull()) raise(err::InvalidUseOfNull);
    return Variant::string(toText(a[0]));
}
Variant fCDate(Interp&, Variant* a, int) {
    const Variant& v = a[0];
    if (v.isNull()) raise(err::InvalidUseOfNull);
    if (v.isString()) {
        double d;
        // A string is tried first as a date, then as a number used as a date serial; only a string
        // that is neither raises TypeMismatch.
        if (parseDate(v.rawString(), d)) return Variant::date(d);
        if (parseNumber(v.rawString(), d)) return Variant::date(d);
        raise(err::TypeMismatch);
    }
    return Variant::date(toDouble(v));
}

std::string groupDigits(const std::string& digits) {
    std::string out;
    int count = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        // Walks from the last digit and puts a comma before every third digit counted, so
        // "1234567" becomes "1,234,567"; a comma never goes at the front.
        if (count && count % 3 == 0) out.insert(out.begin(), ',');
        out.insert(out.begin(), *it);
        ++count;
    }
    return out;
}

// FormatNumber(value, digits = 2, leading zero = true, parentheses = false, grouping = true).
Variant fFormatNumber(Interp&, Variant* a, int n) {
    // Null in gives Null out, not an error, unlike the C conversions.
    if (a[0].isNull()) return Variant::null();
    double d = toDouble(a[0]);
    long digits = isMissing(a, n, 1) ? 2 : toLong(a[1]);
    // A digit count of -1 selects the default of 2; any other value outside 0 to 255 raises.
    if (digits == -1) digits = 2;
    if (digits < 0 || digits > 255) raise(err::InvalidCall);
    // Reads a tristate argument: a missing value or -2 selects the default, 0 means false and any
    // other value means true.
    auto tri = [&](int i, bool dflt) {
        if (isMissing(a, n, i)) return dflt;
        long t = toLong(a[i]);
        return t == -2 ? dflt : t != 0;
    };
    bool leading = tri(2, true);
    bool parens = tri(3, false);
    bool group = tri(4, true);
    double scale = std::pow(10.0, static_cast<double>(digits));
    // The sign is set aside and the magnitude is rounded, so -2.5 with 0 digits becomes 3 and
    // regains its sign below.
    double r = std::round(std::fabs(d) * scale) / scale;  // halves away from zero, as the formatter rounds
    std::string s = fixedText(r, static_cast<int>(digits));
    std::string whole = s.substr(0, s.find('.'));
    std::string frac = s.find('.') == std::string::npos ? "" : s.substr(s.find('.'));
    if (group) whole = groupDigits(whole);
    // With leading zero off, 0.5 formats as ".50"; with 0 digits the "0" is kept, so the result is
    // never empty.
    if (whole == "0" && !leading && digits > 0) whole.clear();
    std::string out = whole + frac;
    // The sign comes from the rounded value, so -0.004 with 2 digits gives "0.00" and not "-0.00".
    bool negative = d < 0 && r != 0;
    if (negative) out = parens ? "(" + out + ")" : "-" + out;
    return Variant::string(asciiToUtf16(out));
}

Variant fFormatPercent(Interp& in, Variant* a, int n) {
    if (a[0].isNull()) return Variant::null();
    // Five slots match the most arguments the table allows for formatpercent; only the value is
    // replaced, scaled by 100, and the other options pass through to FormatNumber.
    Variant copy[5];
    for (int i = 0; i < n; ++i) copy[i] = a[i];
    copy[0] = Variant::doubleValue(toDouble(a[0]) * 100);
    // FormatNumber returns Null only for a Null value, which is already handled above, so its
    // result here is always a string.
    std::u16string s = fFormatNumber(in, copy, n).rawString();
    // A negative figure in parentheses keeps its sign inside them: "(50%)".
    if (!s.empty() && s.back() == u')') return Variant::string(s.substr(0, s.size() - 1) + u"%)");
    return Variant::string(s + u"%");
}

Variant fFormatCurrency(Interp& in, Variant* a, int n) {
    if (a[0].isNull()) return Variant::null();
    Variant r = fFormatNumber(in, a, n);
    std::u16string s = r.rawString();
    // The currency sign goes after a leading minus or parenthesis: "-5.00" becomes "-$5.00" and
    // "(5.00)" becomes "($5.00)".
    if (!s.empty() && s[0] == u'-') return Variant::string(u"-$" + s.substr(1));
    if (!s.empty() && s[0] == u'(') return Variant::string(u"($" + s.substr(1));
    return Variant::string(u"$" + s);
}

// Each entry gives a lower-case name, the fewest and most arguments accepted, and the function to
// call.
const BuiltinDef kMath[] = {
    {"abs", 1, 1, fAbs}, {"sgn", 1, 1, fSgn}, {"sqr", 1, 1, fSqr}, {"exp", 1, 1, fExp},
    {"log", 1, 1, fLog}, {"sin", 1, 1, fSin}, {"cos", 1, 1, fCos}, {"tan", 1, 1, fTan},
    {"atn", 1, 1, fAtn}, {"rnd", 0, 1, fRnd}, {"randomize", 0, 1, fRandomize},
    {"int", 1, 1, fInt}, {"fix", 1, 1, fFix}, {"round", 1, 2, fRound},
};

const BuiltinDef kConv[] = {
    {"cbool", 1, 1, fCBool}, {"cbyte", 1, 1, fCByte}, {"cint", 1, 1, fCInt}, {"clng", 1, 1, fCLng},
    {"cdbl", 1, 1, fCDbl},   {"csng", 1, 1, fCSng},   {"ccur", 1, 1, fCCur}, {"cstr", 1, 1, fCStr},
    {"cdate", 1, 1, fCDate}, {"formatnumber", 1, 5, fFormatNumber}, {"formatpercent", 1, 5, fFormatPercent},
    {"formatcurrency", 1, 5, fFormatCurrency},
};

}  // namespace

// The entry count comes from the array size, so adding a row to a table needs no other change.
BuiltinTable mathBuiltins() { return {kMath, sizeof kMath / sizeof kMath[0]}; }
BuiltinTable conversionBuiltins() { return {kConv, sizeof kConv / sizeof kConv[0]}; }

}  // namespace quorvel::vbs
