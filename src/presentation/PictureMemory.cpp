#include "presentation/PictureMemory.h"

#include <QFileInfo>
#include <QImageReader>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <map>
#include <vector>

namespace quorvel {

namespace {

constexpr std::int64_t kMegabyte = 1024 * 1024;

// A file as it was when it was read: one changed since is read afresh.
struct Version {
    qint64 modified = 0;
    qint64 bytes = 0;
    bool operator==(const Version&) const = default;
};

Version versionOf(const QFileInfo& file) { return {file.lastModified().toMSecsSinceEpoch(), file.size()}; }

// One decoded picture and what it was read from: the file as it was then, and the boxes it was
// asked for (an invalid one: at the file's own size).
struct Held {
    QString path;
    Version version;
    QSize own;  // the size the file's header gives
    bool game;
    QImage image;
    std::vector<QSize> boxes;
};

// A file that gave no picture. One that cannot be read (broken, or its decoding would take more
// than it may) is not read again until it changes: Qt's decoder would say its warnings again at
// every control that shows it and at every resize. One past the budget is weighed again at the
// next reading, at the size its last decoding produced when that was larger than its header said.
struct NotShown {
    Version version;
    PictureMemory::Refusal refusal;
    bool unreadable;
    QSize produced;
};

// The window's pictures live on the user-interface thread.
std::vector<Held>& held() {
    static std::vector<Held> pictures;
    return pictures;
}

std::map<QString, NotShown>& notShown() {
    static std::map<QString, NotShown> files;
    return files;
}

// A picture nothing shows any more is let go: only this list still shares it.
void letGoUnshown() {
    auto& pictures = held();
    pictures.erase(std::remove_if(pictures.begin(), pictures.end(), [](const Held& p) { return p.image.isDetached(); }),
                   pictures.end());
}

std::int64_t heldBytesOf(QSize size) { return 4LL * size.width() * size.height(); }

// What decoding a file whose header gives `own` may allocate: what that size takes at 8 bytes a
// pixel, at least 1 MB (Qt's bound is in whole MB, and 0 would be none), at most the limit.
int readingLimitMB(QSize own) {
    const std::int64_t need = 8LL * own.width() * own.height();
    return static_cast<int>(std::clamp<std::int64_t>((need + kMegabyte - 1) / kMegabyte, 1,
                                                     PictureMemory::kReadingLimitMB));
}

// Qt bounds what a decoder may allocate, process-wide, and says that it refused a picture for it
// only in a warning of its own. While the window decodes a picture, the bound is the picture's,
// and that warning is taken as its reason (named with the file by whoever shows it) instead of
// being printed; every other message passes on.
class ReadingBound {
public:
    explicit ReadingBound(int megabytes) : before_(QImageReader::allocationLimit()) {
        QImageReader::setAllocationLimit(megabytes);
        reading_ = this;
        passOn_ = qInstallMessageHandler(&ReadingBound::heard);
    }
    ~ReadingBound() {
        qInstallMessageHandler(passOn_);
        reading_ = nullptr;
        QImageReader::setAllocationLimit(before_);
    }
    ReadingBound(const ReadingBound&) = delete;
    ReadingBound& operator=(const ReadingBound&) = delete;

    bool refused() const { return refused_; }

private:
    static void heard(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (reading_ && context.category && qstrcmp(context.category, "qt.gui.imageio") == 0 &&
            text.contains(QLatin1String("allocation limit"))) {
            reading_->refused_ = true;
            return;
        }
        passOn_.load()(type, context, text);
    }

