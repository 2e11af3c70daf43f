#pragma once

#include <QImage>
#include <QString>
#include <string_view>

#include "platform/AppFolder.h"

namespace quorvel {

class AlphaImage;

// The real path of a picture named by data (a character file, a script, the game's own folder
// layout), or the empty text when the path may not be followed.
QString dataPicturePath(const AppFolder& folder, std::string_view dataPath);

// Loads a data picture into a control. A missing, unreadable or refused picture leaves the control
// empty: a broken character file must never stop a battle.
bool loadDataPicture(AlphaImage& image, const AppFolder& folder, std::string_view dataPath);

// A picture of one flat colour, for the boxes the widgets draw themselves.
QImage flatPicture(int width, int height, QColor colour);

// The pictures the battle widgets show from the game's folder.
namespace widgetPictures {
inline constexpr const char* kCardFlip = "gif\\system\\cardflip.png";
inline constexpr const char* kCardBackActive = "gif\\system\\cardbackactive.png";
inline constexpr const char* kCardBackPassive = "gif\\system\\cardbackpassive.png";
inline constexpr const char* kTalkBubble = "gif\\system\\talkbubble.png";
inline constexpr const char* kPhaseSheet = "gif\\system\\cardback\\CBturn.png";
inline constexpr const char* kDistanceSheet = "gif\\system\\cardback\\CBrge.png";
inline constexpr const char* kUnknownPerson = "gif\\system\\personunknown.jpg";
inline constexpr const char* kIntroUpper = "gif\\system\\introup.png";
inline constexpr const char* kIntroLower = "gif\\system\\introdown.png";
inline constexpr const char* kIntroStrip = "\\gif\\system\\startupjpg.png";
inline constexpr const char* kChangeOk = "\\gif\\system\\changeok_1.bmp";
inline constexpr const char* kChangeOkHover = "\\gif\\system\\changeok_2.bmp";
}  // namespace widgetPictures

}  // namespace quorvel
