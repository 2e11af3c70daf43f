#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "AllocationPeak.h"
#include "PictureFiles.h"
#include "pictures/PictureRead.h"

namespace quorvel {
namespace {

namespace files = test::pictureFiles;
using Why = PictureRefusal::Why;
constexpr std::int64_t kMegabyte = 1024 * 1024;

// Qt's decoders, loaded before anything is counted.
void loadDecoders() {
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        QBuffer empty;
        empty.open(QIODevice::ReadOnly);
        QImageReader(&empty, format).canRead();
    }
}

struct Case {
    const char* what;
    QByteArray bytes;
    QSize box;  // invalid: at its own size
};

// A reading takes no more than it was reckoned to take, on every way Qt's decoders go: a PNG read to
// its size (8-bit colour) or whole (16-bit, interlaced, palette, grey, one bit, with texts), a JPEG
// read by eighths with its rows only or with every coefficient kept (progressive, or scans apart),
// grey and CMYK, a GIF restoring what lay under its frame, BMPs of 1, 8 and 24 bits and run lengths,
// an icon holding a PNG, PBM, PGM of 16-bit samples, PPM, XBM and XPM, at a small box and whole.
// Each is large enough (tens of megabytes) that what Qt's objects take besides does not count.
TEST(PictureRead, AReadingTakesNoMoreThanItWasReckonedTo) {
    loadDecoders();
    const QSize box(200, 150);
    QByteArray texts;
    for (int i = 0; i < 8; ++i) texts += files::pngZtxt(i, 1024 * 1024);
    const Case cases[] = {
        {"PNG, 8-bit colour, read to its size", files::png(3000, 3000), box},
        {"PNG, 8-bit colour, whole", files::png(3000, 2000), {}},
        {"PNG, 16-bit, interlaced", files::png(2000, 2000, 16, 6, true), box},
        {"PNG, one bit", files::png(5000, 5000, 1, 0), box},
        {"PNG, palette", files::png(3000, 3000, 8, 3), box},
        {"PNG, 16-bit grey, whole", files::png(2500, 2500, 16, 0), {}},
        {"PNG with texts", files::png(16, 16, 8, 6, false, -1, texts), {}},
        {"JPEG, baseline, by eighths", files::jpeg({6000, 6000}), box},
        {"JPEG, progressive", files::jpeg({2500, 2500}, 3, 1, 1, true), box},
        {"JPEG, scans apart", files::jpeg({2500, 2500}, 3, 2, 2, false, files::Scans::Apart), box},
        {"JPEG, grey progressive, whole", files::jpeg({3000, 3000}, 1, 1, 1, true), {}},
        {"JPEG, CMYK, whole", files::jpeg({2000, 2000}, 4, 1, 1), {}},
        {"GIF restoring what lay under it, whole", files::gif({2500, 2500}, {2500, 2500}, true), {}},
        {"GIF", files::gif({3000, 3000}), box},
        {"BMP, 24-bit", files::bmp(3000, 3000), box},
        {"BMP, run lengths, whole", files::bmp(4000, 3000, 8, -1, true), {}},
        {"BMP, one bit", files::bmp(5000, 5000, 1), box},
        {"icon holding a PNG", files::ico({256, 256}, files::png(500, 500)), box},
        {"PPM", files::pnm(6, 2500, 2500), box},
        {"PGM, 16-bit samples, whole", files::pnm(5, 3000, 3000, 65535), {}},
        {"PBM", files::pnm(4, 6000, 6000), box},
        {"XBM", files::xbm(4000, 4000), box},
        {"XPM of 300 colours, whole", files::xpm(1500, 1500, 300), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QBuffer file;
        file.setData(c.bytes);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const PicturePlan plan = planPictureRead(file, c.box, kReadingBoundBytes);
        ASSERT_EQ(plan.refusal.why, Why::None);
        PictureReading reading;
        const std::int64_t took = test::AllocationPeak::of([&] { reading = readPlannedPicture(file, plan); });
        if (took < 0) GTEST_SKIP() << "this system tells no allocation peak";
        ASSERT_FALSE(reading.image.isNull());
        EXPECT_EQ(reading.image.size(), plan.cost.held);
        EXPECT_EQ(reading.image.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_LE(took, plan.cost.bytes + 4 * kMegabyte) << "reckoned " << plan.cost.bytes << " bytes";
    }
}

// Each header that lies (a size its bytes cannot hold, or that Qt's header reading gives smaller than
// what its decoder makes) and each file whose reading would pass the bound is refused before a pixel
// of it is decoded, for what it is: nothing of its size is allocated.
TEST(PictureRead, AHeaderThatLiesIsRefusedBeforeItIsDecoded) {
    loadDecoders();
    QByteArray bombs;
    for (int i = 0; i < 40; ++i) bombs += files::pngZtxt(i, 4 * 1024 * 1024);
    struct Lie {
        const char* what;
        QByteArray bytes;
        Why why;
        QSize size;
        std::int64_t bytesTold;  // CutShort: the file's bytes; PastReadingLimit: the bound
    };
    const QByteArray progressive = files::jpeg({16, 16}, 3, 2, 2, true, files::Scans::Interleaved, {20000, 20000});
    const QByteArray grey = files::jpeg({16, 16}, 1, 1, 1, true, files::Scans::Interleaved, {25000, 25000});
    const QByteArray baseline = files::jpeg({16, 16}, 3, 2, 2, false, files::Scans::Interleaved, {65500, 65500});
    const QByteArray bmp = files::bmp(11000, 11000, 32, 0);
    const QByteArray xbm = files::xbm(16384, 16384, 0), xpm = files::xpm(30000, 30000, 2, 0);
    const QByteArray ppm = files::pnm(6, 30000, 30000, 255, 0);
    const QByteArray icon = files::ico({16, 16}, files::png(30000, 30000, 8, 6, false, 0));
    const Lie lies[] = {
        {"a progressive JPEG", progressive, Why::CutShort, {20000, 20000}, progressive.size()},
        {"a grey progressive JPEG", grey, Why::CutShort, {25000, 25000}, grey.size()},
        {"a baseline JPEG", baseline, Why::CutShort, {65500, 65500}, baseline.size()},
        {"a truncated 32-bit BMP", bmp, Why::CutShort, {11000, 11000}, bmp.size()},
        {"an XBM's size lines", xbm, Why::CutShort, {16384, 16384}, xbm.size()},
        {"an XPM's size line", xpm, Why::CutShort, {30000, 30000}, xpm.size()},
        {"a PPM's size line", ppm, Why::CutShort, {30000, 30000}, ppm.size()},
        {"an icon's PNG", icon, Why::CutShort, {30000, 30000}, icon.size()},
        {"a 16-bit interlaced PNG, whole and valid", files::png(8000, 8000, 16, 6, true), Why::PastReadingLimit,
         {8000, 8000}, kReadingBoundBytes},
        {"a PNG of compressed texts", files::png(4, 4, 8, 6, false, -1, bombs), Why::PastReadingLimit, {4, 4},
         kReadingBoundBytes},
        // Qt's header reading gives the frame, one pixel; its decoder paints it on the 5700 × 5700
        // screen.
        {"a GIF's screen", files::gif({5700, 5700}, {1, 1}), Why::PastReadingLimit, {1, 1}, kLyingHeaderLeastBytes},
    };
    for (const Lie& lie : lies) {
        SCOPED_TRACE(lie.what);
        QBuffer file;
        file.setData(lie.bytes);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        PictureRefusal refusal;
        const std::int64_t took = test::AllocationPeak::of([&] {
            const PicturePlan plan = planPictureRead(file, QSize(169, 241), kReadingBoundBytes);
            refusal = plan.refusal;
            if (refusal.why == Why::None) refusal = readPlannedPicture(file, plan).refusal;
        });
        EXPECT_EQ(refusal.why, lie.why);
        EXPECT_EQ(refusal.size, lie.size);
        EXPECT_EQ(refusal.bytes, lie.bytesTold);
        if (took >= 0) {
            EXPECT_LT(took, 2 * kMegabyte) << "nothing of its size is decoded";
        }
    }
}

// A FIFO, a device or a folder is never read as a picture: opening one does not wait for a writer,
// and what was opened is looked at before anything is read from it.
TEST(PictureRead, AFifoADeviceOrAFolderIsNoPictureFile) {
    const QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString picture = dir.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(files::write(picture, files::png(4, 4)));
    struct Kind {
        QString path;
        Why why;
    };
    for (const Kind& k : {Kind{fifo, Why::NoPictureFile}, Kind{QStringLiteral("/dev/zero"), Why::NoPictureFile},
                          Kind{dir.path(), Why::NoPictureFile}, Kind{dir.filePath(QStringLiteral("none.png")), Why::Unreadable}}) {
        SCOPED_TRACE(k.path.toStdString());
        auto opened = std::async(std::launch::async, [&] {
            Why why = Why::None;
            const bool any = openPictureFile(k.path, &why) != nullptr;
            return any ? Why::None : why;
        });
        if (opened.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
            // It waits for a writer: give it one, so the test ends.
            const int writer = ::open(QFile::encodeName(k.path).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
            FAIL() << "opening it waited";
        }
        EXPECT_EQ(opened.get(), k.why);
    }
    Why why = Why::None;
    EXPECT_NE(openPictureFile(picture, &why), nullptr);
}

}  // namespace
}  // namespace quorvel
