// One function per group of pictures; each draws its group into the output folder.
#pragma once

#include "Art.h"

namespace assetgen {

void makePagePictures(Output& out);    // page backgrounds, banners, unknown card, win/lose
void makeButtonPictures(Output& out);  // setup-page buttons and the OK pictures
void makeCardPictures(Output& out);    // action-card faces, event cards, card back
void makeBoardPictures(Output& out);   // battle board plates, lamps, intro strips
void makeStripPictures(Output& out);   // distance strip, move buttons and arrows
void makeIconPictures(Output& out);    // dice, status icons, card-back sprite sheets
void makeMapPictures(Output& out);     // the fourteen stage pictures
void makeWidgetPictures(Output& out);  // card back pages, flip button, speech bubble

}  // namespace assetgen
