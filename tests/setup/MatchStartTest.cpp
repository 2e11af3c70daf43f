#include "../presentation/PlayerMouse.h"
#include "GameFixture.h"
#include "setup/HintWindow.h"
#include "setup/StageMusicFrame.h"

namespace quorvel::test {
namespace {

// The match start's hand-over looked at by the test, which stands in for the battle.
class MatchStartTest : public GameFixture {
protected:
    MatchStartTest() : GameFixture(Folder::Empty, Matches::HandedToTheTest) {}

    void startGame() {
        // As the battle screen does: the stage is chosen once the scripts have started.
        runBattle = [this](const PreparedMatch& m) {
            started.push_back(m);
            beforeStage.push_back({musicFile(), settings->stageMusic().mapList->currentIndex()});
            stages.push_back(m.chooseStage());
        };
        addCharacter("a.qveci", "甲", "LV1", "personname=甲\npersonhp=12\n");
        addCharacter("b.qveci", "乙", "LV1", "personname=乙\npersonhp=14\n");
        addCharacter("c.qveci", "丙", "LV1", "personname=丙\npersonhp=16\n");
        startToModeSelect();
        window.show();
    }
    // Closes the hint once it opens, by its close box or a click on its button. The hint waits
    // modally, so this runs from inside that wait.
    void closeHintBy(bool closeBox) {
        hintWatch = std::make_unique<QTimer>();
        hintWatch->setInterval(10);
        QObject::connect(hintWatch.get(), &QTimer::timeout, [this, closeBox] {
            HintWindow& h = matchStart->hint();
            if (!h.isVisible()) return;
            hintWatch->stop();
            hintShown = true;
            if (closeBox) {
                h.close();
            } else {
                EXPECT_TRUE(mouse::click(*h.bne, QPoint(5, 5)));
                h.hide();  // in any case, so that the wait ends
            }
        });
        hintWatch->start();
    }
    std::string musicFile() { return sounds->music().filepath().filename().string(); }
    static std::string replaced(std::string dataPath) {
        for (char& c : dataPath)
            if (c == '\\') c = '/';
        return dataPath;
    }

