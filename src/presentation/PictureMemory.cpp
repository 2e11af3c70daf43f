#include "presentation/PictureMemory.h"

#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <map>
#include <vector>

namespace quorvel {

namespace {

// One decoded picture and what it was read from: the file as it was then, at one size, and the
// boxes it was asked for (an invalid one: at the file's own size).
struct Held {
    QString path;
    qint64 modified;
    qint64 fileBytes;
    QSize own;  // the size the file's header gives
    QSize size;
    QImage image;
    std::vector<QSize> boxes;
};

// The window's pictures live on the user-interface thread.
std::vector<Held>& held() {
    static std::vector<Held> pictures;
    return pictures;
}

std::map<QString, QSize>& refused() {
    static std::map<QString, QSize> sizes;
    return sizes;
}

// A picture nothing shows any more is let go: only this list still shares it.
void letGoUnshown() {
    auto& pictures = held();
    pictures.erase(std::remove_if(pictures.begin(), pictures.end(), [](const Held& p) { return p.image.isDetached(); }),
                   pictures.end());
}

}  // namespace

std::int64_t PictureMemory::heldBytes() {
    letGoUnshown();
    std::int64_t bytes = 0;
    for (const Held& p : held()) bytes += p.image.sizeInBytes();
    return bytes;
}

QSize PictureMemory::refusedSize(const QString& path) {
    const auto it = refused().find(path);
    return it == refused().end() ? QSize() : it->second;
}

QSize PictureMemory::headerSize(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.size();
}

QImage PictureMemory::read(const QString& path, QSize box, QSize* fileSize) {
    const QFileInfo file(path);
    if (!file.isFile()) return {};
    const qint64 modified = file.lastModified().toMSecsSinceEpoch();
    const QSize wanted = box.isValid() && !box.isEmpty() ? box : QSize();
    // A picture shown again for the same box (a skill's lamp, lit at every command of a list) is
    // what the window holds, the file unread: the read costs no more than looking at its date.
    for (const Held& p : held())
        if (p.path == path && p.modified == modified && p.fileBytes == file.size() &&
            std::find(p.boxes.begin(), p.boxes.end(), wanted) != p.boxes.end()) {
            if (fileSize) *fileSize = p.own;
            return p.image;
        }
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // The header's size, before anything is decoded: a file that does not give one is no picture
    // the game can weigh, and it is not read.
    const QSize own = reader.size();
    if (!own.isValid() || own.isEmpty()) return {};
    if (fileSize) *fileSize = own;
    const QSize size = wanted.isValid() ? own.boundedTo(wanted) : own;
    const std::int64_t need = readingBytes(own);
    const std::int64_t holding = heldBytes();
    for (Held& p : held())
        if (p.path == path && p.size == size && p.modified == modified && p.fileBytes == file.size()) {
            p.boxes.push_back(wanted);
            return p.image;
        }
    if (holding + need > kBudgetBytes) {
        refused()[path] = own;
        return {};
    }
    refused().erase(path);
    if (size != own) reader.setScaledSize(size);
    QImage image = reader.read();
    if (image.isNull()) return {};
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    held().push_back({path, modified, file.size(), own, size, image, {wanted}});
    return image;
}

}  // namespace quorvel
