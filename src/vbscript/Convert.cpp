/*
 * Converts script values between representations: UTF-8 and UTF-16 text, Latin-1 case folding, and
 * Variant coercions to Double, Boolean, Long, Integer, numbers and display text. The coercions
 * share one path: each derefs its input, switches on the Variant type, and sends objects through
 * defaultValue before converting the result again. Text is read into numbers by parseNumber and
 * into date serials by parseDate. Dates are day counts from 30 Dec 1899 with the time of day as
 * fraction, built by dateFromParts/timeFromParts and split back by dateParts. Number, currency and
 * date formatting produce the text that toText returns.
 */
#include "vbscript/Convert.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "vbscript/DecimalText.h"
#include "vbscript/Error.h"
#include "vbscript/Object.h"
#include "vbscript/RunCharge.h"

namespace quorvel::vbs {

// The lead byte decides the sequence length; continuation bytes contribute their low six bits. A
// lead byte without enough bytes after it yields U+FFFD and consumes one byte.
std::u16string utf8ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 6 && i + 1 < s.size()) {
            cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
            len = 2;
        } else if ((c >> 4) == 14 && i + 2 < s.size()) {
            cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            len = 3;
        } else if ((c >> 3) == 30 && i + 3 < s.size()) {
            cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
            len = 4;
        }
        i += len;
        // Code points above the BMP become a surrogate pair, e.g. U+1F600: 0xF600 >> 10 = 0x3D
        // gives D83D, and 0xF600 & 0x3FF = 0x200 gives DE00.
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            // A four-byte form can reach 0x1FFFFF, so anything past 0x10FFFF is replaced.
            out.push_back(cp > 0x10FFFF ? u'\uFFFD' : static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        // Only a high surrogate directly followed by a low one is combined; a lone surrogate falls
        // through and is written as a three-byte sequence.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::u16string asciiToUtf16(std::string_view s) { return std::u16string(s.begin(), s.end()); }

char16_t foldCase(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
    // Latin-1 capitals 0xC0..0xDE map to the letter 32 above, skipping 0xD7, the one non-letter in
    // that block.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<char16_t>(c + 32);
    return c;
}

std::u16string lower(std::u16string_view s) {
    std::u16string out(s);
    for (auto& c : out) c = foldCase(c);
    return out;
}

std::u16string upper(std::u16string_view s) {
    std::u16string out(s);
    for (auto& c : out) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c = static_cast<char16_t>(c - 32);
    }
    return out;
}

// Each hop asks the object for its unnamed member with a Get; a null object pointer raises
// ObjectNotSet, and a ninth object in a row raises NoSuchMember.
Variant defaultValue(const Variant& v) {
    Variant cur = v.deref();
    // A default member may answer another object; follow a few links, not a cycle.
    for (int hops = 0; cur.isObject(); ++hops) {
        Object* o = cur.rawObject();
        if (!o) raise(err::ObjectNotSet);
        if (hops == 8) raise(err::NoSuchMember);
        Variant result;
        if (!o->invoke(Invoke::Get, "", {}, result)) raise(err::NoSuchMember);
        cur = Variant(result.deref());
    }
    return cur;
}

double toDouble(const Variant& in) {
    const Variant& v = in.deref();
    switch (v.type()) {
    case VarType::Empty: return 0;
    case VarType::Null: raise(err::InvalidUseOfNull);
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: return v.rawInt();
    case VarType::Single:
    case VarType::Double:
    case VarType::Date: return v.rawDouble();
    // Currency is kept as an integer scaled by 10000, so 12500 reads as 1.25.
    case VarType::Currency: return static_cast<double>(v.rawCurrency()) / 10000.0;
    case VarType::String: {
        double d;
        if (!parseNumber(v.rawString(), d)) raise(err::TypeMismatch);
        return d;
    }
    case VarType::Object: return toDouble(defaultValue(v));
    default: raise(err::TypeMismatch);
    }
}

bool toBool(const Variant& in) {
    const Variant& v = in.deref();
    switch (v.type()) {
    case VarType::Empty: return false;
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: return v.rawInt() != 0;
    case VarType::String: {
        std::u16string l = lower(v.rawString());
        if (l == u"true") return true;
        if (l == u"false") return false;
        double d;
        if (!parseNumber(v.rawString(), d)) raise(err::TypeMismatch);
        return d != 0;
    }
    default: return toDouble(v) != 0;
    }
}

