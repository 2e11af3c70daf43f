#include <gtest/gtest.h>

#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "presentation/AlphaImage.h"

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

}  // namespace
}  // namespace quorvel
