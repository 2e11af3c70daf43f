#include "presentation/DataPicture.h"

#include <QHash>
#include <QMutex>
#include <cstdio>
#include <map>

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
    // Its folder is a game folder: its own pictures are those at its top.
    PictureMemory::addGameFolder(QString::fromStdString(folder.root().string()));
    const QMutexLocker lock(&mutex);
    // Scripts name paths of their own: the table is bounded, and starts again when full.
    if (resolved.size() >= kResolvedPathsKept) resolved.clear();
    resolved.insert(key, real);
    return real;
}

void loadDataPicture(AlphaImage& image, const AppFolder& folder, std::string_view dataPath,
                     std::function<void(bool shown)> shown) {
    image.reset();
    const QString path = dataFilePath(folder, dataPath);
    if (path.isEmpty()) {
        if (shown) shown(false);
        return;
    }
    image.loadFile(path, std::move(shown));
}

void showDataPicture(AlphaImage& image, const AppFolder& folder, std::string_view dataPath, std::string_view origin,
                     std::function<void(bool shown)> shown) {
    loadDataPicture(image, folder, dataPath,
                    [folder, dataPath = std::string(dataPath), origin = std::string(origin),
                     shown = std::move(shown)](bool on) {
                        if (!on) noteUnshownPicture(folder, dataPath, origin);
                        if (shown) shown(on);
                    });
}

namespace {

// The file a data path leads to, or the path itself where it leads nowhere.
std::string fileNamed(const AppFolder& folder, std::string_view dataPath) {
    const auto file = folder.resolve(dataPath);
    return file ? file->string() : std::string(dataPath);
}

// Standard error is the program's, and so is the list of files it has named.
void noteOnce(const AppFolder& folder, std::string_view dataPath, const std::string& line) {
    static PictureNotes named;
    if (!named.first(fileNamed(folder, dataPath))) return;
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

// What named each picture of the seated characters' card files, by the file it leads to: a screen
// that cannot show one (too big, or its header lies) and does not know its key names it with it.
std::map<std::string, std::string>& cardFileOrigins() {
    static std::map<std::string, std::string> origins;
    return origins;
}

}  // namespace

void noteUnshownPicture(const AppFolder& folder, std::string_view dataPath, std::string_view origin) {
    if (dataPath.empty()) return;
    if (origin.empty())
        if (const auto it = cardFileOrigins().find(fileNamed(folder, dataPath)); it != cardFileOrigins().end())
            origin = it->second;
    std::string line = PictureNotes::problem(folder, dataPath, origin);
    const QString path = dataFilePath(folder, dataPath);
    if (line.empty()) {
        using Why = PictureMemory::Refusal::Why;
        const PictureMemory::Refusal refusal = PictureMemory::refusal(path);
        const QSize size = refusal.size;
        if (refusal.why == Why::PastBudget)
            line = PictureNotes::pastBudget(dataPath, path.toStdString(), size.width(), size.height(), refusal.limitBytes,
                                            origin);
        else if (refusal.why == Why::PastReadingLimit)
            line = PictureNotes::pastReadingLimit(dataPath, path.toStdString(), size.width(), size.height(),
                                                  refusal.limitBytes, origin);
        else if (refusal.why == Why::CutShort)
            line = PictureNotes::cutShort(dataPath, path.toStdString(), size.width(), size.height(), refusal.limitBytes,
                                          origin);
        else if (refusal.why == Why::NoPictureFile)
            line = PictureNotes::namedBy("picture not shown: " + PictureNotes::quoted(dataPath) + " (" +
                                             visibleText(path.toStdString()) + ") is no picture file",
                                         origin);
        else
            line = PictureNotes::namedBy(
                "picture cannot be read: " + PictureNotes::quoted(dataPath) + " (" + visibleText(path.toStdString()) + ")",
                origin);
    }
    noteOnce(folder, dataPath, line);
}

void noteMissingCardFilePictures(const AppFolder& folder, const CharacterRecords& records,
                                 const battle::TeamSetup& teams) {
    for (int side = 1; side <= 2; ++side) {
        const std::size_t seated = (side == 1 ? teams.us : teams.com).size();
        for (int slot = 1; slot <= static_cast<int>(seated) && slot <= 3; ++slot)
            for (const NamedPicture& picture : cardFilePictures(records, side, slot)) {
                cardFileOrigins().emplace(fileNamed(folder, picture.dataPath), picture.origin);
                if (const std::string line = PictureNotes::problem(folder, picture.dataPath, picture.origin);
                    !line.empty())
                    noteOnce(folder, picture.dataPath, line);
            }
    }
}

void readDataPicture(const AppFolder& folder, std::string_view dataPath, QObject* context,
                     std::function<void(const QImage&)> arrived) {
    const QString path = dataFilePath(folder, dataPath);
    if (path.isEmpty()) {
        arrived({});
        return;
    }
    AlphaImage::readFile(path, {}, context, std::move(arrived));
}

}  // namespace quorvel
