#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "pictures/PictureCost.h"
#include "pictures/PictureHeader.h"

class QFile;
class QIODevice;

namespace quorvel {

// Why a picture file gave no picture.
struct PictureRefusal {
    enum class Why {
        None,
        // A FIFO, a device or a folder: never opened to be read.
        NoPictureFile,
        // No picture of a format read here, or one its decoder could not read.
        Unreadable,
        // Its header gives more pixels than its bytes can hold, compressed at the best its format
        // allows: cut short, or a header that lies.
        CutShort,
        // Reading it would take more than it may: more than the bound of what reads take, or, for a
        // header that gives a smaller picture than the decoder makes, more than that size needs.
        PastReadingLimit,
    };
    Why why = Why::None;
    // CutShort and PastReadingLimit: the size its header gives.
    QSize size;
    // CutShort: the file's bytes; PastReadingLimit: what its reading may take.
    std::int64_t bytes = 0;
};

// The picture file at `path`, opened to be read, or null: `why` tells NoPictureFile for a FIFO, a
// device or a folder (looked at once opened, without waiting for a writer), Unreadable for any
// other file that cannot be opened.
std::unique_ptr<QFile> openPictureFile(const QString& path, PictureRefusal::Why* why);

// A reading of the picture in a file reckoned before a byte of it is decoded, for it to be held no
// larger than a box: refused already when its header is unreadable, cut short, or its reading
// would take more than `readingBound` bytes.
struct PicturePlan {
    PictureHeader header;
    PictureCost cost;
    PictureRefusal refusal;
};
PicturePlan planPictureRead(QIODevice& file, QSize box, std::int64_t readingBound);

// The picture a plan that was not refused reads, at the size held, 32 bits a pixel
// (ARGB32_Premultiplied), and the size its header gives as Qt reads it (the picture's own size);
// or no picture and why. A picture whose decoder would make more than the size its header gives
// needs (8 bytes a pixel, 1 MB at least) is a header that lies: it is refused before it is
// decoded. What Qt's decoders say while they read a picture that is refused never reaches the
// terminal; a broken picture's words pass on.
// `mayDecode`, when given, is asked last before the decoding, once the header's size is known: a
// reading it stops gives no picture and no refusal of its own (`stopped`).
struct PictureReading {
    QImage image;
    QSize told;
    PictureRefusal refusal;
    bool stopped = false;
};
PictureReading readPlannedPicture(QIODevice& file, const PicturePlan& plan,
                                  const std::function<bool(QSize told)>& mayDecode = {});

// What the readings of pictures that run at once may take together (each reckoned before it
// starts): with what the window holds, the game stays well under a gigabyte whatever the files.
inline constexpr std::int64_t kReadingBoundBytes = 384LL * 1024 * 1024;

// The least a header that lies may take beyond its size's need, however small it says it is.
inline constexpr std::int64_t kLyingHeaderLeastBytes = 1024 * 1024;

// Qt's own bound on a decoder's picture, process-wide, set once before the first reading (at the
// reading bound, unless set before): the last guard behind the reckoning, never met by a picture
// reckoned right. Qt weighs a picture at 4 bytes a pixel, whatever its format; so does the
// reckoning (PictureCost::decoderPictureBytes).
void boundPictureDecoders(std::int64_t bytes);

}  // namespace quorvel
