#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "presentation/AlphaImage.h"
#include "presentation/PictureMemory.h"
#include "PictureReadings.h"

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

// Loads a picture file as the window does, and whether it shows (the tests wait for each reading).
bool loads(AlphaImage& image, const QString& path) {
    image.loadFile(path);
    return image.hasPicture();
}

class AlphaImageTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    AlphaImage image;
    void load(const char* format = "PNG") {
        image.setLoadOptionA(true);
        image.setLoadOptionB(true);
        ASSERT_TRUE(loads(image, halfRedPicture(dir, format)));
    }
    QColor at(int x, int y) { return image.rendered().pixelColor(x, y); }
};

TEST_F(AlphaImageTest, LoadOptionsTakeThePictureSize) {
    image.resize(50, 50);
    loads(image, halfRedPicture(dir, "PNG"));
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
    EXPECT_FALSE(loads(image, dir.filePath("none.png")));
    EXPECT_FALSE(image.hasPicture());
    QFile broken(dir.filePath("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    EXPECT_FALSE(loads(image, broken.fileName()));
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
    ASSERT_TRUE(loads(image, path));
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
    ASSERT_TRUE(loads(image, path));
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
    ASSERT_TRUE(loads(same, path));
    EXPECT_EQ(held(), 80 * 40 * 4) << "the same file at the same size is decoded once";

    AlphaImage whole;
    whole.setLoadOptionA(true);
    whole.setLoadOptionB(true);
    ASSERT_TRUE(loads(whole, path));
    EXPECT_EQ(whole.size(), QSize(400, 200));
    EXPECT_EQ(held(), (80 * 40 + 400 * 200) * 4);
}

// A picture is weighed at the size it is held: one far larger than the box it is stretched into
// shows, in every format, and is held at the box's size. JPEG and PNG decode scaled; a BMP decodes
// whole first, this one taking 144 MB while it is read (more than Qt allows by default).
TEST_F(AlphaImageTest, ABigPictureShowsAtTheSizeItIsDrawn) {
    const std::int64_t before = PictureMemory::heldBytes();
    image.setDisplayMode(AlphaImage::Stretch);
    image.resize(60, 40);
    struct Case {
        const char* format;
        QSize size;
    };
    for (const Case c : {Case{"JPEG", {6000, 4000}}, Case{"PNG", {6000, 4000}}, Case{"BMP", {6000, 6000}}}) {
        QImage photo(c.size, QImage::Format_RGB888);
        photo.fill(Qt::blue);
        QPainter(&photo).fillRect(0, 0, c.size.width() / 2, c.size.height(), Qt::red);
        const QString path = dir.filePath(QStringLiteral("photo.") + QString::fromLatin1(c.format).toLower());
        ASSERT_TRUE(photo.save(path, c.format)) << c.format;
        photo = QImage();
        ASSERT_TRUE(loads(image, path)) << c.format;
        EXPECT_EQ(image.pictureSize(), c.size) << c.format;
        EXPECT_EQ(PictureMemory::heldBytes() - before, 60 * 40 * 4) << c.format;
        EXPECT_GT(at(10, 20).red(), 240) << c.format;
        EXPECT_GT(at(50, 20).blue(), 240) << c.format;
    }
}

// An icon file whose directory gives 16 × 16 pixels and whose picture is of 500 × 500: a header
// that lies, within the megabyte any picture may take while it is read.
QString lyingIcon(const QTemporaryDir& dir, const QString& name) {
    QImage picture(500, 500, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    EXPECT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
    QByteArray icon;
    const auto put = [&](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i) icon.append(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    put(0, 2), put(1, 2), put(1, 2);                         // an icon file of one picture
    put(16, 1), put(16, 1), put(0, 1), put(0, 1);            // 16 × 16, no palette
    put(1, 2), put(32, 2), put(png.size(), 4), put(22, 4);   // planes, bits, its bytes and where
    icon.append(png);
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(icon);
    return file.fileName();
}

// The pictures held stay within their budget: a picture that would take them past it is not
// held, weighed before it is decoded at the size its header gives and after it at the size it
// produced, and the size it would be held at is kept for the note that names it. The part kept
// for the game's own pictures is theirs: with the rest full, one of the board's still shows. Once
// the pictures holding the budget are let go, a refused one is read.
TEST_F(AlphaImageTest, APicturePastThePicturesBudgetIsNotHeld) {
    using Why = PictureMemory::Refusal::Why;
    // Each 2000 × 2000 picture, held whole, takes 16,000,000 bytes: six fit in what the data's
    // pictures may take, a seventh does not.
    ASSERT_EQ(PictureMemory::kDataBudgetBytes, 96LL * 1024 * 1024);
    ASSERT_EQ(PictureMemory::heldBytes(), 0);
    std::vector<std::unique_ptr<AlphaImage>> shown;
    const auto show = [&](const QString& path) {
        shown.push_back(std::make_unique<AlphaImage>());
        return loads(*shown.back(), path);
    };
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(show(plainPicture(dir, QStringLiteral("big%1.png").arg(n), QSize(2000, 2000))), n <= 6) << n;
    const QString seventh = dir.filePath(QStringLiteral("big7.png"));
    PictureMemory::Refusal refused = PictureMemory::refusal(seventh);
    EXPECT_EQ(refused.why, Why::PastBudget);
    EXPECT_EQ(refused.size, QSize(2000, 2000));
    EXPECT_EQ(refused.limitBytes, PictureMemory::kDataBudgetBytes);

    // 663,296 bytes left: the icon's header promises 1,024, its picture takes 1,000,000.
    EXPECT_TRUE(show(plainPicture(dir, QStringLiteral("middle.png"), QSize(1000, 1000))));
    const QString icon = lyingIcon(dir, QStringLiteral("lying.ico"));
    EXPECT_FALSE(show(icon));
    refused = PictureMemory::refusal(icon);
    EXPECT_EQ(refused.why, Why::PastBudget);
    EXPECT_EQ(refused.size, QSize(500, 500));
    EXPECT_LE(PictureMemory::heldBytes(), PictureMemory::kDataBudgetBytes);
    // Shown again, in a control of its own, the icon is weighed at what it takes, not at the
    // 16 × 16 its header gives, and refused at once: nothing reads it again while it does not fit.
    {
        const test::PicturesComeLater later;
        AlphaImage again;
        again.loadFile(icon);
        EXPECT_FALSE(again.loading()) << "answered without a reading";
        EXPECT_FALSE(again.hasPicture());
        EXPECT_EQ(PictureMemory::readingsUnderWay(), 0);
        EXPECT_EQ(PictureMemory::refusal(icon).size, QSize(500, 500));
    }

    // The game's own pictures are those at the top of a game folder.
    PictureMemory::addGameFolder(dir.path());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("gif/system")));
    AlphaImage board;
    EXPECT_TRUE(loads(board, plainPicture(dir, QStringLiteral("gif/system/board.png"), QSize(1500, 1500))));
    EXPECT_GT(PictureMemory::heldBytes(), PictureMemory::kDataBudgetBytes);

    shown.clear();
    EXPECT_TRUE(loads(image, seventh)) << "read once the others were let go";
    EXPECT_EQ(PictureMemory::refusal(seventh).why, Why::None);
}

// A GIF whose header gives one pixel while its logical screen, which Qt's reader decodes, is of
// 5700 × 5700; 35 bytes.
QString lyingGif(const QTemporaryDir& dir, const QString& name) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("GIF89a\x44\x16\x44\x16\x80\x00\x00\x00\x00\x00\xff\xff\xff,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02"
               "\x02\x44\x01\x00;",
               35);
    return file.fileName();
}

// A header that lies takes no more than its size allows: the GIF, whose decoding would take 124
// MB, is refused before that is allocated, for that reason, and the pictures held do not grow.
// The icon, whose decoding fits in what its header allows, is held at the size it produced,
// whole at its own size and at the box's size when stretched.
TEST_F(AlphaImageTest, AHeaderThatLiesIsWeighedByWhatTheFileHolds) {
    const std::int64_t before = PictureMemory::heldBytes();
    const QString gif = lyingGif(dir, QStringLiteral("card.png"));
    image.setDisplayMode(AlphaImage::Stretch);
    image.resize(169, 241);
    EXPECT_FALSE(loads(image, gif));
    const PictureMemory::Refusal refused = PictureMemory::refusal(gif);
    EXPECT_EQ(refused.why, PictureMemory::Refusal::Why::PastReadingLimit);
    EXPECT_EQ(refused.size, QSize(1, 1));
    EXPECT_EQ(refused.limitBytes, 1024 * 1024);
    EXPECT_EQ(PictureMemory::heldBytes(), before);

    const QString icon = lyingIcon(dir, QStringLiteral("icon.ico"));
    AlphaImage whole;
    ASSERT_TRUE(loads(whole, icon));
    EXPECT_EQ(whole.pictureSize(), QSize(16, 16)) << "the header's size";
    EXPECT_EQ(PictureMemory::heldBytes() - before, 500 * 500 * 4);
    ASSERT_TRUE(loads(image, icon));
    EXPECT_EQ(PictureMemory::heldBytes() - before, (500 * 500 + 169 * 241) * 4);
    EXPECT_EQ(at(80, 120), QColor(Qt::red));
}

// Qt's decoder says once why a broken file fails: the file is not read again, by another control
// or at a resize, until it changes.
TEST_F(AlphaImageTest, AFileThatFailedIsNotReadAgainUntilItChanges) {
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
    const QString path = dir.filePath(QStringLiteral("broken.png"));
    const auto write = [&](const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    ASSERT_TRUE(write(png.left(png.size() / 2)));
    testing::internal::CaptureStderr();
    std::vector<std::unique_ptr<AlphaImage>> shown;
    for (QSize box : {QSize(30, 20), QSize(60, 40), QSize(), QSize(30, 20)}) {
        shown.push_back(std::make_unique<AlphaImage>());
        if (box.isValid()) {
            shown.back()->setDisplayMode(AlphaImage::Stretch);
            shown.back()->resize(box);
        }
        EXPECT_FALSE(loads(*shown.back(), path));
        shown.back()->resize(90, 60);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(QString::fromStdString(said).count(QStringLiteral("libpng error")), 1) << said;
    ASSERT_TRUE(write(png));
    EXPECT_TRUE(loads(*shown.front(), path)) << "read again once it changed";
}

}  // namespace
}  // namespace quorvel
