/*
 * Makes an ARGB32 image of the given size, filled entirely with one colour.
 */
#include "presentation/WidgetPictures.h"

namespace quorvel {

QImage flatPicture(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

}  // namespace quorvel
