#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// The characters after the last "." of a file name; the whole name when it has no "."; empty when
// the name ends with ".". Callers compare the result exactly (upper and lower case distinct).
std::string GetFileExtension(std::string_view fileName);

}  // namespace quorvel
