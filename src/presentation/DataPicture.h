#pragma once

#include <QImage>
#include <QString>
#include <string_view>

#include "platform/AppFolder.h"

namespace quorvel {

class AlphaImage;

// The real path of a data file named Windows-style, or the empty text when it may not be followed.
QString dataFilePath(const AppFolder& folder, std::string_view dataPath);

// Resets the control and loads a data picture into it; a missing picture shows nothing.
bool loadDataPicture(AlphaImage& image, const AppFolder& folder, std::string_view dataPath);
// A data picture read once for several controls; null when missing.
QImage readDataPicture(const AppFolder& folder, std::string_view dataPath);

}  // namespace quorvel
