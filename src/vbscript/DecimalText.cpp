#include "vbscript/DecimalText.h"

#include <locale.h>

#include <charconv>
#include <clocale>
#include <cstdlib>

namespace quorvel::vbs {

namespace {

// The "C" locale as an object of its own, so reading a number never looks at the process locale.
locale_t cLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

// Every digit of a double printed in full: up to 309 before the point, the sign, the point and
// the decimals asked for.
constexpr int kWholeDigits = 330;

std::string formatted(double d, std::chars_format format, int precision) {
    std::string out(static_cast<std::size_t>(kWholeDigits + precision), '\0');
    const auto written = std::to_chars(out.data(), out.data() + out.size(), d, format, precision);
    out.resize(static_cast<std::size_t>(written.ptr - out.data()));
    return out;
}

}  // namespace

double readDecimal(const std::string& text) { return strtod_l(text.c_str(), nullptr, cLocale()); }

std::string significantText(double d, int digits) {
    std::string text = formatted(d, std::chars_format::general, digits);
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string fixedText(double d, int decimals) { return formatted(d, std::chars_format::fixed, decimals); }

}  // namespace quorvel::vbs
