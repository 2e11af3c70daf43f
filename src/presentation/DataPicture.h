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

// Names on standard error, once per file for the run, a picture that a character file or a script
// names and that could not be shown (its place stays blank): which file, and whether it is missing,
// unreadable or outside the game's folder. The game's own pictures are not its business.
void noteUnshownPicture(const AppFolder& folder, std::string_view dataPath);
// A data picture read once for several controls; null when missing.
QImage readDataPicture(const AppFolder& folder, std::string_view dataPath);

}  // namespace quorvel
