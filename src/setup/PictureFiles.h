#pragma once

#include <QString>
#include <string_view>

#include "platform/AppFolder.h"

namespace quorvel {

class AlphaImage;

// The real path of a data picture, or the empty text when it may not be followed.
QString picturePath(const AppFolder& folder, std::string_view dataPath);

// Loads a data picture into a control (read off the window's thread); a missing picture shows
// nothing.
void loadPicture(AlphaImage& image, const AppFolder& folder, std::string_view dataPath);

}  // namespace quorvel
