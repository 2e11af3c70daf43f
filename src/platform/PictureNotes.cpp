/*
 * Builds the one-line notes for pictures the game cannot show. problem() resolves a data path
 * through AppFolder and checks what lies there, while pastBudget, pastReadingLimit and cutShort
 * word the cases found after the file was checked. Each of them ends in namedBy(), which appends
 * the origin, and every path and name goes through visibleText before it is quoted.
 */
#include "platform/PictureNotes.h"

#include <system_error>

#include "platform/VisibleText.h"

namespace quorvel {

std::string PictureNotes::problem(const AppFolder& folder, std::string_view dataPath, std::string_view origin) {
    // Nothing named: no note, even though resolve() would have accepted the empty path.
    if (dataPath.empty()) return {};
    std::string why;
    const auto path = folder.resolve(dataPath, &why);
    // Why in the resolver's words: leaving the folder, a name too long, a NUL.
    if (!path) return namedBy("picture not shown: " + quoted(dataPath) + " " + why, origin);
    std::error_code ec;
    // The status follows links. A missing file, or one whose status cannot be read (type none), is
    // neither a regular file nor existing, so it falls through to the not-found line.
    const std::filesystem::file_status status = std::filesystem::status(*path, ec);
    if (std::filesystem::is_regular_file(status)) return {};
    // A folder, FIFO or device exists without being a regular file; it is only statted here, never
    // opened.
    if (std::filesystem::exists(status))
        return namedBy("picture not shown: " + quoted(dataPath) + " (" + visibleText(path->string()) + ") is no picture file",
                       origin);
    return namedBy("picture not found: " + quoted(dataPath) + " (" + visibleText(path->string()) + ")", origin);
}

std::string PictureNotes::quoted(std::string_view dataPath) { return "\"" + visibleText(dataPath) + "\""; }

namespace {

// "picture not shown: "DATAPATH" (PATH): WHY", for a file that is there.
std::string notShown(std::string_view dataPath, const std::string& path, const std::string& why,
                     std::string_view origin) {
    return PictureNotes::namedBy(
        "picture not shown: " + PictureNotes::quoted(dataPath) + " (" + visibleText(path) + "): " + why, origin);
}

// The "×" is a multi-byte UTF-8 character written literally into the note.
std::string pixels(int width, int height) {
    return std::to_string(width) + " × " + std::to_string(height) + " pixels";
}

// Whole mebibytes, rounded down: a budget of 1572864 bytes (1.5 MiB) reads "1 MB", and anything
// under 1 MiB reads "0 MB".
std::string megabytes(std::int64_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MB"; }

}  // namespace

std::string PictureNotes::pastBudget(std::string_view dataPath, const std::string& path, int width, int height,
                                     std::int64_t budgetBytes, std::string_view origin) {
    return notShown(dataPath, path,
                    "its " + pixels(width, height) + " would take the pictures held past their " + megabytes(budgetBytes),
                    origin);
}

std::string PictureNotes::pastReadingLimit(std::string_view dataPath, const std::string& path, int width, int height,
                                           std::int64_t limitBytes, std::string_view origin) {
    return notShown(dataPath, path,
                    "reading its " + pixels(width, height) + " would take more than " + megabytes(limitBytes), origin);
}

std::string PictureNotes::cutShort(std::string_view dataPath, const std::string& path, int width, int height,
                                   std::int64_t fileBytes, std::string_view origin) {
    return notShown(dataPath, path,
                    "its header gives " + pixels(width, height) + ", more than its " + std::to_string(fileBytes) +
                        " bytes can hold",
                    origin);
}

// Takes the line by value so the suffix is appended to the caller's text without a second copy.
std::string PictureNotes::namedBy(std::string line, std::string_view origin) {
    // An empty origin leaves the line as it is, with no trailing ", named by".
    if (!origin.empty()) line += ", named by " + visibleText(origin);
    return line;
}

}  // namespace quorvel
