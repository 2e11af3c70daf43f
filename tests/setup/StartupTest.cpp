/*
 * Runs the game's startup on the fixture's scheduled clock, and once on the real clock, and checks
 * the loading pass. It covers the timing of the start caption and of the mode-select page, the
 * sound players the pass sets up, and the names the character scan puts in every list. It also
 * checks the once-only report of refused files on standard error and in the notice, the quit
 * question, the end page's buttons, and the font sizes when the display face is missing. Character
 * files are written before start(), and scheduler.advance steps the loading timer. returnToMenu
 * runs the loading pass again from step 0.
 */
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "../presentation/PlayerMouse.h"
#include "GameFixture.h"
#include "characters/CharacterScan.h"
#include "presentation/GameFonts.h"
#include "setup/NoticeWindow.h"
#include "presentation/WindowWait.h"

namespace quorvel::test {
namespace {

using Page = MainWindow::Page;

// Takes GameFixture's constructors, so a subclass can choose the folder, the matches and the
// clock.
class StartupTest : public GameFixture {
protected:
    using GameFixture::GameFixture;
};

// Started with "x/wine", the state reports wine mode, and the app folder always ends in a slash.
TEST_F(StartupTest, LoadingStepsLeadToTheModeSelectPage) {
    addCharacter("a.qveci", "甲");
    start("x/wine");
    EXPECT_TRUE(startup->state().wineMode);
    EXPECT_EQ(startup->state().appFolder.back(), '/');
    EXPECT_TRUE(pageVisible(Page::Start));
    EXPECT_FALSE(window.loadingText->isVisibleTo(&window));
    EXPECT_TRUE(startup->loadingTimerOn());

    // At 250 ms the caption is still hidden; it shows at 500 ms.
    scheduler.advance(250);
    EXPECT_FALSE(window.loadingText->isVisibleTo(&window));
    scheduler.advance(250);
    EXPECT_TRUE(window.loadingText->isVisibleTo(&window)) << "the caption shows at 500 ms";

    // At 1500 ms in all, 8 effect players exist at volume 45, and the title music loops at 50.
    // Each name list is filled with the random entry first; the load button stays hidden.
    scheduler.advance(1000);  // the sixth step: players, characters, title music
    EXPECT_EQ(sounds->upperIndex(), 8);
    MusicPlayer& music = sounds->music();
    EXPECT_EQ(music.filepath(), root / "mp3" / "qvbgm03.mp3");
    EXPECT_EQ(music.volume(), 50);
    EXPECT_TRUE(music.isLoop());
    EXPECT_TRUE(music.isPlaying());
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(sounds->player(i).volume(), 45);
    EXPECT_EQ(items(modeSelect->nameList(1, 1)), (QStringList{"《隨機》", "甲"}));
    EXPECT_EQ(modeSelect->nameList(2, 3).currentText(), "《隨機》");
    EXPECT_EQ(modeSelect->teamMode(), 3);
    EXPECT_FALSE(modeSelect->loadButton().isVisibleTo(&window));
    EXPECT_FALSE(pageVisible(Page::FreeModeSetting));

    // At 2000 ms the mode-select page replaces the start page and the loading timer stops.
    scheduler.advance(500);
    EXPECT_TRUE(pageVisible(Page::FreeModeSetting));
    EXPECT_TRUE(modeSelect->page().isEnabled());
    EXPECT_FALSE(pageVisible(Page::Start));
    EXPECT_FALSE(startup->loadingTimerOn());
    EXPECT_TRUE(startup->state().firstStartDone);
    EXPECT_TRUE(startup->state().badFileReportShown) << "marked even with no bad file";
    EXPECT_TRUE(dialogs.shown.empty());
}

// The folder is scanned off the window's thread; the page offers what the scan found, in its
// order, in every list.
TEST_F(StartupTest, TheModeSelectPageOffersWhatTheScanFound) {
    // Thirty top-level characters, one in a subfolder, a symlink back to that subfolder, and a
    // refused file. The reference scan finds 31 names, so the symlinked folder adds no second copy
    // and the refused file adds no name.
    for (int i = 0; i < 30; ++i) addCharacter("c" + std::to_string(i) + ".qveci", "角色" + std::to_string(i));
    std::filesystem::create_directories(root / "character" / "More");
    addCharacter("More/m.qveci", "深處");
    std::filesystem::create_directory_symlink(root / "character" / "More", root / "character" / "again");
    addBadFile("broken.qveci");
    // The scan run here directly is what each list and the records must match exactly.
    const CharacterScan scan = scanCharacterFolder(folder);
    ASSERT_EQ(scan.menuNames.size(), 31u);
    ASSERT_EQ(scan.badFiles.size(), 1u);

    ::testing::internal::CaptureStderr();
    startToModeSelect();
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(pageVisible(Page::FreeModeSetting));
    EXPECT_FALSE(pageVisible(Page::Start));
    QStringList offered{"《隨機》"};
    for (const std::string& name : scan.menuNames) offered << QString::fromStdString(name);
    // Every one of the six lists, both sides and three slots, offers the same entries and starts
    // on the random entry.
    for (int side = 1; side <= 2; ++side)
        for (int slot = 1; slot <= 3; ++slot) {
            EXPECT_EQ(items(modeSelect->nameList(side, slot)), offered) << side << slot;
            EXPECT_EQ(modeSelect->nameList(side, slot).currentIndex(), 0);
        }
    EXPECT_EQ(records->badFiles(), scan.badFiles);
    EXPECT_EQ(records->filePaths(), scan.filePaths);
}

// The game on the real clock from its start, as the program runs it.
class RealClockStartupTest : public StartupTest {
protected:
    // An empty folder, matches played in the window, and the real clock instead of the scheduler.
    RealClockStartupTest() : StartupTest(Folder::Empty, Matches::PlayedInTheWindow, Clock::Real) {}
};

// On the real clock, as the window runs it: the loading step waits for the scan thread with the
// window's events running, and the page still offers what the scan found, once and in its order.
TEST_F(RealClockStartupTest, OnTheRealClockThePageOffersTheScanOnceAndTheNoticeShowsOnce) {
    // Files written out of name order, with the refused file among them, so the lists must follow
    // the scan's order.
    addCharacter("b.qveci", "乙");
    addCharacter("a.qveci", "甲");
    addBadFile("broken.qveci");
    addCharacter("c.qveci", "丙");
    const CharacterScan scan = scanCharacterFolder(folder);
    ASSERT_EQ(scan.menuNames.size(), 3u);

    // Counts each notice shown and closes it, as the player's OK would.
    struct NoticeCloser : QObject {
        int shown = 0;
        bool eventFilter(QObject* watched, QEvent* event) override {
            auto* notice = dynamic_cast<NoticeWindow*>(watched);
            if (notice && event->type() == QEvent::Show) {
                ++shown;
                QTimer::singleShot(0, notice, [notice] { notice->hide(); });
            }
            return false;
        }
    } closer;
    // Installed on the application so the notice's Show event is seen whichever window it is.
    qApp->installEventFilter(&closer);

    ::testing::internal::CaptureStderr();
    start();
    window.show();
    // Waits on the real clock, at most 30 s, polling every 10 ms. It ends once the page shows, the
    // loading timer has stopped and no modal wait is answering.
    QEventLoop loop;
    QTimer bound;
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    bound.start(30 * 1000);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (pageVisible(Page::FreeModeSetting) && !startup->loadingTimerOn() && !WindowWait::answeringWindow())
            loop.quit();
    });
    poll.start(10);
    loop.exec();
    const std::string refused = ::testing::internal::GetCapturedStderr();
    qApp->removeEventFilter(&closer);

