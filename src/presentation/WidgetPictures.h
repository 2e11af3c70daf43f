#pragma once

#include <QColor>
#include <QImage>

namespace quorvel {

// A picture of one flat colour, for the boxes the widgets draw themselves.
QImage flatPicture(int width, int height, QColor colour);

// The pictures the character-side widgets show from the game's folder.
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
