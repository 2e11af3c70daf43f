#include <gtest/gtest.h>

#include <QImageReader>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "presentation/AlphaImage.h"
#include "presentation/PictureMemory.h"

namespace quorvel {
namespace {

// A 20 × 10 picture: the left half opaque red, the right half fully transparent.
QString halfRedPicture(const QTemporaryDir& dir, const char* format) {
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) image.setPixelColor(x, y, Qt::red);
    const QString path = dir.filePath(QStringLiteral("half.") + QString::fromLatin1(format).toLower());
    EXPECT_TRUE(image.save(path, format));
    return path;
}

class AlphaImageTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    AlphaImage image;
    void load(const char* format = "PNG") {
        image.setLoadOptionA(true);
        image.setLoadOptionB(true);
        ASSERT_TRUE(image.loadFile(halfRedPicture(dir, format)));
    }
    QColor at(int x, int y) { return image.rendered().pixelColor(x, y); }
};

TEST_F(AlphaImageTest, LoadOptionsTakeThePictureSize) {
    image.resize(50, 50);
    image.loadFile(halfRedPicture(dir, "PNG"));
    EXPECT_EQ(image.size(), QSize(50, 50)) << "without both options the control keeps its size";
    load();
    EXPECT_EQ(image.size(), QSize(20, 10));
    EXPECT_EQ(at(2, 2), QColor(Qt::red));
    EXPECT_EQ(at(15, 2).alpha(), 0) << "alpha is kept";
}

TEST_F(AlphaImageTest, ReadsTheGameFormats) {
    for (const char* format : {"BMP", "JPEG"}) {
        image.reset();
        load(format);
        EXPECT_TRUE(image.hasPicture()) << format;
    }
    EXPECT_TRUE(QImageReader::supportedImageFormats().contains("gif"));
}