    ASSERT_TRUE(pageVisible(Page::FreeModeSetting)) << "the page showed within the bound";
    EXPECT_FALSE(pageVisible(Page::Start));
    QStringList offered{"《隨機》"};
    for (const std::string& name : scan.menuNames) offered << QString::fromStdString(name);
    for (int side = 1; side <= 2; ++side)
        for (int slot = 1; slot <= 3; ++slot)
            EXPECT_EQ(items(modeSelect->nameList(side, slot)), offered) << side << slot;
    // The notice showed once, naming the refused file, and standard error got exactly one refusal
    // line with the scan's reason.
    EXPECT_EQ(closer.shown, 1);
    EXPECT_TRUE(startup->notice().message->text().contains("broken.qveci"));
    EXPECT_EQ(refused,
              "quorvel: refused " + scan.badFiles.front().string() + ": " + scan.badFileReasons.front() + "\n");
    EXPECT_TRUE(dialogs.shown.empty());
}

// Two files give one MenuName, and a third file is refused.
TEST_F(StartupTest, BadFilesAreReportedOnceInTheNotice) {
    addCharacter("a.qveci", "甲");
    addCharacter("c.qveci", "甲");
    addBadFile("broken.qveci");
    ::testing::internal::CaptureStderr();
    startToModeSelect();
    // Why each file was refused goes to standard error, and into the notice below the file's path
    // (the player who starts the game from a desktop sees no standard error). Two files of one name
    // are no error of either, but only the last is played: both are named on standard error too.
    const std::string a = (root / "character" / "a.qveci").string(), c = (root / "character" / "c.qveci").string();
    // The duplicate name is reported first, naming both files and the one read, then the refusal
    // with its reason.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "quorvel: the MenuName \"甲\" is given by 2 character files: " + a + ", " + c +
                  "; wherever it is chosen, the last, " + c + ", is read\n" + "quorvel: refused " +
                  (root / "character" / "broken.qveci").string() +
                  ": the first line is \"NOT␠A␠CARD\", not \"Q4VX435S\"\n");
    NoticeWindow& notice = startup->notice();
    const QString text = notice.message->text();
    EXPECT_TRUE(text.startsWith("大小姐您好\n\n")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString((root / "character" / "broken.qveci").string() +
                                                     "\n\u3000the first line is \"NOT␠A␠CARD\", not \"Q4VX435S\"\n")))
        << text.toStdString();
    EXPECT_TRUE(notice.message->isVisibleTo(&notice));
    EXPECT_FALSE(notice.text1->isVisibleTo(&notice));
    EXPECT_FALSE(notice.isVisible()) << "OK closed it";

    // A second pass from the end page reports nothing; a modal window now would hang the test.
    notice.message->setText("unchanged");
    ::testing::internal::CaptureStderr();
    startup->returnToMenu();
    scheduler.advance(2000);
    EXPECT_EQ(notice.message->text(), "unchanged");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(pageVisible(Page::FreeModeSetting));
}

