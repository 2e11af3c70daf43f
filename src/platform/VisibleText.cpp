/*
 * Turns a text into one visible line: tabs, carriage returns and line feeds become backslash
 * escapes, other control bytes become "\x" and two hex digits, and each byte-order mark becomes
 * its shown form, while every other byte, including the bytes of other UTF-8 characters, is copied
 * as it is.
 */
#include "platform/VisibleText.h"

#include <algorithm>

namespace quorvel {

namespace {
// The cast to unsigned char keeps bytes of 0x80 and above, which are parts of multi-byte UTF-8
// characters, from counting as negative and so being escaped.
bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }
}  // namespace

void appendVisible(std::string& out, char c) {
    switch (c) {
        case '\t':
            out += "\\t";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\n':
            out += "\\n";
            return;
        default:
            break;
    }
    if (!isControl(c)) {
        out += c;
        return;
    }
    constexpr const char* kHex = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(c);
    out += "\\x";
    // High nibble, then low nibble: DEL, 0x7F, gives '7' then 'F'.
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

std::string visibleText(std::string_view text) {
    // When there is nothing to escape, the text is returned as a plain copy and no per-byte loop
    // runs.
    if (std::none_of(text.begin(), text.end(), isControl) && text.find(kByteOrderMark) == std::string_view::npos)
        return std::string(text);
    std::string out;
    // The reserve leaves a little room beyond the input, since each escape makes the text longer.
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The whole mark is matched before its first byte could reach appendVisible, which would
        // copy that byte unchanged.
        if (text.substr(i).starts_with(kByteOrderMark)) {
            out += kByteOrderMarkShown;
            // This skips the rest of the mark, and the loop's ++i steps past its last byte: a
            // three-byte mark at i = 0 leaves i at 2, and the next pass starts at 3.
            i += kByteOrderMark.size() - 1;
        } else {
            appendVisible(out, text[i]);
        }
    }
    return out;
}

}  // namespace quorvel
