// Qt reads GIF but cannot write it; the game names a few of its pictures ".gif".
#pragma once

#include <QByteArray>
#include <QImage>

namespace assetgen {

// Encodes one still picture as GIF89a. Pixels with alpha below 128 become the transparent
// colour; more than 255 distinct opaque colours are reduced to a 6×7×6 colour cube.
QByteArray encodeGif(const QImage& image);

}  // namespace assetgen
