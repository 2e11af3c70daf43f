#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// A text as a message, a note or a trace line shows it, on one line and with nothing that would
// not show: a tab as "\t", a carriage return as "\r", a line feed as "\n", any other control
// character as "\x" and its two hex digits ("\x7F" for DEL), and the byte-order mark U+FEFF, which
// an editor may leave inside a text where it shows as nothing, as "\uFEFF". Everything else stays
// as it is.
std::string visibleText(std::string_view text);

// Appends one byte of a text the same way (a control character; U+FEFF takes three bytes, whose
// first is kByteOrderMark's).
void appendVisible(std::string& out, char c);

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // U+FEFF in UTF-8
inline constexpr std::string_view kByteOrderMarkShown = "\\uFEFF";

}  // namespace quorvel
