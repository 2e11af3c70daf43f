#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vbscript/Variant.h"

namespace quorvel::vbs {

// UTF-8 (the program's text) to UTF-16 (the script's) and back. Broken UTF-8 becomes U+FFFD.
std::u16string utf8ToUtf16(std::string_view s);
std::string utf16ToUtf8(std::u16string_view s);
std::u16string asciiToUtf16(std::string_view s);

// VBScript's conversions between subtypes. Each raises VBScript's error (13 Type mismatch,
// 94 Invalid use of Null, 6 Overflow) where VBScript does.
double toDouble(const Variant& v);
bool toBool(const Variant& v);
std::u16string toText(const Variant& v);
std::int32_t toLong(const Variant& v);     // rounds halves to even
std::int16_t toInteger(const Variant& v);  // rounds halves to even
// A number of the value's own subtype: strings become Double, Empty becomes Integer 0,
// objects give their default value.
Variant toNumeric(const Variant& v);
// The value a variant stands for: an object's default property, else the variant itself.
Variant defaultValue(const Variant& v);

// Parses text the way VBScript reads a number out of a string: blanks around it, a sign,
// decimals, an exponent, &H and &O. False when the text is not a number.
bool parseNumber(std::u16string_view text, double& out);
bool parseDate(std::u16string_view text, double& out);

double roundHalfEven(double d);
// Number to text exactly as VBScript writes it: 15 significant digits for a Double, 7 for a
// Single, "E+16" style exponents.
std::u16string formatNumber(double d, int significant);
std::u16string formatCurrency(std::int64_t scaled);
// A number as a Currency count of ten-thousandths, rounded half to even; false when it does not
// fit (the range ends at 922 337 203 685 477.5807). Whole numbers are scaled exactly, since a
// Double product loses the last digits near the edge.
bool toCurrencyScaled(double d, std::int64_t& out);
std::u16string formatDate(double serial);

// Date serials count days from 30 December 1899, the fraction is the time of day.
double dateFromParts(int year, int month, int day);
double timeFromParts(int hour, int minute, int second);
struct DateParts {
    int year, month, day, hour, minute, second, weekday;  // weekday 1 = Sunday
};
DateParts dateParts(double serial);

std::u16string typeName(const Variant& v);

// Case folding for names and text comparison (ASCII and Latin letters; other text compares as is).
char16_t foldCase(char16_t c);
std::u16string upper(std::u16string_view s);
std::u16string lower(std::u16string_view s);

}  // namespace quorvel::vbs
