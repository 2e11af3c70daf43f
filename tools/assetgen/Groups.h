// One function per group of pictures; each draws its group into the output folder.
#pragma once

#include "Art.h"

namespace assetgen {

void makePagePictures(Output& out);    // page backgrounds, banners, unknown card, win/lose
void makeButtonPictures(Output& out);  // setup-page buttons and the OK pictures

}  // namespace assetgen
