#include "platform/PictureNotes.h"

#include <system_error>

#include "platform/VisibleText.h"

namespace quorvel {

std::string PictureNotes::problem(const AppFolder& folder, std::string_view dataPath, std::string_view origin) {
    if (dataPath.empty()) return {};
    std::string why;
    const auto path = folder.resolve(dataPath, &why);
    // Why in the resolver's words: leaving the folder, a name too long, a NUL.
    if (!path) return namedBy("picture not shown: " + quoted(dataPath) + " " + why, origin);
    std::error_code ec;
    if (std::filesystem::is_regular_file(*path, ec)) return {};
    return namedBy("picture not found: " + quoted(dataPath) + " (" + visibleText(path->string()) + ")", origin);
}

std::string PictureNotes::quoted(std::string_view dataPath) { return "\"" + visibleText(dataPath) + "\""; }

std::string PictureNotes::pastBudget(std::string_view dataPath, const std::string& path, int width, int height,
                                     std::int64_t budgetBytes, std::string_view origin) {
    return namedBy("picture not shown: " + quoted(dataPath) + " (" + visibleText(path) + "): its " +
                       std::to_string(width) + " × " + std::to_string(height) +
                       " pixels would take the pictures held past their " +
                       std::to_string(budgetBytes / (1024 * 1024)) + " MB",
                   origin);
}

std::string PictureNotes::namedBy(std::string line, std::string_view origin) {
    if (!origin.empty()) line += ", named by " + visibleText(origin);
    return line;
}

}  // namespace quorvel