// Under the default rounding mode nearbyint rounds ties to even: 2.5 gives 2, 3.5 gives 4.
double roundHalfEven(double d) { return std::nearbyint(d); }

// Integer-typed values skip the double round trip; everything else is rounded half to even and
// must fit 32 bits, and NaN fails the range test, raising Overflow.
std::int32_t toLong(const Variant& in) {
    const Variant& v = in.deref();
    switch (v.type()) {
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: return v.rawInt();
    default: break;
    }
    double d = roundHalfEven(toDouble(v));
    if (!(d >= -2147483648.0 && d <= 2147483647.0)) raise(err::Overflow);
    return static_cast<std::int32_t>(d);
}

std::int16_t toInteger(const Variant& v) {
    std::int32_t l;
    const Variant& d = v.deref();
    if (d.type() == VarType::Long || d.type() == VarType::Integer || d.type() == VarType::Byte ||
        d.type() == VarType::Boolean) {
        l = d.rawInt();
    } else {
        double x = roundHalfEven(toDouble(d));
        if (!(x >= -32768.0 && x <= 32767.0)) raise(err::Overflow);
        l = static_cast<std::int32_t>(x);
    }
    // Repeats the range check for the integer-typed path, so a Long of 40000 also raises Overflow.
    if (l < -32768 || l > 32767) raise(err::Overflow);
    return static_cast<std::int16_t>(l);
}

// Empty becomes Integer 0 and strings become Double; Null passes through unchanged so arithmetic
// can propagate it.
Variant toNumeric(const Variant& in) {
    const Variant& v = in.deref();
    switch (v.type()) {
    case VarType::Empty: return Variant::integer(0);
    case VarType::Null: return v;
    case VarType::String: return Variant::doubleValue(toDouble(v));
    case VarType::Object: return toNumeric(defaultValue(v));
    case VarType::Array:
    case VarType::Error: raise(err::TypeMismatch);
    default: return v;
    }
}

static bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xA0 || c == 0x3000; }

// Accepts surrounding blanks, a sign optionally followed by blanks, &H/&O literals, and decimals
// with commas in the integer part, an optional fraction and an E or D exponent. The whole trimmed
// text must be consumed, or false is returned.
bool parseNumber(std::u16string_view t, double& out) {
    // The text's length is charged as work before it is scanned.
    chargeWork(t.size());
    std::size_t b = 0, e = t.size();
    while (b < e && isBlank(t[b])) ++b;
    while (e > b && isBlank(t[e - 1])) --e;
    if (b == e) return false;
    std::u16string_view s = t.substr(b, e - b);
    std::size_t i = 0;
    bool neg = false;
    if (s[i] == u'+' || s[i] == u'-') {
        neg = s[i] == u'-';
        ++i;
        while (i < s.size() && isBlank(s[i])) ++i;
    }
    if (i + 1 < s.size() && s[i] == u'&' && (s[i + 1] == u'h' || s[i + 1] == u'H' || s[i + 1] == u'o' || s[i + 1] == u'O')) {
        int base = (s[i + 1] == u'h' || s[i + 1] == u'H') ? 16 : 8;
        i += 2;
        if (i >= s.size()) return false;
        std::uint64_t acc = 0;
        for (; i < s.size(); ++i) {
            char16_t c = s[i];
            int dgt;
            if (c >= u'0' && c <= u'9') dgt = c - u'0';
            else if (base == 16 && c >= u'a' && c <= u'f') dgt = c - u'a' + 10;
            else if (base == 16 && c >= u'A' && c <= u'F') dgt = c - u'A' + 10;
            else return false;
            if (dgt >= base) return false;
            acc = acc * base + dgt;
            // More than 32 bits of value rejects the literal rather than wrapping.
            if (acc > 0xFFFFFFFFull) return false;
        }
        double val;
        // Short hex literals of at most four digits act as 16-bit values: &H8000 gives -32768,
        // while &H00008000 is too long and gives 32768; longer ones read as 32-bit signed, so
        // &HFFFFFFFF gives -1.
        if (acc <= 0xFFFF && base == 16 && acc > 0x7FFF && s.size() - 2 <= 4 + (neg ? 1 : 0)) val = static_cast<std::int16_t>(acc);
        else val = static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(acc)));
        out = neg ? -val : val;
        return true;
    }
    std::string ascii;
    bool digits = false;
    // Commas are dropped wherever they appear among the digits, so 1,234 reads as 1234; a leading
    // point as in .5 still counts as digits.
    for (; i < s.size() && ((s[i] >= u'0' && s[i] <= u'9') || s[i] == u','); ++i) {
        if (s[i] != u',') {
            ascii.push_back(static_cast<char>(s[i]));
            digits = true;
        }
    }
    if (i < s.size() && s[i] == u'.') {
        ascii.push_back('.');
        ++i;
        for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) {
            ascii.push_back(static_cast<char>(s[i]));
            digits = true;
        }
    }
    if (!digits) return false;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        ascii.push_back('e');
        ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ascii.push_back(static_cast<char>(s[i++]));
        bool expDigits = false;
        for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) {
            ascii.push_back(static_cast<char>(s[i]));
            expDigits = true;
        }
        if (!expDigits) return false;
    }
    if (i != s.size()) return false;
    double d = readDecimal(ascii);
    // readDecimal yields infinity on overflow, which is reported as not a number.
    if (std::isinf(d)) return false;
    out = neg ? -d : d;
    return true;
}

