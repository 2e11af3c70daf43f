#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace quorvel::guide::testing {

// The character guide's lines, as an author reads them.
inline std::vector<std::string> guideLines() {
    std::ifstream in(std::filesystem::path(QUORVEL_SOURCE_DIR) / "docs/characters.md", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines after the guide's line `marker` up to the first empty one.
inline std::vector<std::string> sectionAfter(const std::vector<std::string>& guide, const std::string& marker) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < guide.size(); ++i) {
        if (guide[i] != marker) continue;
        for (++i; i < guide.size() && !guide[i].empty(); ++i) out.push_back(guide[i]);
        break;
    }
    return out;
}

}  // namespace quorvel::guide::testing
