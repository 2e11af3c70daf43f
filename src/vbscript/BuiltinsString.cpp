/*
 * Implements the string built-ins and publishes them as one table. Text arguments are read through
 * textArg, which avoids a copy when a string needs no conversion or folding. In text-compare mode,
 * fold lower-cases both sides before TextSearch or compare runs. Each function that handles long
 * text or builds many parts reports units through chargeWork, so the interpreter's time-out also
 * covers work inside a single call. Functions that build results check them against
 * kMaxStringLength or kMaxArrayElements as they grow.
 */
#include <algorithm>

#include "vbscript/BuiltinArgs.h"
#include "vbscript/Builtins.h"
#include "vbscript/Interp.h"
#include "vbscript/RunCharge.h"
#include "vbscript/TextSearch.h"

namespace quorvel::vbs {
namespace {

// A huge text's case is changed a slice at a time, each counted towards the time-out, so that
// the clock is read on the way.
std::u16string changeCase(Interp& in, std::u16string_view s, std::u16string (*change)(std::u16string_view)) {
    // Text no longer than one slice is changed in one call and charges nothing here.
    if (s.size() <= kWorkSlice) return change(s);
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t at = 0; at < s.size(); at += kWorkSlice) {
        in.work(kWorkSlice);
        out += change(s.substr(at, kWorkSlice));
    }
    return out;
}

std::u16string fold(Interp& in, std::u16string_view s, int mode) {
    // Only mode 1 lowercases; any other mode returns an unchanged copy, so comparisons stay
    // code-unit exact.
    return mode == 1 ? changeCase(in, s, lower) : std::u16string(s);
}

// A text argument as the function reads it: a text itself when it needs neither conversion nor
// folding, else the converted (and folded) copy kept in `held`.
std::u16string_view textArg(Interp& in, const Variant& v, std::u16string& held, int mode = 0) {
    // The returned view may point into `held`, so the caller's `held` must outlive every use of
    // the view.
    if (mode != 1 && v.isString()) return v.rawString();
    held = fold(in, toText(v), mode);
    return held;
}

// Work on long texts counts towards the time-out like script steps do, so a loop that handles
// a huge text in every pass still stops on time.
void chargeWork(Interp& in, std::size_t units) { in.work(units); }

Variant fLen(Interp&, Variant* a, int) {
    // Null gives Null; other non-string values are measured after conversion to text.
    if (a[0].isNull()) return Variant::null();
    if (a[0].isString()) return Variant::longValue(static_cast<std::int32_t>(a[0].rawString().size()));
    return Variant::longValue(static_cast<std::int32_t>(toText(a[0]).size()));
}

long countArg(const Variant& v) {
    long n = toLong(v);
    // Negative counts raise InvalidCall; a count larger than the text is clamped by the callers.
    if (n < 0) raise(err::InvalidCall);
    return n;
}

Variant fLeft(Interp& in, Variant* a, int) {
    if (a[0].isNull()) return Variant::null();
    std::u16string held;
    std::u16string_view s = textArg(in, a[0], held);
    chargeWork(in, s.size());
    long n = countArg(a[1]);
    // Left("abc", 5) returns "abc" because the count is clamped to the text length.
    return Variant::string(std::u16string(s.substr(0, static_cast<std::size_t>(std::min<long>(n, static_cast<long>(s.size()))))));
}

Variant fRight(Interp& in, Variant* a, int) {
    if (a[0].isNull()) return Variant::null();
    std::u16string held;
    std::u16string_view s = textArg(in, a[0], held);
    chargeWork(in, s.size());
    long n = countArg(a[1]);
    std::size_t k = static_cast<std::size_t>(std::min<long>(n, static_cast<long>(s.size())));
    // k is clamped, so s.size() - k never wraps below zero.
    return Variant::string(std::u16string(s.substr(s.size() - k)));
}

Variant fMid(Interp& in, Variant* a, int n) {
    if (a[0].isNull()) return Variant::null();
    std::u16string held;
    std::u16string_view s = textArg(in, a[0], held);
    chargeWork(in, s.size());
    long start = toLong(a[1]);
    // The start is 1-based and checked before the length, so Mid(s, 0) raises even when s is
    // empty.
    if (start < 1) raise(err::InvalidCall);
    long len = isMissing(a, n, 2) ? static_cast<long>(s.size()) : countArg(a[2]);
    // A start past the end gives "", and a length past the end is cut short by substr, so
    // Mid("abc", 2) is "bc".
    if (static_cast<std::size_t>(start) > s.size()) return Variant::string(u"");
    return Variant::string(std::u16string(s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(len))));
}