std::u16string formatNumber(double d, int significant) {
    // Zero is special-cased so it always prints as a plain 0.
    if (d == 0) return u"0";
    return asciiToUtf16(significantText(d, significant));
}

// Whole numbers up to the largest whole currency value are scaled exactly; others are rounded
// after scaling, e.g. 1.23456 becomes 12345.6 and then 12346. False means the scaled value does
// not fit 64 bits.
bool toCurrencyScaled(double d, std::int64_t& out) {
    constexpr double kLargestWhole = 922337203685477.0;
    if (d == std::trunc(d) && std::fabs(d) <= kLargestWhole) {
        out = static_cast<std::int64_t>(d) * 10000;
        return true;
    }
    double scaled = std::nearbyint(d * 10000.0);
    if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0)) return false;
    out = static_cast<std::int64_t>(scaled);
    return true;
}

std::u16string formatCurrency(std::int64_t c) {
    bool neg = c < 0;
    // Negating c + 1 and adding 1 back takes the magnitude without overflowing on the most
    // negative value.
    std::uint64_t a = neg ? static_cast<std::uint64_t>(-(c + 1)) + 1 : static_cast<std::uint64_t>(c);
    std::string s = std::to_string(a / 10000);
    std::uint64_t frac = a % 10000;
    if (frac) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%04llu", static_cast<unsigned long long>(frac));
        std::string f(buf);
        while (!f.empty() && f.back() == '0') f.pop_back();
        s += "." + f;
    }
    return asciiToUtf16(neg ? "-" + s : s);
}