    std::vector<PreparedMatch> started;
    std::vector<StageChoice> stages;
    std::vector<std::pair<std::string, int>> beforeStage;  // the music file and the stage list's position
    bool hintShown = false;
    std::unique_ptr<QTimer> hintWatch;
};

TEST_F(MatchStartTest, AFirstSlotLeftEmptyShowsTheHintAndGivesThePageBack) {
    startGame();
    for (bool closeBox : {false, true}) {
        modeSelect->resetSlot(2, 1);
        closeHintBy(closeBox);
        ASSERT_TRUE(mouse::click(modeSelect->startButton()));
        EXPECT_TRUE(hintShown);
        EXPECT_TRUE(started.empty());
        EXPECT_TRUE(modeSelect->page().isEnabled()) << (closeBox ? "close box" : "button");
        EXPECT_TRUE(records->nameListReady(1));
        EXPECT_TRUE(records->nameListReady(2));
        EXPECT_EQ(musicFile(), "qvbgm03.mp3") << "the title music goes on";
        EXPECT_TRUE(sounds->music().isPlaying());
        // The side's drawn slots hold two of the three names; the third is left to choose.
        ASSERT_EQ(modeSelect->nameList(2, 1).count(), 2);
        modeSelect->chooseName(2, 1, 1);  // the lists act on choices again
        EXPECT_FALSE(modeSelect->nameList(2, 1).currentText().isEmpty());
        modeSelect->resetSlot(2, 1);
    }
}

TEST_F(MatchStartTest, ARandomStartHandsTheTeamsStageAndMusicToTheBattle) {
    startGame();
    ASSERT_TRUE(mouse::click(modeSelect->startButton()));
    ASSERT_EQ(started.size(), 1u);
    const PreparedMatch& m = started[0];
    EXPECT_EQ(m.teams.us.size(), 3u);
    EXPECT_EQ(m.teams.com.size(), 3u);
    // Nothing of the stage is decided before the battle screen asks (after the scripts' start).
    EXPECT_EQ(beforeStage[0].first, "qvbgm03.mp3") << "the title music until the stage is chosen";
    EXPECT_EQ(beforeStage[0].second, StageMusic::kRandomStage);
    const StageChoice& stage = stages[0];
    EXPECT_GE(stage.entry, 1) << "a stage was drawn";
    EXPECT_LE(stage.entry, 14);
    EXPECT_EQ(stage.picture, StageMusic::stagePictureFile(stage.entry));
    const StageMusic& t = settings->stageMusic().table();
    EXPECT_EQ("mp3\\" + musicFile(), t.musicFile(t.musicForStage(stage.entry)))
        << "the drawn stage's own tune";
    EXPECT_TRUE(sounds->music().isLoop());
    EXPECT_FALSE(pageVisible(MainWindow::Page::FreeModeSetting));
    EXPECT_FALSE(records->nameListReady(1));
}

// A seated character's picture that its card file names and that is not there is named before the
// battle shows it, with the key, the file and the line that named it; a character moved up from slot 3 into
// an empty slot 2 keeps its file's name.
TEST_F(MatchStartTest, MissingCardFilePicturesAreNamedWithTheirKeyAndFile) {
    runBattle = [this](const PreparedMatch& m) { started.push_back(m); };
    addCharacter("a.qveci", "甲", "LV1", "personhp=12\npersonbig=a\\big.png\n");
    addCharacter("b.qveci", "乙", "LV1", "personhp=12\ncardjpg=b\\card.png\npersonf=b\\strip.png\n");
    addCharacter("c.qveci", "丙", "LV1", "personhp=12\npersonmini=c\\mini.png\n");
    std::filesystem::create_directories(root / "gif" / "b");
    std::ofstream(root / "gif" / "b" / "strip.png") << "there";
    startToModeSelect();
    window.show();
    modeSelect->chooseName(1, 1, 1);  // 甲
    modeSelect->chooseName(1, 3, 1);  // 乙
    modeSelect->resetSlot(1, 2);
    modeSelect->chooseName(2, 1, 3);  // 丙
    modeSelect->resetSlot(2, 2);
    modeSelect->resetSlot(2, 3);
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(mouse::click(modeSelect->startButton()));
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(started[0].teams.us.size(), 2u);
    // Each the second line of its file's body.
    const auto line = [&](const std::string& picture, const std::string& key, const std::string& file) {
        return "picture not found: \"gif\\" + picture + "\" (" + (root / "gif" / replaced(picture)).string() +
               "), named by " + key + " in " + (root / "character" / file).string() + ", line 6\n";
    };
    EXPECT_EQ(err, line("a\\big.png", "personbig", "a.qveci") + line("b\\card.png", "cardjpg", "b.qveci") +
                       line("c\\mini.png", "personmini", "c.qveci"));
}

TEST_F(MatchStartTest, RandomMusicNeverDrawsAPlaceholder) {
    startGame();
    StageMusicFrame& f = settings->stageMusic();
    for (int i = 0; i < 20; ++i) {
        f.mapList->setCurrentIndex(5);
        f.bgmList->setCurrentIndex(1);
        const StageChoice stage = matchStart->stageAndMusic();
        EXPECT_GE(f.bgmList->currentIndex(), 2);
        EXPECT_EQ(stage.entry, 5) << "a chosen stage stays";
    }
    // A fixed tune with a random stage: the tune plays, the stage is drawn afterwards.
    f.mapList->setCurrentIndex(0);
    f.bgmList->setCurrentIndex(13);
    const StageChoice stage = matchStart->stageAndMusic();
    EXPECT_EQ(musicFile(), "qvbgm04.mp3");
    EXPECT_GE(stage.entry, 1);
}

// A match start with no battle screen to hand its match to (the game always has one) says so and
// gives the page back.
TEST_F(MatchStartTest, WithoutABattleScreenTheStartSaysSoAndGivesThePageBack) {
    addCharacter("a.qveci", "甲");
    startToModeSelect();
    window.show();
    MatchStart bare({window, *modeSelect, *records, *sounds, *settings, random, dialogs, folder, {}});
    modeSelect->onStart = [&] { bare.gameStartBattle(); };
    ASSERT_TRUE(mouse::click(modeSelect->startButton()));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, MatchStart::kBattleUnavailable);
    EXPECT_TRUE(modeSelect->page().isEnabled());
    EXPECT_TRUE(records->nameListReady(1));
    EXPECT_EQ(musicFile(), "qvbgm03.mp3");
}

}  // namespace
}  // namespace quorvel::test
