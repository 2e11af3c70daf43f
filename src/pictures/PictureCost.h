#pragma once

#include <QSize>
#include <cstdint>

#include "pictures/PictureHeader.h"

namespace quorvel {

// What reading a picture to be held no larger than a box takes in all, reckoned from its header
// before a byte of it is decoded: the picture Qt's decoder makes (by eighths for a JPEG, to the
// size asked for an 8-bit colour PNG, else whole), what the decoder keeps for itself, and the
// copies that bring the picture to its size and to the 32 bits a pixel it is held at.
struct PictureCost {
    // The picture the decoder makes, and the one held (the picture whole, or no larger than the box).
    QSize decoded;
    QSize held;
    // The pictures a picture read whole is brought down through: first to no more than four times
    // the size held, in the decoder's own format (picking pixels), then smoothly to the size held.
    QSize between;
    // All the reading takes at its height, counted as the sum of everything it makes.
    std::int64_t bytes = 0;
    // What Qt's own allocation bound weighs the decoder's picture at: 4 bytes a pixel, whatever its
    // format.
    std::int64_t decoderPictureBytes = 0;
};

// A picture held at its own size when `box` is invalid or empty, else no larger than `box` (each
// side on its own: it is drawn stretched into the box).
PictureCost pictureCost(const PictureHeader& header, QSize box);

// What a picture of `size` takes at `depth` bits a pixel, its rows padded to whole 32-bit words
// as Qt pads them.
std::int64_t pictureBytes(QSize size, int depth);

}  // namespace quorvel
