#include "scripting/ScriptTexts.h"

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

}  // namespace quorvel::scripting
