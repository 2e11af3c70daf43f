/*
 * Implements the date and time built-ins over date serials, doubles whose whole part is the day
 * and whose fraction is the time of day, and registers them as one table. The clock functions read
 * local time through localtime_r. The others convert arguments with dateArg, split serials with
 * dateParts and rebuild them with dateFromParts. Interval names map to codes 0 to 9 through
 * intervalCode, shared by DateAdd, DateDiff and DatePart, and several functions pass a Null first
 * argument straight through.
 */
#include <chrono>
#include <cmath>
#include <ctime>

#include "vbscript/BuiltinArgs.h"
#include "vbscript/Builtins.h"
#include "vbscript/Interp.h"

namespace quorvel::vbs {
namespace {

// Only whole seconds are kept: the serial of the local calendar day plus the time fraction.
double nowSerial() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    return dateFromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) + timeFromParts(tm.tm_hour, tm.tm_min, tm.tm_sec);
}

double dateArg(const Variant& v) {
    if (v.isString()) {
        double d;
        if (parseDate(v.rawString(), d)) return d;
        if (parseNumber(v.rawString(), d)) return d;
        raise(err::TypeMismatch);
    }
    return toDouble(v);
}

Variant fNow(Interp&, Variant*, int) { return Variant::date(nowSerial()); }
// floor keeps only the day; Time below keeps only the fraction.
Variant fDate(Interp&, Variant*, int) { return Variant::date(std::floor(nowSerial())); }
Variant fTime(Interp&, Variant*, int) {
    double n = nowSerial();
    return Variant::date(n - std::floor(n));
}
// Seconds since local midnight plus the milliseconds of the epoch count, e.g. 13:05:07.250 gives
// 47107.25, stored as a Single.
Variant fTimer(Interp&, Variant*, int) {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return Variant::singleValue(static_cast<float>(tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec + ms / 1000.0));
}

// One template serves Year to Second: Field picks the DateParts member, and the part comes back as
// an Integer.
template <int DateParts::*Field>
Variant part(Interp&, Variant* a, int) {
    if (a[0].isNull()) return Variant::null();
    return Variant::integer(static_cast<std::int16_t>(dateParts(dateArg(a[0])).*Field));
}

// A missing or 0 first day means 1, and the result counts from that day, e.g. weekday 2 with first
// 2 gives (2 - 2 + 7) % 7 + 1 = 1.
Variant fWeekday(Interp&, Variant* a, int n) {
    if (a[0].isNull()) return Variant::null();
    int first = isMissing(a, n, 1) ? 1 : toLong(a[1]);
    if (first == 0) first = 1;
    if (first < 1 || first > 7) raise(err::InvalidCall);
    int wd = dateParts(dateArg(a[0])).weekday;
    return Variant::integer(static_cast<std::int16_t>((wd - first + 7) % 7 + 1));
}

// Years 0 to 29 become 2000 to 2029 and 30 to 99 become 1930 to 1999, e.g. 45 becomes 1945; the
// built serial must then fall inside the checked range.
Variant fDateSerial(Interp&, Variant* a, int) {
    int y = toLong(a[0]);
    if (y >= 0 && y < 30) y += 2000;
    else if (y >= 30 && y < 100) y += 1900;
    double d = dateFromParts(y, toLong(a[1]), toLong(a[2]));
    if (d < -657434 || d > 2958465) raise(err::InvalidCall);
    return Variant::date(d);
}

Variant fTimeSerial(Interp&, Variant* a, int) {
    // Example: 1, 30, 0 gives 5400 / 86400 = 0.0625.
    double t = (toLong(a[0]) * 3600.0 + toLong(a[1]) * 60.0 + toLong(a[2])) / 86400.0;
    if (t < 0) {
        // Negative times count back from midnight, as VBScript shows them.
        double day = std::floor(t);
        // Example: t = -0.25 gives day = -1 and t = -1 - 0.75 = -1.75.
        t = day - (t - day);
    }
    return Variant::date(t);
}

