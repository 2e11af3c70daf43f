#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>

#include "PictureReadings.h"
#include "presentation/AlphaImage.h"
#include "presentation/DataPicture.h"
#include "presentation/PictureMemory.h"

namespace quorvel {
namespace {

// A picture of `size`, its left half `left` and its right half `right`.
QString halves(const QTemporaryDir& dir, const QString& name, QSize size, QColor left, QColor right) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(right);
    QPainter(&picture).fillRect(0, 0, size.width() / 2, size.height(), left);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path;
}

// A picture is read on a reader thread while the window goes on: the control shows nothing until it
// comes, then shows it in its place and at its size (a control that takes its picture's size takes
// it then) and tells whoever asked. Controls that ask for one file at one size while it is read share
// its reading; a control asked for another picture before the first came shows the later one only;
// a control gone before its picture came hears nothing.
TEST(PictureReading, APictureComesInItsPlaceWhenItHasBeenRead) {
    const test::PicturesComeLater later;
    const QTemporaryDir dir;
    const QString redBlue = halves(dir, QStringLiteral("a.png"), {300, 200}, Qt::red, Qt::blue);
    const QString greenYellow = halves(dir, QStringLiteral("b.png"), {300, 200}, Qt::green, Qt::yellow);
    const QString other = halves(dir, QStringLiteral("c.png"), {30, 20}, Qt::black, Qt::white);

    AlphaImage natural, same, changed;
    for (AlphaImage* image : {&natural, &same}) {
        image->setLoadOptionA(true);
        image->setLoadOptionB(true);
        image->resize(10, 10);
    }
    changed.setDisplayMode(AlphaImage::Stretch);
    changed.resize(60, 40);
    std::optional<bool> heard;
    bool goneHeard = false;
    test::ReadersHeldAWhile held;
    natural.loadFile(redBlue, [&](bool shown) { heard = shown; });
    same.loadFile(redBlue);
    changed.loadFile(redBlue);
    changed.loadFile(greenYellow);
    auto gone = std::make_unique<AlphaImage>();
    gone->loadFile(other, [&](bool) { goneHeard = true; });
    gone.reset();
    ASSERT_FALSE(held.expired()) << "the window's thread waited for a reading";
    EXPECT_TRUE(natural.loading());
    EXPECT_FALSE(natural.hasPicture());
    EXPECT_EQ(natural.size(), QSize(10, 10));
    EXPECT_FALSE(heard.has_value());
    EXPECT_EQ(PictureMemory::readingsUnderWay(), 4) << "the two natural controls share one reading";

    held.letGo();
    ASSERT_TRUE(test::handleEventsUntil([&] { return PictureMemory::readingsUnderWay() == 0; }));
    EXPECT_EQ(heard, std::optional<bool>(true));
    EXPECT_FALSE(goneHeard);
    for (AlphaImage* image : {&natural, &same}) {
        EXPECT_FALSE(image->loading());
        EXPECT_EQ(image->size(), QSize(300, 200));
        const QImage shown = image->rendered();
        EXPECT_EQ(shown.pixelColor(10, 100), QColor(Qt::red));
        EXPECT_EQ(shown.pixelColor(290, 100), QColor(Qt::blue));
    }
    const QImage shown = changed.rendered();
    EXPECT_EQ(changed.size(), QSize(60, 40)) << "a stretched control keeps its size";
    EXPECT_EQ(shown.pixelColor(5, 20), QColor(Qt::green));
    EXPECT_EQ(shown.pixelColor(55, 20), QColor(Qt::yellow));
}

// A FIFO or a folder named as a picture is named so, once, with what named it, and never opened: a
// reader thread that opened a FIFO would wait for a writer for ever.
TEST(PictureReading, AFifoOrAFolderNamedAsAPictureIsNoPictureFile) {
    const test::PicturesComeLater later;
    const QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("gif/a/folder.png")));
    const QString fifo = dir.filePath(QStringLiteral("gif/a/fifo.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const AppFolder folder(dir.path().toStdString());
    testing::internal::CaptureStderr();
    std::vector<std::unique_ptr<AlphaImage>> shown;
    for (const char* named : {"gif\\a\\fifo.png", "gif\\a\\folder.png", "gif\\a\\fifo.png"}) {
        shown.push_back(std::make_unique<AlphaImage>());
        showDataPicture(*shown.back(), folder, named, "personbig in a.qveci, line 8");
    }
    const bool answered = test::handleEventsUntil([&] {
        return std::none_of(shown.begin(), shown.end(), [](const auto& image) { return image->loading(); });
    });
    const std::string said = testing::internal::GetCapturedStderr();
    if (!answered) {
        // A reader waits in the FIFO: let it go, so the program ends.
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
    }
    ASSERT_TRUE(answered) << "a reading of a FIFO never ended";
    const std::string root = dir.path().toStdString();
    EXPECT_EQ(said, "picture not shown: \"gif\\a\\fifo.png\" (" + root +
                        "/gif/a/fifo.png) is no picture file, named by personbig in a.qveci, line 8\n"
                        "picture not shown: \"gif\\a\\folder.png\" (" +
                        root + "/gif/a/folder.png) is no picture file, named by personbig in a.qveci, line 8\n");
    for (const auto& image : shown) EXPECT_FALSE(image->hasPicture());
}

// The game's own pictures, which have the budget's reserve, are those under the gif/system and card
// folders at the top of a game folder, whatever their case: not a character's own card/ folder, nor a
// gif/system further down, nor a card/ folder elsewhere.
TEST(PictureReading, TheGamesOwnPicturesAreThoseAtTheTopOfItsFolder) {
    const QTemporaryDir dir;
    PictureMemory::addGameFolder(dir.path());
    const auto at = [&](const char* relative) { return dir.filePath(QString::fromUtf8(relative)); };
    struct Case {
        QString path;
        bool game;
    };
    for (const Case& c : {Case{at("gif/system/board.png"), true}, Case{at("GIF/System/map/1.jpg"), true},
                          Case{at("card/0-atks3def1.png"), true}, Case{at("Card/x/y.png"), true},
                          Case{at("gif/goldbell/card/face.png"), false}, Case{at("gif/goldbell/gif/system/x.png"), false},
                          Case{at("character/card/x.png"), false}, Case{at("card.png"), false}, Case{at("gif/system.png"), false},
                          Case{QStringLiteral("/tmp/elsewhere/card/x.png"), false},
                          Case{QStringLiteral("/tmp/elsewhere/gif/system/x.png"), false}})
        EXPECT_EQ(PictureMemory::isGamePicture(c.path), c.game) << c.path.toStdString();
}

}  // namespace
}  // namespace quorvel
