// The five pictures of one character, at the sizes the game shows them (15 twips = 1 pixel).
#pragma once

#include "Roster.h"

#include <QImage>
#include <QSize>

namespace charactergen {

// The mode-select and battle card: 2535 × 3615 twips.
inline constexpr QSize kCardSize{169, 241};
// The versus-intro portrait: tall enough to rise from the bottom strip, narrower than half the window.
inline constexpr QSize kPortraitSize{270, 400};
// The standing figure on the board (its box is 5775 × 4935 twips with the shadow).
inline constexpr QSize kFigureSize{200, 280};
inline constexpr QSize kShadowSize{200, 40};
// The distance-strip figure: the strip is 1215 twips high.
inline constexpr QSize kStripSize{120, 80};

QImage cardPicture(const Character& c);
QImage portraitPicture(const Character& c);
QImage figurePicture(const Character& c);
QImage shadowPicture();
QImage stripPicture(const Character& c);
// The skill cut-in banner the skill scripts show beside the battle: 6000 × 2250 twips.
inline constexpr QSize kCutInSize{400, 150};
QImage cutInPicture(const Character& c);

}  // namespace charactergen