Variant fInStr(Interp& in, Variant* a, int n) {
    long start = 1;
    int i = 0;
    // With three or more arguments the first one is the start position, and the two texts move to
    // slots 1 and 2.
    if (n >= 3) {
        if (a[0].isNull()) raise(err::InvalidUseOfNull);
        start = toLong(a[0]);
        if (start < 1) raise(err::InvalidCall);
        i = 1;
    }
    // The compare mode is read from slot 3 only when four arguments are given, since the texts
    // take the earlier slots.
    int mode = n >= 4 ? compareMode(a, n, 3) : 0;
    if (a[i].isNull() || a[i + 1].isNull()) return Variant::null();
    std::u16string heldS, heldT;
    std::u16string_view s = textArg(in, a[i], heldS, mode);
    std::u16string_view t = textArg(in, a[i + 1], heldT, mode);
    chargeWork(in, s.size() + t.size());
    // The order of these checks sets the edge results: an empty text gives 0 even for an empty
    // search string, and an empty search string otherwise returns the start.
    if (s.empty()) return Variant::longValue(0);
    if (t.empty()) return Variant::longValue(static_cast<std::int32_t>(start));
    if (static_cast<std::size_t>(start) > s.size()) return Variant::longValue(0);
    // The 0-based match position is returned 1-based, and 0 means not found.
    std::size_t p = TextSearch(t).find(s, static_cast<std::size_t>(start - 1));
    return Variant::longValue(p == std::u16string::npos ? 0 : static_cast<std::int32_t>(p + 1));
}

Variant fInStrRev(Interp& in, Variant* a, int n) {
    if (a[0].isNull() || a[1].isNull()) return Variant::null();
    int mode = compareMode(a, n, 3);
    std::u16string s = fold(in, toText(a[0]), mode);
    std::u16string t = fold(in, toText(a[1]), mode);
    chargeWork(in, s.size() + t.size());
    long start = isMissing(a, n, 2) ? -1 : toLong(a[2]);
    // A start of -1, or none, means the whole text; 0 or anything below -1 raises.
    if (start == 0 || start < -1) raise(err::InvalidCall);
    if (start == -1) start = static_cast<long>(s.size());
    // An empty search string returns the start without any further check.
    if (t.empty()) return Variant::longValue(static_cast<std::int32_t>(start));
    if (static_cast<std::size_t>(start) > s.size()) return Variant::longValue(0);
    if (t.size() > static_cast<std::size_t>(start)) return Variant::longValue(0);
    // The last match inside the first `start` letters is the first match of both texts reversed.
    std::u16string head(s.rbegin() + static_cast<std::ptrdiff_t>(s.size() - static_cast<std::size_t>(start)), s.rend());
    std::u16string back(t.rbegin(), t.rend());
    std::size_t q = TextSearch(back).find(head);
    if (q == std::u16string::npos) return Variant::longValue(0);
    return Variant::longValue(static_cast<std::int32_t>(static_cast<std::size_t>(start) - q - t.size() + 1));
}

Variant fReplace(Interp& in, Variant* a, int n) {
    if (a[0].isNull()) return Variant::null();
    if (a[1].isNull() || a[2].isNull()) raise(err::InvalidUseOfNull);
    std::u16string s = toText(a[0]);
    std::u16string find = toText(a[1]);
    std::u16string repl = toText(a[2]);
    long start = isMissing(a, n, 3) ? 1 : toLong(a[3]);
    long count = isMissing(a, n, 4) ? -1 : toLong(a[4]);
    int mode = compareMode(a, n, 5);
    if (start < 1 || count < -1) raise(err::InvalidCall);
    // The text before `start` is dropped from the result, and a start past the end returns "".
    if (static_cast<std::size_t>(start) > s.size()) return Variant::string(u"");
    s = s.substr(static_cast<std::size_t>(start - 1));
    // With nothing to find, or a count of 0, the shortened text comes back unchanged.
    if (find.empty() || count == 0) return Variant::string(s);
    std::u16string hay = fold(in, s, mode);
    std::u16string needle = fold(in, find, mode);
    chargeWork(in, hay.size() + needle.size());
    TextSearch search(needle);
    std::u16string out;
    std::size_t pos = 0;
    long done = 0;
    // A count of -1 replaces every match. Matches do not overlap because the search resumes after
    // each one, so Replace("aaaa", "aa", "b") gives "bb".
    while (count < 0 || done < count) {
        std::size_t p = search.find(hay, pos);
        if (p == std::u16string::npos) break;
        chargeWork(in, kUnitsPerElement + p - pos + needle.size() + repl.size());
        // Positions are found in the folded text, but the pieces copied are the original letters
        // from s.
        out.append(s, pos, p - pos);
        out += repl;
        // The length is checked after every replacement, so a runaway result stops as soon as it
        // passes the limit.
        if (out.size() > kMaxStringLength) raise(err::OutOfStringSpace);
        pos = p + needle.size();
        ++done;
    }
    out.append(s, pos, std::u16string::npos);
    return str(std::move(out));
}