// A 1v1 match is set up and the end page shown; its return button must bring a full loading pass
// back.
TEST_F(StartupTest, ReturnFromTheEndPageRunsAFullLoadingPassAgain) {
    addCharacter("a.qveci", "甲");
    startToModeSelect();
    const std::size_t channels = audio.channels.size();
    sounds->music().setVolume(80);
    sounds->player(3).setVolume(10);
    window.show();
    ASSERT_TRUE(mouse::click(modeSelect->option(1)));
    ASSERT_EQ(modeSelect->teamMode(), 1);
    modeSelect->chooseName(1, 1, 1);
    startup->pageAttackingEndingShow();
    window.page(Page::FreeModeSetting).hide();
    EXPECT_FALSE(window.bnreturn->isVisibleTo(&window));
    // The return button only shows when the end page's timer shows it, so it is shown here by
    // hand.
    window.bnreturn->show();  // as the end page's timer does

    // The click goes back to the start page with the loading step at 0. After 2000 ms no new audio
    // channels were made, the directly set volumes are back at 50 and 45, and the lists sit on the
    // random entry.
    ASSERT_TRUE(mouse::click(*window.bnreturn, QPoint(5, 5)));
    EXPECT_FALSE(pageVisible(Page::AttackingEnding));
    EXPECT_TRUE(pageVisible(Page::Start));
    EXPECT_EQ(startup->state().startupStep, 0);
    scheduler.advance(2000);
    EXPECT_EQ(audio.channels.size(), channels) << "no further players";
    EXPECT_EQ(sounds->music().volume(), 50);
    EXPECT_EQ(sounds->player(3).volume(), 45);
    EXPECT_EQ(modeSelect->teamMode(), 3) << "every loading pass selects 3v3, whatever the last match was";
    EXPECT_EQ(modeSelect->nameList(1, 1).currentText(), "《隨機》");
    EXPECT_TRUE(pageVisible(Page::FreeModeSetting));
}

