#include "presentation/DataPicture.h"

#include <cstdio>

#include "battle/Battle.h"
#include "characters/CardFilePictures.h"
#include "platform/PictureNotes.h"
#include "platform/VisibleText.h"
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

namespace {

// Standard error is the program's, and so is the list of files it has named.
void noteOnce(const AppFolder& folder, std::string_view dataPath, const std::string& line) {
    static PictureNotes named;
    const auto file = folder.resolve(dataPath);
    if (!named.first(file ? file->string() : std::string(dataPath))) return;
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

}  // namespace

void noteUnshownPicture(const AppFolder& folder, std::string_view dataPath, std::string_view origin) {
    if (dataPath.empty()) return;
    std::string line = PictureNotes::problem(folder, dataPath, origin);
    if (line.empty())
        line = PictureNotes::namedBy("picture cannot be read: " + PictureNotes::quoted(dataPath) + " (" +
                                         visibleText(dataFilePath(folder, dataPath).toStdString()) + ")",
                                     origin);
    noteOnce(folder, dataPath, line);
}

void noteMissingCardFilePictures(const AppFolder& folder, const CharacterRecords& records,
                                 const battle::TeamSetup& teams) {
    for (int side = 1; side <= 2; ++side) {
        const std::size_t seated = (side == 1 ? teams.us : teams.com).size();
        for (int slot = 1; slot <= static_cast<int>(seated) && slot <= 3; ++slot)
            for (const NamedPicture& picture : cardFilePictures(records, side, slot))
                if (const std::string line = PictureNotes::problem(folder, picture.dataPath, picture.origin);
                    !line.empty())
                    noteOnce(folder, picture.dataPath, line);
    }
}

QImage readDataPicture(const AppFolder& folder, std::string_view dataPath) {
    const QString path = dataFilePath(folder, dataPath);
    return path.isEmpty() ? QImage() : AlphaImage::readFile(path);
}

}  // namespace quorvel