Variant stringArray(Interp& in, const std::vector<std::u16string>& parts) {
    auto* arr = new ArrayData;
    Variant v = Variant::array(arr);
    // A single dimension starting at 0, so an empty parts list gives an array with UBound -1.
    arr->bounds.push_back({0, static_cast<int>(parts.size())});
    arr->chargeFor(parts.size());
    arr->items.reserve(parts.size());
    for (auto& p : parts) {
        chargeWork(in, kUnitsPerPiece + p.size());
        arr->items.push_back(Variant::string(p));
    }
    return v;
}

Variant fSplit(Interp& in, Variant* a, int n) {
    if (a[0].isNull()) return Variant::null();
    std::u16string s = toText(a[0]);
    std::u16string delim = isMissing(a, n, 1) ? u" " : toText(a[1]);
    long count = isMissing(a, n, 2) ? -1 : toLong(a[2]);
    int mode = compareMode(a, n, 3);
    if (count < -1) raise(err::InvalidCall);
    std::vector<std::u16string> parts;
    // An empty text, or a count of 0, gives an empty array; an empty delimiter gives the whole
    // text as a single part.
    if (s.empty() || count == 0) return stringArray(in, parts);
    if (delim.empty()) {
        parts.push_back(s);
        return stringArray(in, parts);
    }
    std::u16string hay = fold(in, s, mode);
    std::u16string needle = fold(in, delim, mode);
    chargeWork(in, hay.size() + needle.size());
    TextSearch search(needle);
    // The parts become array elements: count them before making any, so that a text of
    // millions of delimiters fails at once instead of filling memory first.
    std::size_t partCount = 1;
    // Counts one part per delimiter found, stopping once `count` parts are reached; the element
    // limit is checked on each count.
    for (std::size_t p = search.find(hay); p != std::u16string::npos && (count < 0 || static_cast<long>(partCount) < count);
         p = search.find(hay, p + needle.size())) {
        if (++partCount > kMaxArrayElements) raise(err::OutOfMemory);
        chargeWork(in, kUnitsPerElement);
    }
    std::size_t pos = 0;
    // Collects at most count - 1 pieces, and the rest of the text becomes the last one, so
    // Split("a,b,c", ",", 2) gives "a" and "b,c".
    while (count < 0 || static_cast<long>(parts.size()) < count - 1) {
        std::size_t p = search.find(hay, pos);
        if (p == std::u16string::npos) break;
        chargeWork(in, kUnitsPerPiece + (p - pos));
        parts.push_back(s.substr(pos, p - pos));
        pos = p + needle.size();
    }
    parts.push_back(s.substr(pos));
    return stringArray(in, parts);
}

Variant fJoin(Interp& in, Variant* a, int n) {
    if (!a[0].isArray()) raise(err::TypeMismatch);
    const ArrayData* arr = a[0].rawArray();
    // Arrays of more than one dimension raise TypeMismatch.
    if (arr->bounds.size() > 1) raise(err::TypeMismatch);
    std::u16string delim = isMissing(a, n, 1) ? u" " : toText(a[1]);
    std::u16string out;
    for (std::size_t i = 0; i < arr->items.size(); ++i) {
        if (i) out += delim;
        const Variant& v = arr->items[i];
        if (v.isString()) {
            chargeWork(in, kUnitsPerElement + delim.size() + v.rawString().size());
            out += v.rawString();
        } else if (!v.isNull()) {
            std::u16string t = toText(v);
            chargeWork(in, kUnitsPerPiece + delim.size() + t.size());
            out += t;
        } else {
            chargeWork(in, kUnitsPerElement + delim.size());
        }
        // The length is checked after each element, so an oversized join fails partway through.
        if (out.size() > kMaxStringLength) raise(err::OutOfStringSpace);
    }
    return Variant::string(std::move(out));
}

