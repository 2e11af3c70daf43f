#include "presentation/DataPicture.h"

#include <cstdio>

#include "battle/Battle.h"
#include "characters/CardFilePictures.h"
#include "platform/PictureNotes.h"
#include "platform/VisibleText.h"
#include "presentation/AlphaImage.h"
#include "presentation/PictureMemory.h"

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
    const QString path = dataFilePath(folder, dataPath);
    if (const QSize size = PictureMemory::refusedSize(path); line.empty() && size.isValid())
        line = PictureNotes::pastBudget(dataPath, path.toStdString(), size.width(), size.height(),
                                        PictureMemory::kBudgetBytes, origin);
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
            for (const NamedPicture& picture : cardFilePictures(records, side, slot)) {
                std::string line = PictureNotes::problem(folder, picture.dataPath, picture.origin);
                // One that alone would take the pictures held past their budget is never shown.
                const QString path = dataFilePath(folder, picture.dataPath);
                if (const QSize size = line.empty() ? PictureMemory::headerSize(path) : QSize();
                    size.isValid() && PictureMemory::readingBytes(size) > PictureMemory::kBudgetBytes)
                    line = PictureNotes::pastBudget(picture.dataPath, path.toStdString(), size.width(), size.height(),
                                                    PictureMemory::kBudgetBytes, picture.origin);
                if (!line.empty()) noteOnce(folder, picture.dataPath, line);
            }
    }
}

QImage readDataPicture(const AppFolder& folder, std::string_view dataPath) {
    const QString path = dataFilePath(folder, dataPath);
    return path.isEmpty() ? QImage() : AlphaImage::readFile(path);
}

}  // namespace quorvel