    static thread_local ReadingBound* reading_;
    static std::atomic<QtMessageHandler> passOn_;
    int before_;
    bool refused_ = false;
};

thread_local ReadingBound* ReadingBound::reading_ = nullptr;
std::atomic<QtMessageHandler> ReadingBound::passOn_ = nullptr;

QImage heldPicture(const Held& p, QSize* fileSize) {
    if (fileSize) *fileSize = p.own;
    return p.image;
}

}  // namespace

std::int64_t PictureMemory::heldBytes(bool gameOnly) {
    letGoUnshown();
    std::int64_t bytes = 0;
    for (const Held& p : held())
        if (p.game || !gameOnly) bytes += p.image.sizeInBytes();
    return bytes;
}

PictureMemory::Refusal PictureMemory::refusal(const QString& path) {
    const auto it = notShown().find(path);
    return it == notShown().end() ? Refusal() : it->second.refusal;
}

QSize PictureMemory::headerSize(const QString& path) {
    // Neither a picture held nor a file that could not be read is opened again.
    const QFileInfo file(path);
    if (!file.isFile()) return {};
    const Version version = versionOf(file);
    for (const Held& p : held())
        if (p.path == path && p.version == version) return p.own;
    if (const auto it = notShown().find(path); it != notShown().end() && it->second.version == version &&
                                               it->second.unreadable)
        return {};
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.size();
}

bool PictureMemory::isGamePicture(const QString& path) {
    const QStringList folders = QFileInfo(path).absolutePath().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const auto named = [&](qsizetype i, const char* name) {
        return folders[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (!folders.isEmpty() && named(folders.size() - 1, "card")) return true;
    for (qsizetype i = 0; i + 1 < folders.size(); ++i)
        if (named(i, "gif") && named(i + 1, "system")) return true;
    return false;
}

QImage PictureMemory::read(const QString& path, QSize box, QSize* fileSize) {
    const QFileInfo file(path);
    if (!file.isFile()) return {};
    const Version version = versionOf(file);
    const QSize wanted = box.isValid() && !box.isEmpty() ? box : QSize();
    // A picture shown again for the same box (a skill's lamp, lit at every command of a list) is
    // what the window holds, the file unread: the read costs no more than looking at its date.
    for (const Held& p : held())
        if (p.path == path && p.version == version && std::find(p.boxes.begin(), p.boxes.end(), wanted) != p.boxes.end())
            return heldPicture(p, fileSize);
    const auto failed = notShown().find(path);
    const bool known = failed != notShown().end() && failed->second.version == version;
    if (known && failed->second.unreadable) return {};

    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // A file whose header gives no size is no picture the game can weigh before decoding it.
    const QSize own = reader.size();
    if (!own.isValid() || own.isEmpty()) {
        notShown()[path] = {version, {}, true, {}};
        return {};
    }
    if (fileSize) *fileSize = own;
    const QSize size = wanted.isValid() ? own.boundedTo(wanted) : own;
    // Another box that the file is read to the same size for shares the picture (a header that lied
    // gave another size, and is shared by its box alone).
    for (Held& p : held())
        if (p.path == path && p.version == version && p.image.size() == size) {
            p.boxes.push_back(wanted);
            return heldPicture(p, fileSize);
        }

    // The game's own pictures may fill the budget; the others leave its reserve to them.
    const bool game = isGamePicture(path);
    const std::int64_t allHeld = heldBytes(false);
    const std::int64_t dataHeld = allHeld - heldBytes(true);
    const bool dataBound = !game && kDataBudgetBytes - dataHeld < kBudgetBytes - allHeld;
    const std::int64_t budget = dataBound ? kDataBudgetBytes : kBudgetBytes;
    const std::int64_t room = budget - (dataBound ? dataHeld : allHeld);
    const auto pastBudget = [&](QSize weighed, QSize produced) {
        notShown()[path] = {version, {Refusal::Why::PastBudget, weighed, budget}, false, produced};
        return QImage();
    };
    // Weighed first at the size the header promises, or at what the file produced last time.
    QSize weighed = size;
    if (known && failed->second.produced.isValid()) {
        const QSize produced = wanted.isValid() ? failed->second.produced.boundedTo(wanted) : failed->second.produced;
        if (heldBytesOf(produced) > heldBytesOf(weighed)) weighed = produced;
    }
    if (heldBytesOf(weighed) > room) return pastBudget(weighed, known ? failed->second.produced : QSize());

    const int limitMB = readingLimitMB(own);
    QImage image;
    bool overLimit = false;
    {
        const ReadingBound bound(limitMB);
        if (size != own) reader.setScaledSize(size);
        image = reader.read();
        overLimit = bound.refused();
    }
    if (image.isNull()) {
        Refusal why;
        if (overLimit) why = {Refusal::Why::PastReadingLimit, own, limitMB * kMegabyte};
        notShown()[path] = {version, why, true, {}};
        return {};
    }
    // What the decoding produced is what is held, whatever the header said.
    const QSize produced = image.size();
    if (wanted.isValid() && image.size().boundedTo(wanted) != image.size())
        image = image.scaled(image.size().boundedTo(wanted), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    if (image.sizeInBytes() > room) return pastBudget(image.size(), produced);
    notShown().erase(path);
    held().push_back({path, version, own, game, image, {wanted}});
    return image;
}

}  // namespace quorvel
