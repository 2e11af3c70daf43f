/*
 * Turns a data-picture name into a path through `dataFilePath` and loads it into an `AlphaImage`,
 * clearing the image when no path is given.
 */
#include "setup/PictureFiles.h"

#include "presentation/AlphaImage.h"
#include "presentation/DataPicture.h"

namespace quorvel {

QString picturePath(const AppFolder& folder, std::string_view dataPath) { return dataFilePath(folder, dataPath); }

void loadPicture(AlphaImage& image, const AppFolder& folder, std::string_view dataPath) {
    const QString path = picturePath(folder, dataPath);
    // An empty path means the picture may not be followed. The image is reset, so an earlier
    // picture does not stay on show.
    if (path.isEmpty()) {
        image.reset();
        return;
    }
    image.loadFile(path);
}

}  // namespace quorvel
