#include "presentation/PictureMemory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRunnable>
#include <QStringList>
#include <QThreadPool>
#include <algorithm>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace quorvel {

namespace {

using Refusal = PictureMemory::Refusal;

// A file as it was when it was read: one changed since is read afresh.
struct Version {
    qint64 modified = 0;
    qint64 bytes = 0;
    bool operator==(const Version&) const = default;
};

Version versionOf(const QFileInfo& file) { return {file.lastModified().toMSecsSinceEpoch(), file.size()}; }

// One decoded picture and what it was read from: the file as it was then, the size its header
// gives and the size its decoder makes, and the boxes it was asked for (an invalid one: at the
// file's own size).
struct Held {
    QString path;
    Version version;
    QSize own;
    QSize made;
    bool game;
    QImage image;
    std::vector<QSize> boxes;
};

// A file that gave no picture. One that cannot be read (broken, cut short, its reading past the
// bound, or no file) is not read again until it changes: Qt's decoder would say its warnings again
// at every control that shows it and at every resize. One past the budget is weighed again at the
// next showing, at the size its decoder makes (or its last decoding produced, when that was
// larger), without reading it while that still does not fit.
struct NotShown {
    Version version;
    Refusal refusal;
    bool unreadable;
    QSize made;
    QSize own;
};

// What the window holds and what the readings under way will hold, shared by the window's thread
// and the readers.
struct Memory {
    std::mutex mutex;
    std::vector<Held> held;
    std::map<QString, NotShown> notShown;
    // Held bytes promised to readings under way, of the game's own pictures and of the others.
    std::int64_t promisedGame = 0;
    std::int64_t promisedData = 0;
    std::vector<QString> gameFolders;
    bool waiting = false;
};

Memory& memory() {
    static Memory* m = new Memory;  // readers may run on while the program ends
    return *m;
}

// A picture nothing shows any more is let go: only this list still shares it.
void letGoUnshown(Memory& m) {
    m.held.erase(std::remove_if(m.held.begin(), m.held.end(), [](const Held& p) { return p.image.isDetached(); }),
                 m.held.end());
}

std::int64_t heldBytesOf(QSize size) { return 4LL * size.width() * size.height(); }

// The budget a picture is weighed against and the room left in it: the game's own pictures may fill
// the budget; the others leave its reserve to them.
struct Room {
    std::int64_t budget;
    std::int64_t left;
};
Room roomFor(Memory& m, bool game) {
    letGoUnshown(m);
    std::int64_t all = m.promisedGame + m.promisedData, data = m.promisedData;
    for (const Held& p : m.held) {
        all += p.image.sizeInBytes();
        if (!p.game) data += p.image.sizeInBytes();
    }
    const bool dataBound = !game && PictureMemory::kDataBudgetBytes - data < PictureMemory::kBudgetBytes - all;
    return dataBound ? Room{PictureMemory::kDataBudgetBytes, PictureMemory::kDataBudgetBytes - data}
                     : Room{PictureMemory::kBudgetBytes, PictureMemory::kBudgetBytes - all};
}

// What the readings that run at once take together, each reckoned before it starts: one that does
// not fit beside the others waits for them.
class ReadingBound {
public:
    void take(std::int64_t bytes) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return held_ == 0 && (taken_ == 0 || taken_ + bytes <= kReadingBoundBytes); });
        taken_ += bytes;
    }
    void give(std::int64_t bytes) {
        {
            const std::lock_guard lock(mutex_);
            taken_ -= bytes;
        }
        changed_.notify_all();
    }
    void hold(int by) {
        {
            const std::lock_guard lock(mutex_);
            held_ += by;
        }
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::int64_t taken_ = 0;
    int held_ = 0;
};

ReadingBound& readingBound() {
    static ReadingBound* bound = new ReadingBound;
    return *bound;
}

// One reading of a file for one box, shared by every ask for it while it runs. The window's thread
// makes it, hears its answer and lets it go; a reader fills in the picture.
struct Reading {
    QString path;
    // The box it is read for; the header alone: for its size.
    QSize wanted;
    bool headerOnly = false;
    Version version;
    bool game = false;
    struct Waiter {
        QPointer<QObject> context;
        bool bound;  // to a context, and heard only while it lives
        PictureMemory::Arrived arrived;
    };
    std::vector<Waiter> waiters;
    bool answered = false;

    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    PictureMemory::Picture picture;
};

