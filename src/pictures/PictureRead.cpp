#include "pictures/PictureRead.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {

std::unique_ptr<QFile> openPictureFile(const QString& path, PictureRefusal::Why* why) {
    // Opened without waiting (a FIFO's open waits for a writer), then looked at through what was
    // opened, so that what is read is what was looked at.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    const bool opened = fd >= 0 && ::fstat(fd, &st) == 0;
    if (!opened || !S_ISREG(st.st_mode)) {
        if (why) *why = opened ? PictureRefusal::Why::NoPictureFile : PictureRefusal::Why::Unreadable;
        if (fd >= 0) ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (why) *why = PictureRefusal::Why::Unreadable;
        return nullptr;
    }
    return file;
}

PicturePlan planPictureRead(QIODevice& file, QSize box, std::int64_t readingBound) {
    PicturePlan plan;
    const std::optional<PictureHeader> header = readPictureHeader(file);
    if (!header) {
        plan.refusal.why = PictureRefusal::Why::Unreadable;
        return plan;
    }
    plan.header = *header;
    plan.cost = pictureCost(*header, box);
    if (header->leastFileBytes > file.size())
        plan.refusal = {PictureRefusal::Why::CutShort, header->size, file.size()};
    else if (plan.cost.bytes > readingBound || plan.cost.decoderPictureBytes > readingBound)
        plan.refusal = {PictureRefusal::Why::PastReadingLimit, header->size, readingBound};
    return plan;
}

namespace {

// What Qt's decoders say on the thread that reads a picture is held until the reading ends: said
// then where the picture came, dropped where it was refused, and the allocation bound's refusal
// taken as a reason. Messages of every other thread, and of a thread reading nothing, pass on.
class HeldMessages {
public:
    HeldMessages() {
        static std::once_flag installed;
        std::call_once(installed, [] { passOn_ = qInstallMessageHandler(&HeldMessages::heard); });
        reading_ = this;
    }
    ~HeldMessages() { reading_ = nullptr; }
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    bool pastAllocationBound() const { return pastBound_; }
    void passOn() {
        reading_ = nullptr;
        for (const Message& m : messages_) {
            const QMessageLogContext context(m.file, m.line, m.function, m.category);
            say(m.type, context, m.text);
        }
        messages_.clear();
    }

private:
    struct Message {
        QtMsgType type;
        const char* file;
        int line;
        const char* function;
        const char* category;
        QString text;
    };

    static void say(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (QtMessageHandler next = passOn_) next(type, context, text);
        else std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    }
    static void heard(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        HeldMessages* held = reading_;
        if (!held) {
            say(type, context, text);
            return;
        }
        if (context.category && qstrcmp(context.category, "qt.gui.imageio") == 0 &&
            text.contains(QLatin1String("allocation limit")))
            held->pastBound_ = true;
        held->messages_.push_back({type, context.file, context.line, context.function, context.category, text});
    }

    static thread_local HeldMessages* reading_;
    static inline QtMessageHandler passOn_ = nullptr;
    std::vector<Message> messages_;
    bool pastBound_ = false;
};

thread_local HeldMessages* HeldMessages::reading_ = nullptr;

std::int64_t area(QSize s) { return s.isValid() ? static_cast<std::int64_t>(s.width()) * s.height() : 0; }

}  // namespace

void boundPictureDecoders(std::int64_t bytes) {
    static std::once_flag set;
    std::call_once(set, [bytes] {
        QImageReader::setAllocationLimit(static_cast<int>(std::max<std::int64_t>(1, bytes / (1024 * 1024))));
    });
}

PictureReading readPlannedPicture(QIODevice& file, const PicturePlan& plan,
                                  const std::function<bool(QSize told)>& mayDecode) {
    using Why = PictureRefusal::Why;
    PictureReading reading;
    boundPictureDecoders(kReadingBoundBytes);
    HeldMessages messages;
    file.seek(0);
    QImage image;
    {
        // The reader goes before the picture is made 32-bit: a decoder that keeps the picture it
        // made (GIF's, for its next frame) would have it copied.
        QImageReader reader(&file, plan.header.format);
        reader.setAutoDetectImageFormat(false);
        // The size Qt's header reading gives is the picture's own, where it gives one.
        reading.told = reader.size();
        if (!reading.told.isValid() || reading.told.isEmpty()) reading.told = plan.header.size;
        const std::int64_t made = pictureBytes(plan.header.size, plan.header.depth);
        const std::int64_t need = std::max(8 * area(reading.told), kLyingHeaderLeastBytes);
        if (area(plan.header.size) > area(reading.told) && made > need) {
            reading.refusal = {Why::PastReadingLimit, reading.told, need};
            return reading;
        }
        if (mayDecode && !mayDecode(reading.told)) {
            reading.stopped = true;
            return reading;
        }
        if (plan.cost.decoded != plan.header.size) reader.setScaledSize(plan.cost.held);
        image = reader.read();
    }
    if (image.isNull()) {
        if (messages.pastAllocationBound()) {
            reading.refusal = {Why::PastReadingLimit, reading.told,
                               static_cast<std::int64_t>(QImageReader::allocationLimit()) * 1024 * 1024};
        } else {
            reading.refusal.why = Why::Unreadable;
            messages.passOn();
        }
        return reading;
    }
    messages.passOn();
    // A picture read whole is brought down to its size picking pixels, in its own format, to no
    // more than four times the size (a 32-bit copy of it whole is never made), then smoothly.
    const QSize held = image.size().boundedTo(plan.cost.held);
    if (image.size() != held) {
        const QSize between = image.size().boundedTo(held * 4);
        if (between != image.size()) image = image.scaled(between, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
        image = image.scaled(held, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    reading.image = std::move(image);
    return reading;
}

}  // namespace quorvel
