#include "pictures/PictureCost.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

std::int64_t pictureBytes(QSize size, int depth) {
    if (size.isEmpty()) return 0;
    return (static_cast<std::int64_t>(size.width()) * depth + 31) / 32 * 4 * size.height();
}

namespace {

// The size libjpeg decodes at for Qt's decoder asked for `held`: M/8 of the picture, M the
// smallest that still gives at least the size asked (Qt's choice, then libjpeg's rounding up).
QSize eighths(QSize own, QSize held) {
    const double f = std::min(static_cast<double>(own.width()) / held.width(),
                              static_cast<double>(own.height()) / held.height());
    const int m = std::clamp(static_cast<int>(std::ceil(8 / f)), 1, 8);
    const auto side = [m](int n) { return static_cast<int>((static_cast<std::int64_t>(n) * m + 7) / 8); };
    return QSize(side(own.width()), side(own.height()));
}

}  // namespace

PictureCost pictureCost(const PictureHeader& header, QSize box) {
    using Scaling = PictureHeader::Scaling;
    const QSize own = header.size;
    PictureCost cost;
    cost.held = box.isValid() && !box.isEmpty() ? own.boundedTo(box) : own;
    const bool whole = cost.held == own;
    const std::int64_t held = pictureBytes(cost.held, 32);
    cost.bytes = header.decoderBytes;
    if (whole) {
        // Decoded whole, and made 32-bit where it is not (a copy beside it).
        cost.decoded = own;
        cost.bytes += pictureBytes(own, header.depth) + (header.depth == 32 ? 0 : held);
    } else if (header.scaling == Scaling::Exact) {
        // Qt sums the rows into the size asked.
        cost.decoded = cost.held;
        cost.bytes += 3 * held;
    } else if (header.scaling == Scaling::Eighths) {
        // Decoded at some eighths of the size, then smoothly scaled by Qt (a grey one through a
        // 32-bit copy), then made 32-bit.
        cost.decoded = eighths(own, cost.held);
        cost.bytes += pictureBytes(cost.decoded, header.depth) + (header.depth == 32 ? 0 : pictureBytes(cost.decoded, 32)) +
                      2 * held;
    } else {
        cost.decoded = own;
        cost.between = own.boundedTo(cost.held * 4);
        cost.bytes += pictureBytes(own, header.depth) + pictureBytes(cost.between, header.depth) +
                      pictureBytes(cost.between, 32) + held;
    }
    cost.decoderPictureBytes = 4LL * cost.decoded.width() * cost.decoded.height();
    return cost;
}

}  // namespace quorvel
