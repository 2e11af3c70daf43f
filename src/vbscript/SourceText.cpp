/*
 * Finds the first line on which a given text stands in script code, scanning each line with three
 * flags: inside a string literal, inside a bracketed name, and at a statement start, where Rem may
 * open a comment. Lines are split on newline only, so a trailing carriage return counts as blank
 * space.
 */
#include "vbscript/SourceText.h"

namespace quorvel::vbs {

namespace {

// Matches Rem without regard to case by setting bit 0x20 of each byte, and only as a whole word:
// in `Remove` the fourth byte is a letter.
bool isRem(std::string_view line, std::size_t i) {
    if (line.size() - i < 3) return false;
    for (std::size_t k = 0; k < 3; ++k)
        if ((line[i + k] | 0x20) != "rem"[k]) return false;
    return line.size() - i == 3 || line[i + 3] == ' ' || line[i + 3] == '\t' || line[i + 3] == '\r';
}

}  // namespace

std::optional<int> firstLineInCode(std::string_view source, std::string_view character) {
    if (character.empty()) return std::nullopt;
    int number = 0;
    for (std::size_t start = 0; start < source.size();) {
        std::size_t end = source.find('\n', start);
        if (end == std::string_view::npos) end = source.size();
        const std::string_view line = source.substr(start, end - start);
        start = end + 1;
        ++number;
        // A line without the text anywhere is passed over unscanned, though it is still counted.
        if (line.find(character) == std::string_view::npos) continue;
        bool inString = false, inBrackets = false, statementStart = true;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (inString) {
                if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') ++i;
                else if (c == '"') inString = false;
                continue;
            }
            if (inBrackets) {
                // A name in brackets is code, whatever it holds.
                if (c == ']') inBrackets = false;
            } else {
                if (c == '\'' || (statementStart && isRem(line, i))) break;
                // Blank space leaves statementStart as it was, so in `x = 1 :  Rem note` the Rem
                // after the colon still opens a comment.
                if (c == ' ' || c == '\t' || c == '\r') continue;
                statementStart = c == ':';
                if (c == '"') inString = true;
                if (c == '[') inBrackets = true;
            }
            if (line.substr(i).starts_with(character)) return number;
        }
    }
    return std::nullopt;
}

}  // namespace quorvel::vbs
