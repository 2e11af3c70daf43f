#include "setup/PictureFiles.h"

#include "presentation/AlphaImage.h"

namespace quorvel {

QString picturePath(const AppFolder& folder, std::string_view dataPath) {
    const auto path = folder.resolve(dataPath);
    return path ? QString::fromStdString(path->string()) : QString();
}

bool loadPicture(AlphaImage& image, const AppFolder& folder, std::string_view dataPath) {
    const QString path = picturePath(folder, dataPath);
    if (path.isEmpty()) {
        image.reset();
        return false;
    }
    return image.loadFile(path);
}

}  // namespace quorvel