// Counts days on a fixed proleptic Gregorian scale; only differences between results are used
// here, via kEpoch.
static long daysFromCivil(long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

// Inverse of daysFromCivil on the same scale, using 400-year eras so negative counts work too.
static void civilFromDays(long z, int& y, int& m, int& d) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long yy = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// Subtracting this makes 30 Dec 1899 day 0, so 1 Jan 1900 is serial 2.
static const long kEpoch = daysFromCivil(1899, 12, 30);

// Months outside 1..12 roll into other years: month 13 becomes January of year + 1, month 0
// December of year - 1. The day is added as an offset from the 1st, so day 0 is the last day of
// the previous month.
double dateFromParts(int year, int month, int day) {
    long m0 = static_cast<long>(month) - 1;
    long y = year + (m0 >= 0 ? m0 / 12 : -((11 - m0) / 12));
    long m = m0 - (y - year) * 12 + 1;
    return static_cast<double>(daysFromCivil(y, static_cast<unsigned>(m), 1) - kEpoch + day - 1);
}

double timeFromParts(int hour, int minute, int second) {
    return (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

DateParts dateParts(double serial) {
    // VBScript's dates run from the year 100 to 9999; beyond that a serial is no date.
    if (!(serial > -657435.0 && serial < 2958466.0)) raise(err::Overflow);
    // For negative serials the fraction is taken as a magnitude: -1.25 is 29 Dec 1899 at 6:00, not
    // 18:00.
    double whole = std::trunc(serial);
    double frac = std::fabs(serial - whole);
    long secs = std::lround(frac * 86400.0);
    long days = static_cast<long>(whole);
    // Rounding can reach a full day of seconds; it carries into the next day away from zero.
    if (secs >= 86400) {
        secs -= 86400;
        days += serial < 0 ? -1 : 1;
    }
    DateParts p{};
    civilFromDays(days + kEpoch, p.year, p.month, p.day);
    p.hour = static_cast<int>(secs / 3600);
    p.minute = static_cast<int>((secs / 60) % 60);
    p.second = static_cast<int>(secs % 60);
    long wd = (days + 6) % 7;  // 30 Dec 1899 was a Saturday
    if (wd < 0) wd += 7;
    // With day 0 a Saturday, day 1 gives (1 + 6) % 7 = 0, so 1 means Sunday and 7 Saturday.
    p.weekday = static_cast<int>(wd) + 1;
    return p;
}

std::u16string formatDate(double serial) {
    DateParts p = dateParts(serial);
    char buf[64];
    std::string out;
    // Midnight prints no time, and a serial whose whole part is 0 prints no date unless there is
    // no time either: 0 shows 12/30/1899, 0.5 shows only 12:00:00 PM.
    bool hasTime = p.hour || p.minute || p.second;
    bool hasDate = std::trunc(serial) != 0 || !hasTime;
    if (hasDate) {
        std::snprintf(buf, sizeof buf, "%d/%d/%d", p.month, p.day, p.year);
        out = buf;
    }
    if (hasTime) {
        int h12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
        std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", h12, p.minute, p.second, p.hour < 12 ? "AM" : "PM");
        if (!out.empty()) out += " ";
        out += buf;
    }
    return asciiToUtf16(out);
}

static int monthFromName(std::u16string_view w) {
    static const char* names[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    // Any word of three or more letters matches by its first three, so "sept" and "march" both
    // work.
    if (w.size() < 3) return 0;
    std::u16string l = lower(w);
    for (int k = 0; k < 12; ++k) {
        if (l.compare(0, 3, asciiToUtf16(names[k])) == 0) return k + 1;
    }
    return 0;
}

// A date written without its year falls in the current one.
static int currentYear() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    // localtime_r is the POSIX call; the year is taken in the process's local time zone.
    localtime_r(&t, &tm);
    return tm.tm_year + 1900;
}

bool parseDate(std::u16string_view t, double& out) {
    chargeWork(t.size());
    // Tokens: numbers with the separator that follows them, month names, AM/PM.
    std::vector<int> dateNums;
    std::vector<int> timeNums;
    int monthName = 0;
    int ampm = 0;
    std::size_t i = 0;
    while (i < t.size()) {
        char16_t c = t[i];
        if (c >= u'0' && c <= u'9') {
            long n = 0;
            std::size_t start = i;
            while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') {
                n = n * 10 + (t[i] - u'0');
                // Caps each number so the running value and the int cast cannot overflow.
                if (n > 100000) return false;
                ++i;
            }
            // A number right before or after a colon belongs to the time: in 12/25/2023 3:04 PM
            // the 3 and 04 are time parts.
            bool isTime = (i < t.size() && t[i] == u':') || (start > 0 && t[start - 1] == u':');
            (isTime ? timeNums : dateNums).push_back(static_cast<int>(n));
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
            std::size_t s = i;
            while (i < t.size() && ((t[i] >= u'a' && t[i] <= u'z') || (t[i] >= u'A' && t[i] <= u'Z'))) ++i;
            std::u16string w = lower(t.substr(s, i - s));
            if (w == u"am" || w == u"a") ampm = 1;
            else if (w == u"pm" || w == u"p") ampm = 2;
            else if (int m = monthFromName(w)) monthName = m;
            else return false;
        } else if (c == u'/' || c == u'-' || c == u' ' || c == u',' || c == u':' || c == u'.' || c == u'\t') {
            ++i;
        } else {
            return false;
        }
    }
    if (dateNums.empty() && timeNums.empty()) return false;
    double d = 0;
    if (monthName) {
        if (dateNums.size() == 2) {
            int a = dateNums[0], b = dateNums[1];
            // The number over 31 is taken as the year, so "2021 May 6" and "May 6 2021" agree;
            // two-digit years below 30 are 20xx, others 19xx.
            if (a > 31) std::swap(a, b);
            d = dateFromParts(b < 100 ? b + (b < 30 ? 2000 : 1900) : b, monthName, a);
        } else if (dateNums.size() == 1) {
            // "May 6" is a day of this year; "May 2021" is the first day of that month.
            int n = dateNums[0];
            if (n > 31) d = dateFromParts(n < 100 ? n + 1900 : n, monthName, 1);
            else d = dateFromParts(currentYear(), monthName, n);
        } else {
            return false;
        }
    } else if (dateNums.size() == 3) {
        int a = dateNums[0], b = dateNums[1], c = dateNums[2];
        int y, m, dd;
        if (a > 31) { y = a; m = b; dd = c; }
        else { m = a; dd = b; y = c; if (m > 12 && dd <= 12) std::swap(m, dd); }
        if (y < 100) y += y < 30 ? 2000 : 1900;
        if (m < 1 || m > 12 || dd < 1 || dd > 31) return false;
        d = dateFromParts(y, m, dd);
        // Reading the date back rejects days past the month's end: 2/30 rolls to 1 March, whose
        // day 1 differs from 30.
        DateParts chk = dateParts(d);
        if (chk.day != dd) return false;
    } else if (dateNums.size() == 2 && timeNums.empty() == false) {
        return false;
    } else if (dateNums.size() == 2) {
        int m = dateNums[0], dd = dateNums[1];
        if (m < 1 || m > 12 || dd < 1 || dd > 31) return false;
        d = dateFromParts(currentYear(), m, dd);
    } else if (!dateNums.empty()) {
        // A lone number is only accepted as an hour with AM or PM, as in "3 PM".
        if (!(dateNums.size() == 1 && ampm && timeNums.empty())) return false;
        timeNums.push_back(dateNums[0]);
    }
    if (!timeNums.empty()) {
        if (timeNums.size() > 3) return false;
        int h = timeNums[0], mi = timeNums.size() > 1 ? timeNums[1] : 0, s = timeNums.size() > 2 ? timeNums[2] : 0;
        if (ampm) {
            if (h < 1 || h > 12) return false;
            // 12 AM maps to hour 0 and PM adds 12 except to 12, so 3 PM is 15.
            if (ampm == 1 && h == 12) h = 0;
            if (ampm == 2 && h != 12) h += 12;
        }
        if (h > 23 || mi > 59 || s > 59) return false;
        double tm = timeFromParts(h, mi, s);
        // For a negative date the time is subtracted, matching dateParts reading the fraction as a
        // magnitude.
        d = d < 0 ? d - tm : d + tm;
    }
    out = d;
    return true;
}

std::u16string toText(const Variant& in) {
    const Variant& v = in.deref();
    switch (v.type()) {
    case VarType::Empty: return {};
    case VarType::Null: raise(err::InvalidUseOfNull);
    case VarType::Boolean: return v.rawInt() ? u"True" : u"False";
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: return asciiToUtf16(std::to_string(v.rawInt()));
    // Single shows 7 significant digits and Double 15.
    case VarType::Single: return formatNumber(v.rawDouble(), 7);
    case VarType::Double: return formatNumber(v.rawDouble(), 15);
    case VarType::Currency: return formatCurrency(v.rawCurrency());
    case VarType::Date: return formatDate(v.rawDouble());
    case VarType::String:
        // Returning a string copies it, so its length is charged as work.
        chargeWork(v.rawString().size());
        return v.rawString();
    case VarType::Object: return toText(defaultValue(v));
    default: raise(err::TypeMismatch);
    }
}

std::u16string typeName(const Variant& in) {
    const Variant& v = in.deref();
    switch (v.type()) {
    case VarType::Empty: return u"Empty";
    case VarType::Null: return u"Null";
    case VarType::Boolean: return u"Boolean";
    case VarType::Byte: return u"Byte";
    case VarType::Integer: return u"Integer";
    case VarType::Long: return u"Long";
    case VarType::Single: return u"Single";
    case VarType::Double: return u"Double";
    case VarType::Currency: return u"Currency";
    case VarType::Date: return u"Date";
    case VarType::String: return u"String";
    case VarType::Error: return u"Error";
    // Arrays report as Variant() whatever their element type; objects report their own type name,
    // or Nothing when the pointer is null.
    case VarType::Array: return u"Variant()";
    case VarType::Object:
        if (!v.rawObject()) return u"Nothing";
        return utf8ToUtf16(v.rawObject()->typeName());
    default: return u"Unknown";
    }
}

}  // namespace quorvel::vbs
