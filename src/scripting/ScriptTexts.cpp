/*
 * Shortens and quotes UTF-8 script texts for notes and the trace, and words the hint a note adds
 * for a name that was not found. Both text functions treat a byte as starting a character unless
 * its top two bits are 10, so neither splits a code point.
 */
#include "scripting/ScriptTexts.h"

#include <algorithm>

#include "platform/AppFolder.h"
#include "platform/NearNames.h"
#include "platform/VisibleText.h"

namespace quorvel::scripting {

std::string cutText(std::string_view text, std::size_t maxCharacters) {
    // Only a text of more bytes than characters allowed can be too long; the walk stops there.
    if (text.size() <= maxCharacters) return std::string(text);
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool startsCharacter = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        if (!startsCharacter) continue;
        // With maxCharacters 2 and "aéb" (4 bytes), 'b' at byte 3 is the third start, so "aé" plus
        // kCutMark returns.
        if (characters == maxCharacters) return std::string(text.substr(0, at)) + std::string(kCutMark);
        ++characters;
    }
    // Reached only when the byte count exceeds maxCharacters but the character count does not.
    return std::string(text);
}

std::string quotedText(std::string_view text) {
    constexpr std::size_t kMostShown = 200;
    std::string out = "\"";
    std::size_t end = std::min(text.size(), kMostShown);
    // Not inside a character.
    while (end < text.size() && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    for (std::size_t i = 0; i < end; ++i) appendVisible(out, text[i]);
    // The ellipsis outside the quote shows the text went past the shown part.
    return out + (end < text.size() ? "\"…" : "\"");
}

std::string nearestNamesSaid(std::string_view wanted, const std::vector<std::string>& names) {
    if (wanted.empty()) return {};
    std::vector<std::string> named;
    for (const std::string& name : names)
        if (!name.empty()) named.push_back(name);
    const std::vector<std::string> near = nearNames(wanted, named, true);
    std::vector<std::string> caseAlone;
    for (const std::string& name : near)
        if (asciiLower(name) == asciiLower(wanted)) caseAlone.push_back(name);
    // Case-only matches take the place of the ordinary suggestion, since they are the likelier
    // mistake.
    if (!caseAlone.empty())
        return ": " + quotedChoices(caseAlone, "and") + (caseAlone.size() == 1 ? " differs" : " differ") +
               " from it in letter case alone (names are compared exactly, case included)";
    return near.empty() ? std::string() : " (did you mean " + quotedChoices(near) + "?)";
}

}  // namespace quorvel::scripting