// With no character files, not even the random entry is added: each list is empty with no current
// index.
TEST_F(StartupTest, NoCharacterFilesLeaveTheListsEmpty) {
    startToModeSelect();
    for (int side = 1; side <= 2; ++side)
        for (int slot = 1; slot <= 3; ++slot) {
            EXPECT_EQ(modeSelect->nameList(side, slot).count(), 0);
            EXPECT_EQ(modeSelect->nameList(side, slot).currentIndex(), -1);
        }
    EXPECT_TRUE(pageVisible(Page::FreeModeSetting));
}

// The first answer, No, keeps the program running and returns false. The second, Yes, returns true
// and ends it at once, counted in programEnded.
TEST_F(StartupTest, ClosingAsksFirstAndYesEndsAtOnce) {
    start();
    dialogs.answers = {DialogAnswer::No, DialogAnswer::Yes};
    EXPECT_FALSE(startup->confirmClose());
    EXPECT_EQ(programEnded, 0);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "確定離開遊戲?");
    EXPECT_EQ(dialogs.shown[0].title, "QuorvelZRT-系統提示");
    EXPECT_EQ(dialogs.shown[0].buttons, DialogButtons::YesNo);
    EXPECT_EQ(dialogs.shown[0].icon, DialogIcon::Question);
    EXPECT_TRUE(startup->confirmClose());
    EXPECT_EQ(programEnded, 1);
}

// The four end-page buttons stay hidden until the end page's timer shows them. bn and bnt each end
// the program, hence the count of 2, while bnreturnt returns to the start page.
TEST_F(StartupTest, EndPageButtonsEndTheProgram) {
    start();
    startup->pageAttackingEndingShow();
    for (QWidget* w : std::initializer_list<QWidget*>{window.bn, window.bnt, window.bnreturn, window.bnreturnt})
        EXPECT_FALSE(w->isVisibleTo(&window));
    window.show();
    for (QWidget* w : std::initializer_list<QWidget*>{window.bn, window.bnt, window.bnreturn, window.bnreturnt})
        w->show();  // as the end page's timer does
    ASSERT_TRUE(mouse::click(*window.bn, QPoint(5, 5)));
    ASSERT_TRUE(mouse::click(*window.bnt));
    EXPECT_EQ(programEnded, 2);
    ASSERT_TRUE(mouse::click(*window.bnreturnt));
    EXPECT_TRUE(pageVisible(Page::Start));
    EXPECT_FALSE(pageVisible(Page::AttackingEnding));
}

// Skipped where the display face is installed. Otherwise each widget gets its smaller point size,
// while the start caption keeps 20.25.
TEST_F(StartupTest, MissingDisplayFaceGetsTheSmallerSizes) {
    if (GameFonts::hasDisplayFace(*window.loadingText)) GTEST_SKIP() << "the display face is installed here";
    start();
    struct Case {
        QWidget* widget;
        double points;
    };
    for (const Case& c :
         {Case{window.uspi4[1], 14}, Case{window.compi4[3], 14}, Case{window.pageqv, 24}, Case{window.bloodnumus1, 20},
          Case{window.bloodnumcom1, 20}, Case{window.bloodnumus2, 10}, Case{window.bloodnumcom2, 10},
          Case{&modeSelect->card(1, 2).figure(1), 14}, Case{&modeSelect->card(2, 3).figure(3), 14},
          Case{&window.introCardUs[1]->figure(2), 14}, Case{&window.introCardCom[3]->figure(3), 14}}) {
        EXPECT_EQ(c.widget->font().pointSizeF(), c.points) << c.widget->metaObject()->className();
    }
    EXPECT_EQ(window.loadingText->font().pointSizeF(), 20.25) << "the start caption keeps its size";
}

}  // namespace
}  // namespace quorvel::test
