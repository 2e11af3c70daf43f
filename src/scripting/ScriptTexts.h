#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::scripting {

// The mark that ends a script's text the game has cut short (ScriptLimits.h says how short).
inline constexpr std::string_view kCutMark = "…";

// `text` (UTF-8) when it has at most `maxCharacters` characters, else its first `maxCharacters`
// characters followed by kCutMark. A character is a whole code point: a cut never splits one.
std::string cutText(std::string_view text, std::size_t maxCharacters);

// A script's text, a name or an identifier as a note or the trace shows it: in double quotes, so
// that a blank shows, on one line with its control characters escaped (visibleText), and not the
// whole of a long one.
std::string quotedText(std::string_view text);

// What a note adds to "no buff script is named "ew_ember"": the names that differ from it in
// letter case alone (": "EW_EMBER" differs from it in letter case alone …"), else the nearest
// (" (did you mean "EW_EMBR"?)"), else nothing.
std::string nearestNamesSaid(std::string_view wanted, const std::vector<std::string>& names);

}  // namespace quorvel::scripting