TEST_F(AlphaImageTest, MissingOrBrokenFileShowsNothing) {
    load();
    EXPECT_FALSE(image.loadFile(dir.filePath("none.png")));
    EXPECT_FALSE(image.hasPicture());
    QFile broken(dir.filePath("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    EXPECT_FALSE(image.loadFile(broken.fileName()));
    EXPECT_EQ(at(2, 2).alpha(), 0);
}

TEST_F(AlphaImageTest, OpacityFadesAndZeroHides) {
    load();
    EXPECT_EQ(image.opacity(), 100);
    image.setOpacity(50);
    EXPECT_NEAR(at(2, 2).alpha(), 128, 2);
    image.setOpacity(0);
    EXPECT_EQ(at(2, 2).alpha(), 0);
}

TEST_F(AlphaImageTest, FlipModesMirrorAndTurn) {
    QImage image4(2, 2, QImage::Format_ARGB32);
    image4.setPixelColor(0, 0, Qt::red);
    image4.setPixelColor(1, 0, Qt::green);
    image4.setPixelColor(0, 1, Qt::blue);
    image4.setPixelColor(1, 1, Qt::white);
    const QString path = dir.filePath("four.png");
    ASSERT_TRUE(image4.save(path));
    load();
    ASSERT_TRUE(image.loadFile(path));
    struct Case {
        int mode;
        QColor topLeft;
    };
    for (const Case& c : {Case{0, Qt::red}, Case{1, Qt::green}, Case{3, Qt::white}}) {
        image.setFlipMode(c.mode);
        EXPECT_EQ(at(0, 0), c.topLeft) << "flip mode " << c.mode;
    }
}

TEST_F(AlphaImageTest, ReportsClickMoveAndLeave) {
    load();
    QSignalSpy clicks(&image, &AlphaImage::clicked);
    QSignalSpy moves(&image, &AlphaImage::mouseMoved);
    QSignalSpy leaves(&image, &AlphaImage::mouseLeft);
    image.show();
    QTest::mouseClick(&image, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseMove(&image, QPoint(5, 5));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&image, &leave);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_GE(moves.count(), 1);
    EXPECT_EQ(leaves.count(), 1);
}

// A one-bit picture of `size`, quick to write however large; decoded it takes 4 bytes a pixel.
QString plainPicture(const QTemporaryDir& dir, const QString& name, QSize size) {
    QImage image(size, QImage::Format_Mono);
    image.fill(1);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// A picture larger than the control it is stretched into is held at the control's size (the
// same to the eye), and read again when the control is resized; at its own size it is held
// whole. Two controls showing one file at one size share one decoded picture. Each tells the
// picture's own size.
TEST_F(AlphaImageTest, AStretchedPictureIsHeldNoLargerThanItIsDrawn) {
    QImage halves(400, 200, QImage::Format_RGB32);
    halves.fill(Qt::blue);
    QPainter(&halves).fillRect(0, 0, 200, 200, Qt::red);
    const QString path = dir.filePath(QStringLiteral("halves.png"));
    ASSERT_TRUE(halves.save(path));
    const std::int64_t before = PictureMemory::heldBytes();
    const auto held = [before] { return PictureMemory::heldBytes() - before; };
    image.setDisplayMode(AlphaImage::Stretch);
    image.resize(40, 20);
    image.show();
    ASSERT_TRUE(image.loadFile(path));
    EXPECT_EQ(held(), 40 * 20 * 4);
    EXPECT_EQ(image.pictureSize(), QSize(400, 200));
    EXPECT_EQ(at(5, 10), QColor(Qt::red));
    EXPECT_EQ(at(35, 10), QColor(Qt::blue));
    image.resize(80, 40);
    EXPECT_EQ(held(), 80 * 40 * 4) << "read again for the larger control";
    EXPECT_EQ(at(75, 35), QColor(Qt::blue));

    AlphaImage same;
    same.setDisplayMode(AlphaImage::Stretch);
    same.resize(80, 40);
    ASSERT_TRUE(same.loadFile(path));
    EXPECT_EQ(held(), 80 * 40 * 4) << "the same file at the same size is decoded once";

    AlphaImage whole;
    whole.setLoadOptionA(true);
    whole.setLoadOptionB(true);
    ASSERT_TRUE(whole.loadFile(path));
    EXPECT_EQ(whole.size(), QSize(400, 200));
    EXPECT_EQ(held(), (80 * 40 + 400 * 200) * 4);
}

// The pictures held stay within their budget: a picture whose reading would take them past it is
// not read, however small the box it would be drawn in (it would be decoded whole first), and the
// size its header gave is kept for the note that names it. Once the pictures holding the budget
// are let go, it is read.
TEST_F(AlphaImageTest, APicturePastThePicturesBudgetIsNotRead) {
    const QString huge = plainPicture(dir, QStringLiteral("huge.png"), QSize(5000, 5000));
    image.setDisplayMode(AlphaImage::Stretch);
    image.resize(50, 50);
    EXPECT_FALSE(image.loadFile(huge));
    EXPECT_FALSE(image.hasPicture());
    EXPECT_EQ(PictureMemory::refusedSize(huge), QSize(5000, 5000));

    // Seven of 2000 × 2000 (16 MB each decoded, twice that while read) fit, the reading of the
    // seventh taking all but the last few MB; the eighth's would take the pictures past 128 MB.
    ASSERT_EQ(PictureMemory::kBudgetBytes, 128LL * 1024 * 1024);
    const std::int64_t before = PictureMemory::heldBytes();
    ASSERT_LT(before, 1024 * 1024);
    std::vector<std::unique_ptr<AlphaImage>> shown;
    for (int n = 1; n <= 8; ++n) {
        const QString path = plainPicture(dir, QStringLiteral("big%1.png").arg(n), QSize(2000, 2000));
        shown.push_back(std::make_unique<AlphaImage>());
        EXPECT_EQ(shown.back()->loadFile(path), n <= 7) << n;
    }
    const QString eighth = dir.filePath(QStringLiteral("big8.png"));
    EXPECT_EQ(PictureMemory::refusedSize(eighth), QSize(2000, 2000));
    EXPECT_LE(PictureMemory::heldBytes(), PictureMemory::kBudgetBytes);
    shown.clear();
    EXPECT_TRUE(image.loadFile(eighth)) << "read once the others were let go";
    EXPECT_FALSE(PictureMemory::refusedSize(eighth).isValid());
}

}  // namespace
}  // namespace quorvel
