#pragma once

#include <optional>
#include <string_view>

namespace quorvel::vbs {

// The first line (from 1) on which `character` stands in a script's code: anywhere but in a
// string ("…", with "" for a quote inside) or a comment (' or Rem to the line's end). Nothing when
// it stands only in strings and comments, or nowhere. A host that read the script's bytes with a
// stand-in for those it could not read (U+FFFD) asks so whether the script is still the one its
// author wrote: in a comment or a message the stand-in changes nothing the script does.
std::optional<int> firstLineInCode(std::string_view source, std::string_view character);

}  // namespace quorvel::vbs