Variant fDateValue(Interp&, Variant* a, int) {
    if (a[0].isNull()) return Variant::null();
    // trunc drops the time toward zero, so a negative serial keeps its day.
    return Variant::date(std::trunc(dateArg(a[0])));
}
Variant fTimeValue(Interp&, Variant* a, int) {
    if (a[0].isNull()) return Variant::null();
    double d = dateArg(a[0]);
    // fabs makes the time of a negative serial positive, e.g. -1.25 gives 0.25.
    return Variant::date(std::fabs(d - std::trunc(d)));
}

// The name is lowered first, so "YYYY" matches too; an unknown interval raises InvalidCall.
int intervalCode(const Variant& v) {
    std::u16string s = lower(toText(v));
    if (s == u"yyyy") return 0;
    if (s == u"q") return 1;
    if (s == u"m") return 2;
    if (s == u"y") return 3;
    if (s == u"d") return 4;
    if (s == u"w") return 5;
    if (s == u"ww") return 6;
    if (s == u"h") return 7;
    if (s == u"n") return 8;
    if (s == u"s") return 9;
    raise(err::InvalidCall);
}

// Year, quarter and month steps add months and clamp the day to the target month's length;
// day-like units add whole days, and hours, minutes and seconds add fractions of a day.
Variant fDateAdd(Interp&, Variant* a, int) {
    int iv = intervalCode(a[0]);
    double n = std::trunc(toDouble(a[1]));
    double d = dateArg(a[2]);
    if (std::fabs(n) > 1e8) raise(err::InvalidCall);  // far beyond the date range in any unit
    double out;
    switch (iv) {
    case 0:
    case 1:
    case 2: {
        DateParts p = dateParts(d);
        // Example: Jan 31 plus 1 month gives m = 2, first = Feb 1, dim = days up to Mar 1 (28 in a
        // common year), so day = min(31, 28) = 28.
        int months = static_cast<int>(n) * (iv == 0 ? 12 : iv == 1 ? 3 : 1);
        int m = p.month + months;
        double first = dateFromParts(p.year, m, 1);
        DateParts fp = dateParts(first);
        double nextFirst = dateFromParts(fp.year, fp.month + 1, 1);
        int dim = static_cast<int>(nextFirst - first);
        int day = std::min(p.day, dim);
        // The input's time fraction is applied with the sign of the result's serial, away from
        // zero.
        double frac = std::fabs(d - std::trunc(d));
        out = first + day - 1;
        out = out < 0 ? out - frac : out + frac;
        break;
    }
    case 3:
    case 4:
    // Day of year, day and weekday all step by whole days.
    case 5: out = d + n; break;
    case 6: out = d + 7 * n; break;
    case 7: out = d + n / 24.0; break;
    case 8: out = d + n / 1440.0; break;
    default: out = d + n / 86400.0; break;
    }
    // The result is checked against the allowed serial range.
    if (out < -657434 || out > 2958466) raise(err::InvalidCall);
    return Variant::date(out);
}

