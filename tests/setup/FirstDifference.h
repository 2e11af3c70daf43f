#pragma once

#include <sstream>
#include <string>

namespace quorvel::test {

// The first line where two records part, with its number; empty when they are the same.
inline std::string firstDifference(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string p, q;
    for (int line = 1;; ++line) {
        const bool more = static_cast<bool>(std::getline(x, p)), moreToo = static_cast<bool>(std::getline(y, q));
        if (!more && !moreToo) return "";
        if (more != moreToo || p != q) return "line " + std::to_string(line) + ": \"" + p + "\" against \"" + q + "\"";
    }
}

}  // namespace quorvel::test
