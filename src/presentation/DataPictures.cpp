/*
 * Turns a Windows-style data path into a real file path through the app folder, loads such a
 * picture into a control, and makes pictures of one flat colour.
 */
#include "presentation/DataPictures.h"

#include "presentation/AlphaImage.h"

namespace quorvel {

QString dataPicturePath(const AppFolder& folder, std::string_view dataPath) {
    if (dataPath.empty()) return {};
    const auto path = folder.resolve(dataPath);
    return path ? QString::fromStdString(path->string()) : QString();
}

bool loadDataPicture(AlphaImage& image, const AppFolder& folder, std::string_view dataPath) {
    const QString path = dataPicturePath(folder, dataPath);
    // A path that leads nowhere still resets the control, so no earlier picture stays showing.
    if (path.isEmpty()) {
        image.reset();
        return false;
    }
    return image.loadFile(path);
}

QImage flatPicture(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

}  // namespace quorvel