// Counts boundaries crossed from d1 to d2, not elapsed units: months from Jan 31 to Feb 1 of one
// year give 2 - 1 = 1. The count is negative when d2 is earlier and is cast to 32 bits.
Variant fDateDiff(Interp&, Variant* a, int n) {
    int iv = intervalCode(a[0]);
    double d1 = dateArg(a[1]);
    double d2 = dateArg(a[2]);
    int first = isMissing(a, n, 3) ? 1 : toLong(a[3]);
    if (first == 0) first = 1;
    DateParts p1 = dateParts(d1), p2 = dateParts(d2);
    auto secs = [](double d) {
        DateParts p = dateParts(d);
        return std::floor(d) * 86400.0 + (d < 0 ? 0 : 0) + p.hour * 3600 + p.minute * 60 + p.second;
    };
    long long r = 0;
    switch (iv) {
    case 0: r = p2.year - p1.year; break;
    // Quarters count as year * 4 plus the zero-based quarter, e.g. May is (5 - 1) / 3 = 1.
    case 1: r = (p2.year * 4 + (p2.month - 1) / 3) - (p1.year * 4 + (p1.month - 1) / 3); break;
    case 2: r = (p2.year * 12LL + p2.month) - (p1.year * 12LL + p1.month); break;
    case 3:
    case 4: r = static_cast<long long>(std::floor(d2) - std::floor(d1)); break;
    // Whole 7-day spans, truncated toward zero by the cast.
    case 5: r = static_cast<long long>((std::floor(d2) - std::floor(d1)) / 7); break;
    // Each date is moved back to the start of its week by the first day of the week, then the
    // weeks between the two starts are counted.
    case 6: {
        auto weekStart = [first](double d) {
            double day = std::floor(d);
            int wd = dateParts(day).weekday;
            return day - ((wd - first + 7) % 7);
        };
        r = static_cast<long long>((weekStart(d2) - weekStart(d1)) / 7);
        break;
    }
    // Hours and minutes compare floored counts, so 10:59 to 11:00 is one hour.
    case 7: r = static_cast<long long>(std::floor(secs(d2) / 3600) - std::floor(secs(d1) / 3600)); break;
    case 8: r = static_cast<long long>(std::floor(secs(d2) / 60) - std::floor(secs(d1) / 60)); break;
    default: r = static_cast<long long>(secs(d2) - secs(d1)); break;
    }
    return Variant::longValue(static_cast<std::int32_t>(r));
}

// The abbreviation keeps the first three letters, e.g. September gives Sep.
Variant fMonthName(Interp&, Variant* a, int n) {
    static const char16_t* names[] = {u"January", u"February", u"March", u"April", u"May", u"June", u"July",
                                      u"August", u"September", u"October", u"November", u"December"};
    int m = toLong(a[0]);
    if (m < 1 || m > 12) raise(err::InvalidCall);
    std::u16string s = names[m - 1];
    if (!isMissing(a, n, 1) && toBool(a[1])) s = s.substr(0, 3);
    return Variant::string(s);
}

// The first day shifts the name: with first 2, w = 1 names index (0 + 1) % 7, Monday.
Variant fWeekdayName(Interp&, Variant* a, int n) {
    static const char16_t* names[] = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday",
                                      u"Saturday"};
    int w = toLong(a[0]);
    if (w < 1 || w > 7) raise(err::InvalidCall);
    int first = isMissing(a, n, 2) ? 1 : toLong(a[2]);
    if (first == 0) first = 1;
    std::u16string s = names[(w - 1 + first - 1) % 7];
    if (!isMissing(a, n, 1) && toBool(a[1])) s = s.substr(0, 3);
    return Variant::string(s);
}

// Codes follow intervalCode; the weekday part goes through fWeekday with the optional first day, 1
// when missing.
Variant fDatePart(Interp& in, Variant* a, int n) {
    int iv = intervalCode(a[0]);
    double d = dateArg(a[1]);
    DateParts p = dateParts(d);
    switch (iv) {
    case 0: return Variant::integer(static_cast<std::int16_t>(p.year));
    case 1: return Variant::integer(static_cast<std::int16_t>((p.month - 1) / 3 + 1));
    case 2: return Variant::integer(static_cast<std::int16_t>(p.month));
    // Days since Jan 1 of the same year, plus 1.
    case 3: return Variant::integer(static_cast<std::int16_t>(std::floor(d) - dateFromParts(p.year, 1, 1) + 1));
    case 4: return Variant::integer(static_cast<std::int16_t>(p.day));
    case 5: {
        Variant args[2] = {Variant::date(d), isMissing(a, n, 2) ? Variant::integer(1) : a[2]};
        return fWeekday(in, args, 2);
    }
    // Weeks count from the week holding Jan 1: with Jan 1 on weekday 3, Jan 5 gives (4 + 2) / 7 +
    // 1 = 1.857, which the int16 cast truncates to 1.
    case 6: {
        double jan1 = dateFromParts(p.year, 1, 1);
        int wd = dateParts(jan1).weekday;
        return Variant::integer(static_cast<std::int16_t>((std::floor(d) - jan1 + (wd - 1)) / 7 + 1));
    }
    case 7: return Variant::integer(static_cast<std::int16_t>(p.hour));
    case 8: return Variant::integer(static_cast<std::int16_t>(p.minute));
    default: return Variant::integer(static_cast<std::int16_t>(p.second));
    }
}