// The readings asked for and not yet answered, by file and box: the window's thread's alone.
std::map<std::pair<QString, std::pair<int, int>>, std::shared_ptr<Reading>>& underWay() {
    static auto* readings = new std::map<std::pair<QString, std::pair<int, int>>, std::shared_ptr<Reading>>;
    return *readings;
}

std::pair<QString, std::pair<int, int>> keyOf(const QString& path, QSize wanted, bool headerOnly = false) {
    return {path, headerOnly ? std::pair{-2, -2} : std::pair{wanted.width(), wanted.height()}};
}

void answer(const std::shared_ptr<Reading>& reading) {
    if (reading->answered) return;
    reading->answered = true;
    auto& readings = underWay();
    if (const auto it = readings.find(keyOf(reading->path, reading->wanted, reading->headerOnly));
        it != readings.end() && it->second == reading)
        readings.erase(it);
    const std::vector<Reading::Waiter> waiters = std::move(reading->waiters);
    // Only the controls that show it share the picture now: one nothing shows is let go.
    const PictureMemory::Picture picture = std::exchange(reading->picture, {});
    for (const Reading::Waiter& w : waiters)
        if (w.context || !w.bound) w.arrived(picture);
}

// Where a reader hands its answer over to the window's thread.
QObject* answerDesk() {
    static QObject* desk = new QObject;  // made by the first ask, on the window's thread
    return desk;
}

void refuse(Memory& m, const Reading& r, Refusal refusal, bool unreadable, QSize made = {}, QSize own = {}) {
    m.notShown[r.path] = {r.version, refusal, unreadable, made, own};
}

Refusal::Why whyOf(PictureRefusal::Why why) {
    switch (why) {
        case PictureRefusal::Why::NoPictureFile: return Refusal::Why::NoPictureFile;
        case PictureRefusal::Why::CutShort: return Refusal::Why::CutShort;
        case PictureRefusal::Why::PastReadingLimit: return Refusal::Why::PastReadingLimit;
        default: return Refusal::Why::None;
    }
}

// A reader's work: the file opened, its reading reckoned, weighed against the budget and the
// reading bound, and read; what it gave is held (or why not kept), then answered on the window's
// thread.
void read(Reading& r) {
    Memory& m = memory();
    PictureRefusal::Why openWhy = PictureRefusal::Why::None;
    const std::unique_ptr<QFile> file = openPictureFile(r.path, &openWhy);
    const auto refused = [&](PictureRefusal refusal) {
        const std::lock_guard lock(m.mutex);
        refuse(m, r, {whyOf(refusal.why), refusal.size, refusal.bytes}, true);
    };
    if (!file) {
        refused({openWhy, {}, 0});
        return;
    }
    if (r.headerOnly) {
        if (const std::optional<PictureHeader> header = readPictureHeader(*file)) r.picture.own = header->size;
        return;
    }
    const PicturePlan plan = planPictureRead(*file, r.wanted, kReadingBoundBytes);
    if (plan.refusal.why != PictureRefusal::Why::None) {
        refused(plan.refusal);
        return;
    }
    // Weighed first at the size its decoder makes, held no larger than the box, once its header's
    // own words are known (a header that lies is refused for that).
    const std::int64_t promised = heldBytesOf(plan.cost.held);
    bool promisedIt = false;
    readingBound().take(plan.cost.bytes);
    const PictureReading reading = readPlannedPicture(*file, plan, [&](QSize told) {
        const std::lock_guard lock(m.mutex);
        const Room room = roomFor(m, r.game);
        if (promised > room.left) {
            refuse(m, r, {Refusal::Why::PastBudget, plan.cost.held, room.budget}, false, plan.header.size, told);
            return false;
        }
        (r.game ? m.promisedGame : m.promisedData) += promised;
        promisedIt = true;
        return true;
    });
    readingBound().give(plan.cost.bytes);

    const std::lock_guard lock(m.mutex);
    if (promisedIt) (r.game ? m.promisedGame : m.promisedData) -= promised;
    r.picture.own = reading.told;
    if (reading.stopped) return;
    if (reading.image.isNull()) {
        refuse(m, r, {whyOf(reading.refusal.why), reading.refusal.size, reading.refusal.bytes}, true);
        return;
    }
    // What the decoding produced is what is held, whatever the header said.
    const Room room = roomFor(m, r.game);
    if (reading.image.sizeInBytes() > room.left) {
        const QSize made = reading.image.size() == plan.cost.held ? plan.header.size : reading.image.size();
        refuse(m, r, {Refusal::Why::PastBudget, reading.image.size(), room.budget}, false, made.expandedTo(plan.header.size),
               reading.told);
        return;
    }
    m.notShown.erase(r.path);
    m.held.push_back({r.path, r.version, reading.told, plan.header.size, r.game, reading.image, {r.wanted}});
    r.picture.image = reading.image;
}

