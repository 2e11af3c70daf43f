#include "presentation/DataPicture.h"

#include "presentation/AlphaImage.h"

namespace quorvel {

QString dataFilePath(const AppFolder& folder, std::string_view dataPath) {
    const auto path = folder.resolve(dataPath);
    return path ? QString::fromStdString(path->string()) : QString();
}

bool loadDataPicture(AlphaImage& image, const AppFolder& folder, std::string_view dataPath) {
    image.reset();
    const QString path = dataFilePath(folder, dataPath);
    return !path.isEmpty() && image.loadFile(path);
}

QImage readDataPicture(const AppFolder& folder, std::string_view dataPath) {
    const QString path = dataFilePath(folder, dataPath);
    return path.isEmpty() ? QImage() : AlphaImage::readFile(path);
}

}  // namespace quorvel
