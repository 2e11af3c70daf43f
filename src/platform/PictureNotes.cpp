#include "platform/PictureNotes.h"

#include <system_error>

namespace quorvel {

std::string PictureNotes::problem(const AppFolder& folder, std::string_view dataPath) {
    if (dataPath.empty()) return {};
    const auto path = folder.resolve(dataPath);
    if (!path) return "picture not shown: " + std::string(dataPath) + " leaves the game's folder";
    std::error_code ec;
    if (std::filesystem::is_regular_file(*path, ec)) return {};
    return "picture not found: " + std::string(dataPath) + " (" + path->string() + ")";
}

}  // namespace quorvel
