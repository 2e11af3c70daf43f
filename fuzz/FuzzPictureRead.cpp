// Reads a file's bytes as a picture through the game's own reader, as the window reads one for a
// control: reckoned from its header first, then, unless refused, decoded by Qt's decoder of its
// format and brought to the size held, once no larger than a small box and, for a small picture,
// once at its own size. A reading may take no more than it was reckoned to take: where the
// sanitizers' allocator tells every allocation (the fuzzing build), the most the reading had
// allocated at once is checked against the reckoning, and a reading past it is a finding. libFuzzer's
// -malloc_limit_mb and -rss_limit_mb at the reading bound (scripts/fuzz.sh) catch any allocation
// the reckoning let through besides.
#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzReach.h"
#include "pictures/PictureRead.h"

extern "C" {
// The sanitizers' allocation hooks, where the build has them.
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                              void (*free_hook)(const volatile void*)) __attribute__((weak));
std::size_t __sanitizer_get_allocated_size(const volatile void* p) __attribute__((weak));
}

namespace {

using namespace quorvel;

// What is allocated now, and the most since the last look.
std::atomic<std::int64_t> live{0};
std::atomic<std::int64_t> most{0};
bool counting = false;

void allocated(const volatile void*, std::size_t size) {
    const std::int64_t now = live += static_cast<std::int64_t>(size);
    for (std::int64_t seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
    }
}

void freed(const volatile void* p) {
    if (p && __sanitizer_get_allocated_size) live -= static_cast<std::int64_t>(__sanitizer_get_allocated_size(p));
}

// Qt's objects and a decoder's tables besides what the reckoning counts.
constexpr std::int64_t kSlackBytes = 4 * 1024 * 1024;

// At its own size only a picture of a megapixel at most: a larger one takes the fuzzer's time.
constexpr std::int64_t kMostPixelsWhole = 1 << 20;

void readAt(const QByteArray& bytes, QSize box) {
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    const PicturePlan plan = planPictureRead(file, box, kReadingBoundBytes);
    if (plan.refusal.why == PictureRefusal::Why::Unreadable) return;
    fuzzReached();
    if (plan.refusal.why != PictureRefusal::Why::None) return;
    if (!box.isValid() && static_cast<std::int64_t>(plan.header.size.width()) * plan.header.size.height() > kMostPixelsWhole)
        return;
    const std::int64_t before = live;
    most = before;
    const PictureReading reading = readPlannedPicture(file, plan);
    const std::int64_t took = most - before;
    if (counting && took > plan.cost.bytes + kSlackBytes) {
        std::fprintf(stderr, "a %s picture of %d x %d read for %d x %d took %lld bytes, reckoned %lld\n",
                     plan.header.format.constData(), plan.header.size.width(), plan.header.size.height(), box.width(),
                     box.height(), static_cast<long long>(took), static_cast<long long>(plan.cost.bytes));
        std::abort();
    }
}

void prepare() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    // What Qt's decoders say of broken files would take the fuzzer's time on the terminal.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    boundPictureDecoders(kReadingBoundBytes);
    // Every decoder loaded before the first count.
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        QBuffer empty;
        empty.open(QIODevice::ReadOnly);
        QImageReader(&empty, format).canRead();
    }
    if (__sanitizer_install_malloc_and_free_hooks && __sanitizer_get_allocated_size)
        counting = __sanitizer_install_malloc_and_free_hooks(allocated, freed) != 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    prepare();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    readAt(bytes, QSize(96, 64));
    readAt(bytes, QSize());
    return 0;
}