class ReaderTask : public QRunnable {
public:
    explicit ReaderTask(std::shared_ptr<Reading> reading) : reading_(std::move(reading)) {}
    void run() override {
        read(*reading_);
        {
            const std::lock_guard lock(reading_->mutex);
            reading_->done = true;
        }
        reading_->finished.notify_all();
        QMetaObject::invokeMethod(answerDesk(), [reading = reading_] { answer(reading); }, Qt::QueuedConnection);
    }

private:
    std::shared_ptr<Reading> reading_;
};

QThreadPool& readers() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;  // never waited for: quitting does not wait for a reading
        p->setMaxThreadCount(PictureMemory::kReaders);
        boundPictureDecoders(kReadingBoundBytes);
        return p;
    }();
    return *pool;
}

// What the window holds or knows of the file at once, when the answer needs no reading.
std::optional<PictureMemory::Picture> answerAtOnce(Memory& m, const QString& path, const Version& version,
                                                   QSize wanted, bool game) {
    for (Held& p : m.held)
        if (p.path == path && p.version == version && std::find(p.boxes.begin(), p.boxes.end(), wanted) != p.boxes.end())
            return PictureMemory::Picture{p.image, p.own};
    const auto failed = m.notShown.find(path);
    if (failed != m.notShown.end() && failed->second.version == version) {
        NotShown& n = failed->second;
        if (n.unreadable) return PictureMemory::Picture{{}, n.own};
        // Past the budget when it was read: weighed again at what it takes, without reading it.
        if (n.made.isValid()) {
            const QSize size = wanted.isValid() ? n.made.boundedTo(wanted) : n.made;
            const Room room = roomFor(m, game);
            if (heldBytesOf(size) > room.left) {
                n.refusal = {Refusal::Why::PastBudget, size, room.budget};
                return PictureMemory::Picture{{}, n.own};
            }
        }
    }
    // Another box that the file is read to the same size for shares the picture.
    for (Held& p : m.held)
        if (p.path == path && p.version == version && p.image.size() == (wanted.isValid() ? p.made.boundedTo(wanted) : p.made)) {
            p.boxes.push_back(wanted);
            return PictureMemory::Picture{p.image, p.own};
        }
    return std::nullopt;
}

}  // namespace