Variant fFilter(Interp& in, Variant* a, int n) {
    if (!a[0].isArray()) raise(err::TypeMismatch);
    const ArrayData* arr = a[0].rawArray();
    // Only one-dimensional arrays are accepted; a Null search string or a Null element raises.
    if (arr->bounds.size() != 1) raise(err::TypeMismatch);
    if (a[1].isNull()) raise(err::InvalidUseOfNull);
    bool include = isMissing(a, n, 2) ? true : toBool(a[2]);
    int mode = compareMode(a, n, 3);
    std::u16string needle = fold(in, toText(a[1]), mode);
    TextSearch search(needle);
    std::vector<std::u16string> parts;
    for (const Variant& v : arr->items) {
        if (v.isNull()) raise(err::InvalidUseOfNull);
        std::u16string t = toText(v);
        chargeWork(in, kUnitsPerPiece + t.size());
        bool hit = search.find(fold(in, t, mode)) != std::u16string::npos;
        // Elements are kept in their original case; include set to false keeps the elements that
        // do not match.
        if (hit == include) parts.push_back(t);
    }
    return stringArray(in, parts);
}

Variant fUCase(Interp& in, Variant* a, int) {
    if (a[0].isNull()) return Variant::null();
    std::u16string s = changeCase(in, toText(a[0]), upper);
    chargeWork(in, s.size());
    return Variant::string(std::move(s));
}
Variant fLCase(Interp& in, Variant* a, int) {
    if (a[0].isNull()) return Variant::null();
    std::u16string s = changeCase(in, toText(a[0]), lower);
    chargeWork(in, s.size());
    return Variant::string(std::move(s));
}

Variant trimmed(const Variant& v, bool left, bool right) {
    if (v.isNull()) return Variant::null();
    std::u16string s = toText(v);
    std::size_t b = 0, e = s.size();
    // Only the space character U+0020 is stripped; tabs and other white space stay.
    if (left) while (b < e && s[b] == u' ') ++b;
    if (right) while (e > b && s[e - 1] == u' ') --e;
    return Variant::string(s.substr(b, e - b));
}
Variant fTrim(Interp& in, Variant* a, int) {
    // Only string arguments are charged; other values are converted inside trimmed and are not
    // counted.
    chargeWork(in, a[0].isString() ? a[0].rawString().size() : 0);
    return trimmed(a[0], true, true);
}
Variant fLTrim(Interp& in, Variant* a, int) {
    chargeWork(in, a[0].isString() ? a[0].rawString().size() : 0);
    return trimmed(a[0], true, false);
}
Variant fRTrim(Interp& in, Variant* a, int) {
    chargeWork(in, a[0].isString() ? a[0].rawString().size() : 0);
    return trimmed(a[0], false, true);
}

Variant fSpace(Interp& in, Variant* a, int) {
    long n = countArg(a[0]);
    // The size limit is checked before any units are charged or any memory is taken.
    if (static_cast<std::size_t>(n) > kMaxStringLength) raise(err::OutOfStringSpace);
    chargeWork(in, static_cast<std::size_t>(n));
    return Variant::string(std::u16string(static_cast<std::size_t>(n), u' '));
}

Variant fString(Interp& in, Variant* a, int) {
    if (a[0].isNull() || a[1].isNull()) return Variant::null();
    long n = countArg(a[0]);
    if (static_cast<std::size_t>(n) > kMaxStringLength) raise(err::OutOfStringSpace);
    chargeWork(in, static_cast<std::size_t>(n));
    char16_t c;
    if (a[1].isString()) {
        if (a[1].rawString().empty()) raise(err::InvalidCall);
        c = a[1].rawString()[0];
    } else {
        // A number keeps only its low 8 bits as the character, so 321 gives 65, which is "A". A
        // string uses its first letter and raises if empty.
        c = static_cast<char16_t>(toLong(a[1]) & 0xFF);
    }
    return Variant::string(std::u16string(static_cast<std::size_t>(n), c));
}

Variant fStrComp(Interp& in, Variant* a, int n) {
    if (a[0].isNull() || a[1].isNull()) return Variant::null();
    int mode = compareMode(a, n, 2);
    std::u16string x = fold(in, toText(a[0]), mode), y = fold(in, toText(a[1]), mode);
    chargeWork(in, x.size() + y.size());
    // After any folding the texts compare by code unit, and the result is reduced to -1, 0 or 1.
    int c = x.compare(y);
    return Variant::integer(static_cast<std::int16_t>(c < 0 ? -1 : c > 0 ? 1 : 0));
}

