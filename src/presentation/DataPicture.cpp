#include "presentation/DataPicture.h"

#include <QHash>
#include <QMutex>
#include <cstdio>

#include "battle/Battle.h"
#include "characters/CardFilePictures.h"
#include "platform/PictureNotes.h"
#include "platform/VisibleText.h"
#include "presentation/AlphaImage.h"
#include "presentation/PictureMemory.h"

namespace quorvel {

namespace {
constexpr qsizetype kResolvedPathsKept = 16 * 1024;
}  // namespace

QString dataFilePath(const AppFolder& folder, std::string_view dataPath) {
    // Resolving reads the folders on the way (a name is matched whatever its case): each path is
    // resolved once, as a picture shown again is not read again (PictureMemory).
    static QMutex mutex;
    static QHash<QString, QString> resolved;
    const QString key = QString::fromStdString(folder.root().string()) + QChar(0) +
                        QString::fromUtf8(dataPath.data(), static_cast<qsizetype>(dataPath.size()));
    {
        const QMutexLocker lock(&mutex);
        if (const auto it = resolved.constFind(key); it != resolved.constEnd()) return *it;
    }
    const auto path = folder.resolve(dataPath);
    const QString real = path ? QString::fromStdString(path->string()) : QString();
    const QMutexLocker lock(&mutex);
    // Scripts name paths of their own: the table is bounded, and starts again when full.
    if (resolved.size() >= kResolvedPathsKept) resolved.clear();
    resolved.insert(key, real);
    return real;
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
