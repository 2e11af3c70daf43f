/*
 * Splits at the last dot only: "card.v1.qveci" gives "qveci", and "readme" gives "readme".
 */
#include "characters/FileExtension.h"

namespace quorvel {

std::string GetFileExtension(std::string_view fileName) {
    const auto dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return std::string(fileName);
    return std::string(fileName.substr(dot + 1));
}

}  // namespace quorvel