Variant fStrReverse(Interp& in, Variant* a, int) {
    if (a[0].isNull()) raise(err::InvalidUseOfNull);
    std::u16string s = toText(a[0]);
    chargeWork(in, s.size());
    std::reverse(s.begin(), s.end());
    return Variant::string(std::move(s));
}

Variant fAsc(Interp&, Variant* a, int) {
    if (a[0].isNull()) raise(err::InvalidUseOfNull);
    std::u16string s = toText(a[0]);
    if (s.empty()) raise(err::InvalidCall);
    // The first code unit is narrowed to a 16-bit Integer, so units above 32767 come out negative:
    // 0xFFFF gives -1.
    return Variant::integer(static_cast<std::int16_t>(s[0]));
}

Variant fAscW(Interp&, Variant* a, int) {
    if (a[0].isNull()) raise(err::InvalidUseOfNull);
    std::u16string s = toText(a[0]);
    if (s.empty()) raise(err::InvalidCall);
    return Variant::integer(static_cast<std::int16_t>(s[0]));
}

Variant fChr(Interp&, Variant* a, int) {
    long c = toLong(a[0]);
    // Only 0 to 255 are accepted; anything else raises InvalidCall.
    if (c < 0 || c > 255) raise(err::InvalidCall);
    return Variant::string(std::u16string(1, static_cast<char16_t>(c)));
}

Variant fChrW(Interp&, Variant* a, int) {
    long c = toLong(a[0]);
    if (c < -32768 || c > 65535) raise(err::InvalidCall);
    // Negative codes down to -32768 are masked to 16 bits, so ChrW(-1) equals ChrW(65535).
    return Variant::string(std::u16string(1, static_cast<char16_t>(c & 0xFFFF)));
}

Variant radix(const Variant& v, int base) {
    if (v.isNull()) return Variant::null();
    // Null gives Null and Empty gives "0".
    if (v.isEmpty()) return Variant::string(u"0");
    std::int32_t n = toLong(v);
    std::uint32_t u;
    Variant num = toNumeric(v);
    // Negative values of the 16-bit-or-smaller subtypes are masked to 16 bits, so Hex of Integer
    // -1 is "FFFF" while Long -1 gives "FFFFFFFF".
    if (n < 0 && (num.type() == VarType::Integer || num.type() == VarType::Byte || num.type() == VarType::Boolean))
        u = static_cast<std::uint16_t>(n);
    else
        u = static_cast<std::uint32_t>(n);
    std::string out;
    // Digits come out least significant first and are put in front; the do-while makes zero print
    // as "0".
    do {
        int d = static_cast<int>(u % static_cast<unsigned>(base));
        out.insert(out.begin(), static_cast<char>(d < 10 ? '0' + d : 'A' + d - 10));
        u /= static_cast<unsigned>(base);
    } while (u);
    return Variant::string(asciiToUtf16(out));
}
Variant fHex(Interp&, Variant* a, int) { return radix(a[0], 16); }
Variant fOct(Interp&, Variant* a, int) { return radix(a[0], 8); }

// The byte variants ascb, chrb and lenb map to the same functions as asc, chr and len.
const BuiltinDef kDefs[] = {
    {"len", 1, 1, fLen},          {"left", 2, 2, fLeft},         {"right", 2, 2, fRight},
    {"mid", 2, 3, fMid},          {"instr", 2, 4, fInStr},       {"instrrev", 2, 4, fInStrRev},
    {"replace", 3, 6, fReplace},  {"split", 1, 4, fSplit},       {"join", 1, 2, fJoin},
    {"filter", 2, 4, fFilter},    {"ucase", 1, 1, fUCase},       {"lcase", 1, 1, fLCase},
    {"trim", 1, 1, fTrim},        {"ltrim", 1, 1, fLTrim},       {"rtrim", 1, 1, fRTrim},
    {"space", 1, 1, fSpace},      {"string", 2, 2, fString},     {"strcomp", 2, 3, fStrComp},
    {"strreverse", 1, 1, fStrReverse}, {"asc", 1, 1, fAsc},      {"ascw", 1, 1, fAscW},
    {"ascb", 1, 1, fAsc},         {"chr", 1, 1, fChr},           {"chrw", 1, 1, fChrW},
    {"chrb", 1, 1, fChr},         {"hex", 1, 1, fHex},           {"oct", 1, 1, fOct},
    {"lenb", 1, 1, fLen},
};

}  // namespace

BuiltinTable stringBuiltins() { return {kDefs, sizeof kDefs / sizeof kDefs[0]}; }

}  // namespace quorvel::vbs
