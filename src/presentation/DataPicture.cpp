#include "presentation/DataPicture.h"

#include <cstdio>

#include "platform/PictureNotes.h"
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

void noteUnshownPicture(const AppFolder& folder, std::string_view dataPath) {
    if (dataPath.empty()) return;
    // Standard error is the program's, and so is the list of files it has named.
    static PictureNotes named;
    std::string line = PictureNotes::problem(folder, dataPath);
    if (line.empty())
        line = "picture cannot be read: " + std::string(dataPath) + " (" +
               dataFilePath(folder, dataPath).toStdString() + ")";
    const auto file = folder.resolve(dataPath);
    if (!named.first(file ? file->string() : std::string(dataPath))) return;
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

QImage readDataPicture(const AppFolder& folder, std::string_view dataPath) {
    const QString path = dataFilePath(folder, dataPath);
    return path.isEmpty() ? QImage() : AlphaImage::readFile(path);
}

}  // namespace quorvel
