#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include "platform/AppFolder.h"

namespace quorvel {

class AlphaImage;
class CharacterRecords;
namespace battle {
struct TeamSetup;
}

// The real path of a data file named Windows-style, or the empty text when it may not be followed.
QString dataFilePath(const AppFolder& folder, std::string_view dataPath);

// Resets the control and loads a data picture into it (AlphaImage::loadFile); a missing picture
// shows nothing. `shown` hears once whether it shows.
void loadDataPicture(AlphaImage& image, const AppFolder& folder, std::string_view dataPath,
                     std::function<void(bool shown)> shown = {});
// The same for a picture a character file or a script names: one that cannot be shown is named
// (noteUnshownPicture, with `origin`) once that is known.
void showDataPicture(AlphaImage& image, const AppFolder& folder, std::string_view dataPath,
                     std::string_view origin = {}, std::function<void(bool shown)> shown = {});

// Names on standard error, once per file for the run, a picture that a character file or a script
// names and that could not be shown (its place stays blank): which file, and whether it is missing,
// unreadable, outside the game's folder, too big to read or past the pictures' budget
// (PictureMemory), and what named it when `origin` says, or else the card file's key that named it
// when it is a seated character's. The game's own pictures are not its business.
void noteUnshownPicture(const AppFolder& folder, std::string_view dataPath, std::string_view origin = {});
// Before the battle shows them: the seated characters' pictures from their card files that are
// not there, each named with its key and file, which the screen showing it could not say. What
// named each is kept for the note of one the window cannot show.
void noteMissingCardFilePictures(const AppFolder& folder, const CharacterRecords& records,
                                 const battle::TeamSetup& teams);
// A data picture read once for several controls: `arrived` hears it on the window's thread (null
// when missing), unless `context` is gone by then.
void readDataPicture(const AppFolder& folder, std::string_view dataPath, QObject* context,
                     std::function<void(const QImage&)> arrived);

}  // namespace quorvel