namespace {

// An ask's answer, at once or from a reader.
void askFor(const QString& path, QSize wanted, bool headerOnly, QObject* context, PictureMemory::Arrived arrived) {
    answerDesk();
    const QFileInfo file(path);
    Memory& m = memory();
    if (!file.exists()) {
        arrived({});
        return;
    }
    const Version version = versionOf(file);
    const bool game = PictureMemory::isGamePicture(path);
    if (!file.isFile()) {
        // A FIFO, a device, a folder: never opened.
        {
            const std::lock_guard lock(m.mutex);
            m.notShown[path] = {version, {Refusal::Why::NoPictureFile, {}, 0}, true, {}, {}};
        }
        arrived({});
        return;
    }
    std::optional<PictureMemory::Picture> now;
    {
        const std::lock_guard lock(m.mutex);
        if (!headerOnly) {
            now = answerAtOnce(m, path, version, wanted, game);
        } else {
            for (const Held& p : m.held)
                if (p.path == path && p.version == version) now = PictureMemory::Picture{{}, p.own};
            if (const auto n = m.notShown.find(path); !now && n != m.notShown.end() && n->second.version == version &&
                                                      n->second.unreadable)
                now = PictureMemory::Picture{};
        }
    }
    if (now) {
        arrived(*now);
        return;
    }

    auto& readings = underWay();
    std::shared_ptr<Reading>& reading = readings[keyOf(path, wanted, headerOnly)];
    if (!reading || reading->version != version || reading->answered) {
        reading = std::make_shared<Reading>();
        reading->path = path;
        reading->wanted = wanted;
        reading->headerOnly = headerOnly;
        reading->version = version;
        reading->game = game;
        reading->waiters.push_back({context, context != nullptr, std::move(arrived)});
        readers().start(new ReaderTask(reading));
    } else {
        reading->waiters.push_back({context, context != nullptr, std::move(arrived)});
    }
    bool waiting = false;
    {
        const std::lock_guard lock(m.mutex);
        waiting = m.waiting;
    }
    if (waiting) {
        const std::shared_ptr<Reading> waited = reading;
        {
            std::unique_lock lock(waited->mutex);
            waited->finished.wait(lock, [&] { return waited->done; });
        }
        answer(waited);
    }
}

}  // namespace

void PictureMemory::ask(const QString& path, QSize box, QObject* context, Arrived arrived) {
    askFor(path, box.isValid() && !box.isEmpty() ? box : QSize(), false, context, std::move(arrived));
}

void PictureMemory::askSize(const QString& path, QObject* context, std::function<void(QSize)> arrived) {
    askFor(path, {}, true, context, [arrived = std::move(arrived)](const Picture& p) { arrived(p.own); });
}

void PictureMemory::setWaitingForReadings(bool on) {
    Memory& m = memory();
    const std::lock_guard lock(m.mutex);
    m.waiting = on;
}

bool PictureMemory::waitingForReadings() {
    Memory& m = memory();
    const std::lock_guard lock(m.mutex);
    return m.waiting;
}

PictureMemory::ReadersHeld::ReadersHeld() { readingBound().hold(1); }
PictureMemory::ReadersHeld::~ReadersHeld() { readingBound().hold(-1); }

int PictureMemory::readingsUnderWay() { return static_cast<int>(underWay().size()); }

PictureMemory::Refusal PictureMemory::refusal(const QString& path) {
    Memory& m = memory();
    const std::lock_guard lock(m.mutex);
    const auto it = m.notShown.find(path);
    return it == m.notShown.end() ? Refusal() : it->second.refusal;
}

namespace {
QString cleanAbsolute(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }
}  // namespace

void PictureMemory::addGameFolder(const QString& root) {
    const QString clean = cleanAbsolute(root);
    Memory& m = memory();
    const std::lock_guard lock(m.mutex);
    if (std::find(m.gameFolders.begin(), m.gameFolders.end(), clean) == m.gameFolders.end()) m.gameFolders.push_back(clean);
}

bool PictureMemory::isGamePicture(const QString& path) {
    const QString clean = cleanAbsolute(path);
    std::vector<QString> roots;
    {
        Memory& m = memory();
        const std::lock_guard lock(m.mutex);
        roots = m.gameFolders;
    }
    for (const QString& root : roots) {
        if (!clean.startsWith(root + QLatin1Char('/'))) continue;
        const QStringList folders = clean.mid(root.size() + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        const auto named = [&](qsizetype i, const char* name) {
            return folders[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        };
        // The file itself is the last part: a folder must come before it.
        if (folders.size() >= 2 && named(0, "card")) return true;
        if (folders.size() >= 3 && named(0, "gif") && named(1, "system")) return true;
    }
    return false;
}

std::int64_t PictureMemory::heldBytes(bool gameOnly) {
    Memory& m = memory();
    const std::lock_guard lock(m.mutex);
    letGoUnshown(m);
    std::int64_t bytes = 0;
    for (const Held& p : m.held)
        if (p.game || !gameOnly) bytes += p.image.sizeInBytes();
    return bytes;
}

}  // namespace quorvel
