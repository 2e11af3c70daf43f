#pragma once

#include <QByteArray>
#include <QSize>
#include <cstdint>
#include <optional>

class QIODevice;

namespace quorvel {

// What a picture file's header says, read without decoding a pixel and without Qt: enough to reckon
// what Qt's decoder of its format takes before it is given a byte. Each format's decoder makes its
// picture at a size and a depth of its own, keeps buffers of its own besides, and reads the texts
// and profiles the file carries; the header tells all of them.
struct PictureHeader {
    // Qt's name of the decoder that reads the file: "png", "jpeg", "gif", "bmp", "ico", "cur",
    // "pbm", "pgm", "ppm", "xbm" or "xpm".
    QByteArray format;
    // The picture the decoder makes when it reads the file whole, and the bits a pixel of it.
    QSize size;
    int depth = 32;
    // How the decoder reads a picture smaller than it is: not at all (it decodes it whole, and it is
    // brought to its size afterwards), to the size asked (Qt's PNG decoder, for 8-bit colour
    // pictures that are not interlaced), or by eighths (JPEG: libjpeg decodes at 1/8 to 8/8 of the
    // size, every coefficient of a progressive file kept whole).
    enum class Scaling { Whole, Exact, Eighths };
    Scaling scaling = Scaling::Whole;
    // What the decoder keeps for itself while it reads, besides the picture it makes: a JPEG's
    // coefficients and rows and the markers Qt keeps, a PNG's rows and texts, an icon's picture
    // before it becomes 32-bit.
    std::int64_t decoderBytes = 0;
    // The fewest bytes a file can hold this picture in, compressed at the best its format allows:
    // a file shorter than that is cut short, or its header lies.
    std::int64_t leastFileBytes = 0;
};

// The header of the picture in `file`, read from its start; the device is left anywhere. None when
// the bytes are no picture of a format Qt reads here, or one its decoder would turn away (a JPEG
// of 12-bit samples, a BMP holding a JPEG, a side of more than 1,048,576 pixels), so that nothing
// is decoded that was not reckoned.
std::optional<PictureHeader> readPictureHeader(QIODevice& file);

// What each format's header is read through at most: a JPEG's markers before its first scan, a
// PNG's chunks and a GIF's blocks before its picture. A file with more is no picture the game reads.
inline constexpr std::int64_t kHeaderBytesRead = 64LL * 1024 * 1024;
inline constexpr int kHeaderPartsRead = 100000;

}  // namespace quorvel
