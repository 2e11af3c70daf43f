#include <QFile>
#include <cstdlib>
#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "WindowMatchGame.h"
#include "battle/Battle.h"
#include "presentation/AlphaImage.h"
#include "presentation/BattleBoard.h"
#include "presentation/BattleScreen.h"
#include "presentation/CharacterCardPanel.h"
#include "presentation/CharacterSide.h"
#include "presentation/DiceDisplay.h"
#include "presentation/DistanceStrip.h"
#include "setup/StageMusic.h"
#include "setup/StageMusicFrame.h"
#include "support/PicturelessGame.h"

namespace quorvel::test {
namespace {

// The sample game, its pictures and the pictures a player or an author gives it, made here.
class MatchPicturesTest : public WindowMatchGame {
protected:
    MatchPicturesTest() { window.show(); }

    // Near enough for a JPEG's colours.
    static bool near(QColor colour, QColor want) {
        return std::abs(colour.red() - want.red()) < 16 && std::abs(colour.green() - want.green()) < 16 &&
               std::abs(colour.blue() - want.blue()) < 16;
    }

    // A picture of `size`, its left half blue and its right half yellow.
    static QString halves(const std::filesystem::path& file, QSize size, const char* format) {
        QImage picture(size, QImage::Format_RGB888);
        picture.fill(Qt::yellow);
        QPainter(&picture).fillRect(0, 0, size.width() / 2, size.height(), Qt::blue);
        const QString path = QString::fromStdString(file.string());
        EXPECT_TRUE(picture.save(path, format)) << file;
        return path;
    }
};

// A camera's photo picked as the stage in the settings' own file picker, a JPEG of 6000 × 4000 or a
// PNG of 8000 × 6000: the list takes it as 《其他》, the preview shows it, and the board shows it
// stretched over the whole page.
TEST_F(MatchPicturesTest, AStagePhotoPickedInTheSettingsShows) {
    StageMusicFrame& frame = settings->stageMusic();
    struct Photo {
        const char* name;
        QSize size;
        const char* format;
    };
    inSettings([&] {
        for (const Photo& photo : {Photo{"camera.jpg", {6000, 4000}, "JPEG"}, Photo{"scan.png", {8000, 6000}, "PNG"}}) {
            pickFile(*frame.mapFileButton, halves(root / photo.name, photo.size, photo.format));
            EXPECT_EQ(frame.mapList->currentText(), QString::fromUtf8(StageMusic::kOtherEntry)) << photo.name;
            ASSERT_TRUE(frame.preview->isVisibleTo(&frame)) << photo.name;
            const QImage preview = frame.preview->pixmap().toImage();
            EXPECT_TRUE(near(preview.pixelColor(2, preview.height() / 2), Qt::blue)) << photo.name;
            EXPECT_TRUE(near(preview.pixelColor(preview.width() - 3, preview.height() / 2), Qt::yellow)) << photo.name;
        }
    });

    ASSERT_TRUE(goldbellOneAgainstOne());
    const AlphaImage& stage = *match->board().background;
    ASSERT_TRUE(stage.hasPicture());
    EXPECT_EQ(stage.pictureSize(), QSize(8000, 6000));
    const QImage shown = stage.rendered();
    EXPECT_TRUE(near(shown.pixelColor(5, shown.height() / 2), Qt::blue));
    EXPECT_TRUE(near(shown.pixelColor(shown.width() - 6, shown.height() / 2), Qt::yellow));
}

// An author's pictures for 金鈴: a card picture of 4096 × 4096 shows on its card on the board; a
// portrait of 35 bytes whose header gives one pixel and whose decoding would take 124 MB is named
// once on stderr, for what it is, and blanks nothing else: the other side's card and the game's
// own pictures of the board, the strip and the dice show.
TEST_F(MatchPicturesTest, ABigCardPictureShowsAndALyingPortraitIsNamedAlone) {
    const std::filesystem::path pictures = root / "gif" / "goldbell";
    halves(pictures / "card.png", QSize(4096, 4096), "PNG");
    const char gif[] = "GIF89a\x44\x16\x44\x16\x80\x00\x00\x00\x00\x00\xff\xff\xff,\x00\x00\x00\x00\x01\x00\x01\x00\x00"
                       "\x02\x02\x44\x01\x00;";
    QFile portrait(QString::fromStdString((pictures / "big.png").string()));
    ASSERT_TRUE(portrait.open(QIODevice::WriteOnly));
    portrait.write(gif, sizeof gif - 1);
    portrait.close();

    testing::internal::CaptureStderr();
    ASSERT_TRUE(goldbellOneAgainstOne());
    DiceDisplay& dice = *match->board().dice;
    const bool rolled =
        scheduler.runUntil([&] { return dice.diceStart() && !dice.clickedIndexes.empty(); }, 30 * 60 * 1000);
    const std::vector<std::string> named = pictureLines(testing::internal::GetCapturedStderr());
    ASSERT_TRUE(rolled);

    ASSERT_EQ(named.size(), 1u) << testing::PrintToString(named);
    EXPECT_EQ(named[0], "picture not shown: \"gif\\goldbell\\big.png\" (" + (pictures / "big.png").string() +
                            "): reading its 1 × 1 pixels would take more than 1 MB, named by personbig in " +
                            (root / "character" / "goldbell.qveci").string() + ", line 13");

    CharacterSide& cards = match->screen().characters();
    AlphaImage& card = cards.card(1, 1)->portraitImage();
    ASSERT_TRUE(card.hasPicture());
    EXPECT_EQ(card.pictureSize(), QSize(4096, 4096));
    EXPECT_TRUE(cards.card(2, 1)->portraitImage().hasPicture());

    BattleBoard& board = match->board();
    const std::vector<const AlphaImage*> own{board.bnok,         board.strip->aie1,  board.stepPlain[1],
                                             board.stepPlain[3], board.stepPlain[4], board.cardpagejpg};
    for (std::size_t i = 0; i < own.size(); ++i) EXPECT_TRUE(own[i]->hasPicture()) << i;
    for (const AlphaImage* die : dice.smallDice(1)) EXPECT_TRUE(die->hasPicture());
}

}  // namespace
}  // namespace quorvel::test