// Format 0 uses formatDate, 1 the long date, 2 m/d/y, 3 12-hour time with AM or PM and 4 hh:mm on
// a 24-hour clock; any other value raises InvalidCall.
Variant fFormatDateTime(Interp&, Variant* a, int n) {
    if (a[0].isNull()) return Variant::null();
    double d = dateArg(a[0]);
    int fmt = isMissing(a, n, 1) ? 0 : toLong(a[1]);
    DateParts p = dateParts(d);
    char buf[64];
    switch (fmt) {
    case 0: return Variant::string(formatDate(d));
    case 1: {
        static const char* days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
        static const char* months[] = {"January", "February", "March", "April", "May", "June", "July", "August",
                                       "September", "October", "November", "December"};
        std::snprintf(buf, sizeof buf, "%s, %s %d, %d", days[p.weekday - 1], months[p.month - 1], p.day, p.year);
        return Variant::string(asciiToUtf16(buf));
    }
    case 2: std::snprintf(buf, sizeof buf, "%d/%d/%d", p.month, p.day, p.year); return Variant::string(asciiToUtf16(buf));
    case 3: {
        // Hours 0 and 12 both show as 12, e.g. 13:05:09 reads 1:05:09 PM.
        int h12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
        std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", h12, p.minute, p.second, p.hour < 12 ? "AM" : "PM");
        return Variant::string(asciiToUtf16(buf));
    }
    case 4: std::snprintf(buf, sizeof buf, "%02d:%02d", p.hour, p.minute); return Variant::string(asciiToUtf16(buf));
    default: raise(err::InvalidCall);
    }
}

// Each entry holds the lower-case name, the minimum and maximum argument counts and the function.
const BuiltinDef kDefs[] = {
    {"now", 0, 0, fNow},
    {"date", 0, 0, fDate},
    {"time", 0, 0, fTime},
    {"timer", 0, 0, fTimer},
    {"year", 1, 1, part<&DateParts::year>},
    {"month", 1, 1, part<&DateParts::month>},
    {"day", 1, 1, part<&DateParts::day>},
    {"hour", 1, 1, part<&DateParts::hour>},
    {"minute", 1, 1, part<&DateParts::minute>},
    {"second", 1, 1, part<&DateParts::second>},
    {"weekday", 1, 2, fWeekday},
    {"dateserial", 3, 3, fDateSerial},
    {"timeserial", 3, 3, fTimeSerial},
    {"datevalue", 1, 1, fDateValue},
    {"timevalue", 1, 1, fTimeValue},
    {"dateadd", 3, 3, fDateAdd},
    {"datediff", 3, 5, fDateDiff},
    {"datepart", 2, 4, fDatePart},
    {"monthname", 1, 2, fMonthName},
    {"weekdayname", 1, 3, fWeekdayName},
    {"formatdatetime", 1, 2, fFormatDateTime},
};

}  // namespace

// The count comes from the array's size, so an added entry is registered with no other change.
BuiltinTable dateBuiltins() { return {kDefs, sizeof kDefs / sizeof kDefs[0]}; }

}  // namespace quorvel::vbs
