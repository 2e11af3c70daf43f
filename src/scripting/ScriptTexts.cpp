#include "scripting/ScriptTexts.h"

#include <algorithm>

namespace quorvel::scripting {

std::string cutText(std::string_view text, std::size_t maxCharacters) {
    // Only a text of more bytes than characters allowed can be too long; the walk stops there.
    if (text.size() <= maxCharacters) return std::string(text);
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool startsCharacter = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        if (!startsCharacter) continue;
        if (characters == maxCharacters) return std::string(text.substr(0, at)) + std::string(kCutMark);
        ++characters;
    }
    return std::string(text);
}

std::string quotedText(std::string_view text) {
    constexpr std::size_t kMostShown = 200;
    std::string out = "\"";
    std::size_t end = std::min(text.size(), kMostShown);
    // Not inside a character.
    while (end < text.size() && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    for (std::size_t i = 0; i < end; ++i) {
        const char c = text[i];
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (static_cast<unsigned char>(c) < 0x20)
            out += ' ';
        else
            out += c;
    }
    return out + (end < text.size() ? "\"…" : "\"");
}

}  // namespace quorvel::scripting
