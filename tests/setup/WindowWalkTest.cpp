#include <cxxabi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "../presentation/CloseBox.h"
#include "../presentation/PlayerKeys.h"
#include "../presentation/PlayerMouse.h"
#include "../presentation/WindowPatience.h"
#include "battle/Battle.h"
#include "presentation/ChangePersonDialog.h"
#include "presentation/CutInWindow.h"
#include "presentation/WindowWait.h"
#include "setup/AboutBox.h"
#include "setup/EventCardTab.h"
#include "setup/FilePicker.h"
#include "setup/Game.h"
#include "setup/HintWindow.h"
#include "setup/NoticeWindow.h"
#include "setup/PositionTuningWindow.h"
#include "setup/StageMusicFrame.h"
#include "support/RecordingAudio.h"

namespace quorvel::test {
namespace {

constexpr std::int64_t kBattleLimitMs = 4LL * 60 * 60 * 1000;

// The ways a window is left, and the main window's close box pressed over it.
enum class Way { Cancel, Escape, CloseBox, MainClose };
const char* nameOf(Way way) {
    switch (way) {
        case Way::Cancel:
            return "its own cancel";
        case Way::Escape:
            return "Escape";
        case Way::CloseBox:
            return "its close box";
        case Way::MainClose:
            return "the main window's close box, then 否";
    }
    return "";
}

// The game as the player starts it (Game, as main() wires it), in its window off-screen, on a copy
// of the game's own folder, with Qt's own dialogs, the player's mouse and keys and the window
// manager's close box reaching it through the window system. Its clock is moved by the test.
class WindowWalk : public ::testing::Test {
protected:
    WindowWalk() {
        std::filesystem::remove_all(root);
        std::filesystem::copy(std::filesystem::path(QUORVEL_SOURCE_DIR) / "data", root,
                              std::filesystem::copy_options::recursive);
        // A card file the game refuses: the notice of bad files comes at start-up.
        std::ofstream(root / "character" / "broken.qveci") << "NOT A CARD\n";
        before_ = windows();
        clock_.start();
    }
    ~WindowWalk() override {
        game.reset();
        std::filesystem::remove_all(root);
    }

    // A new game up to its mode-select page; `notice` runs inside the notice of bad files.
    void startGame(const std::function<void(QWidget&)>& notice) {
        game.reset();
        ended = -1;
        game = std::make_unique<Game>(
            Game::Options{AppFolder{root}, audio, 7, [this](int status) { ended = status; }, false});
        const bool shown = whileUp("the notice of bad files", [this] { return noticeWindow(); }, notice,
                                   [this] {
                                       game->start("");
                                       game->scheduler().advance(2000);
                                   });
        EXPECT_TRUE(shown) << "the notice of bad files came";
        QCoreApplication::processEvents();
        ASSERT_TRUE(modeSelectShown());
    }
    void startGame() {
        startGame([](QWidget& notice) { EXPECT_TRUE(mouse::click(*static_cast<NoticeWindow&>(notice).okLabel)); });
    }

    MainWindow& window() { return game->window(); }
    Scheduler& scheduler() { return game->scheduler(); }
    SettingsWindow& settings() { return game->settings(); }
    ModeSelectPage& modeSelect() { return game->modeSelect(); }
    bool modeSelectShown() {
        return window().page(MainWindow::Page::FreeModeSetting).isVisibleTo(&window()) &&
               modeSelect().page().isEnabled() && !WindowWait::answeringWindow();
    }
    QWidget* noticeWindow() { return game ? &game->startup().notice() : nullptr; }

    // Runs `inside` once `up()` is shown (and, for a window waited on, the window answered), from
    // inside its wait; `open` brings it up and returns once it is gone (a window waited on) or
    // once it is shown. Whether it came: past the window's patience the test fails, naming `what`,
    // and every window is closed, so that the walk goes on.
    bool whileUp(const std::string& what, const std::function<QWidget*()>& up,
                 const std::function<void(QWidget&)>& inside, const std::function<void()>& open) {
        return test::whileUp(what, up, inside, open);
    }

    // The quit question that comes over `under` when the main window's close box is pressed: it
    // comes while the close is handled, `under` stays up beneath it (and answered, when it is
    // answered), and `answer` leaves it; the main window stays.
    void quitQuestionOver(QWidget* under, const std::function<void(QMessageBox&)>& answer) {
        bool asked = false, underUp = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(WindowWait::answeringWindow());
            if (!box || box->text() != QString::fromUtf8(GameStartup::kExitQuestion) || !box->isVisible()) return;
            poll.stop();
            asked = true;
            underUp = !under || under->isVisible();
            answer(*box);
        });
        poll.start(5);
        QWidget* answeredBefore = WindowWait::answeringWindow();
        const bool closed = closeBox::pressNow(window().windowHandle());
        poll.stop();
        EXPECT_TRUE(asked) << "the quit question came while the close box's press was handled";
        EXPECT_TRUE(underUp) << "over the window that was up";
        EXPECT_FALSE(closed);
        EXPECT_TRUE(window().isVisible());
        EXPECT_EQ(ended, -1) << "the game goes on";
        if (under) {
            EXPECT_TRUE(under->isVisible()) << "否 left it up";
        }
        EXPECT_EQ(WindowWait::answeringWindow(), answeredBefore) << "and where it was";
    }
    void quitQuestionOver(QWidget* under) {
        quitQuestionOver(under, [](QMessageBox& box) { EXPECT_TRUE(mouse::click(*box.button(QMessageBox::No))); });
    }

    // `way` done to the window `w` whose own cancel is `cancel` (null: it has none, and its close
    // box stands for it); for the main window's close box, `leave` then leaves it.
    void leave(QWidget& w, Way way, QWidget* cancel, const std::function<void(QWidget&)>& leaveAfter) {
        switch (way) {
            case Way::Cancel:
                if (cancel) {
                    EXPECT_TRUE(mouse::click(*cancel));
                    break;
                }
                [[fallthrough]];
            case Way::CloseBox:
                closeBox::press(w.windowHandle());
                break;
            case Way::Escape:
                keys::press(w, Qt::Key_Escape);
                break;
            case Way::MainClose:
                quitQuestionOver(&w);
                leaveAfter(w);
                break;
        }
    }

    // The top-level windows that exist now.
    static std::set<QWidget*> windows() {
        const QWidgetList all = QApplication::topLevelWidgets();
        return {all.begin(), all.end()};
    }
    // The windows of the game's own that the player can meet: every top-level window it made but
    // its pop-ups and tool tips.
    std::set<std::string> kindsOfWindowsMade() {
        std::set<std::string> kinds;
        for (QWidget* w : windows()) {
            if (before_.count(w) || w == &window()) continue;
            const Qt::WindowType type = w->windowType();
            if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop) continue;
            kinds.insert(typeid(*w).name());
        }
        return kinds;
    }

    // The failures the test has had so far.
    static int failures() {
        const ::testing::TestResult& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
        int failed = 0;
        for (int i = 0; i < result.total_part_count(); ++i) failed += result.GetTestPartResult(i).failed() ? 1 : 0;
        return failed;
    }
    // An entry of a list box chosen as the player does with the keyboard: the list opened by a
    // click, moved down to the entry, and Enter.
    static void choose(QComboBox& list, int entry) {
        EXPECT_TRUE(mouse::click(list));
        for (int i = std::max(0, list.currentIndex()); i < entry; ++i) keys::press(list, Qt::Key_Down);
        keys::press(list, Qt::Key_Return);
    }
    // What the walk found, row by row: whether each way left the window as it must; `kind`: the
    // kind of window the row walked (none when it did not come).
    void walked(const std::string& row, Way way, int failedBefore, const std::string& kind) {
        const bool ok = failures() == failedBefore;
        table_.push_back(row + " | " + nameOf(way) + " | " + (ok ? "yes" : "NO") + " | " +
                         std::to_string(clock_.restart()) + " ms");
        for (const std::string& made : kindsOfWindowsMade()) kindsMet_.insert(made);
        if (!kind.empty()) kindsWalked_.insert(kind);
    }
    static std::string kindOf(const QWidget& w) { return typeid(w).name(); }
    // Each way done once to the window a row brings up (after `prepare` has done what the row does
    // in it); `leftAsBefore` checks the page after.
    void walkRow(const std::string& row, const std::vector<Way>& ways, const std::function<QWidget*()>& up,
                 const std::function<QWidget*(QWidget&)>& cancel, const std::function<void()>& open,
                 const std::function<void()>& leftAsBefore, const std::function<void(QWidget&)>& leaveAfter,
                 const std::function<void(QWidget&)>& prepare = {}) {
        for (Way way : ways) {
            SCOPED_TRACE(row + ": " + nameOf(way));
            const int failedBefore = failures();
            std::string kind;
            const bool came = whileUp(
                row, up,
                [&](QWidget& w) {
                    kind = kindOf(w);
                    if (prepare) prepare(w);
                    leave(w, way, cancel(w), leaveAfter);
                },
                open);
            EXPECT_TRUE(came) << "it came up";
            if (QWidget* w = up()) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, 5000)) << "it went";
            }
            if (came) leftAsBefore();
            walked(row, way, failedBefore, kind);
            // A window that does not come for one way comes for none: the row's other ways would
            // only wait as long again.
            if (!came) break;
        }
    }

    // The settings window opened from the mode-select page, `inside` done in it, then its OK.
    void inSettings(const std::function<void()>& inside) {
        const bool came = whileUp("the settings window", [this]() -> QWidget* { return &settings(); },
                                  [&](QWidget&) {
                                      inside();
                                      EXPECT_TRUE(mouse::click(*settings().okLabel));
                                  },
                                  [this] { EXPECT_TRUE(mouse::click(modeSelect().configButton())); });
        EXPECT_TRUE(came);
    }
    // A box of the settings' 系統 tab ticked or unticked as the player does.
    void tick(QCheckBox* SettingsWindow::*box, bool on) {
        inSettings([&] {
            QTabBar& tabs = *settings().t1;
            EXPECT_TRUE(mouse::click(tabs, tabs.tabRect(3).center()));
            // On its box, at its left: the caption's right reaches nothing.
            QCheckBox& ticked = *(settings().*box);
            if (ticked.isChecked() != on) {
                EXPECT_TRUE(mouse::click(ticked, QPoint(8, ticked.height() / 2)));
            }
            EXPECT_EQ(ticked.isChecked(), on);
        });
    }
    const battle::Battle* battle() { return game->match().battle(); }
    bool endPageShown() {
        return window().page(MainWindow::Page::AttackingEnding).isVisibleTo(&window()) &&
               window().bnreturn->isVisibleTo(&window().page(MainWindow::Page::AttackingEnding));
    }
    // A match started from the mode-select page as the player starts one (`team`: 1 or 3).
    void startMatch(int team) {
        ASSERT_TRUE(modeSelectShown());
        ASSERT_TRUE(mouse::click(modeSelect().option(team == 1 ? 1 : 2)));
        ASSERT_TRUE(mouse::click(modeSelect().startButton()));
        ASSERT_NE(battle(), nullptr);
    }
    // From the end page back to the mode-select page by its button.
    void backToTheMenu() {
        ASSERT_TRUE(mouse::click(*window().bnreturnt));
        scheduler().advance(2000);
        QCoreApplication::processEvents();
        ASSERT_TRUE(modeSelectShown());
    }
    // Runs the battle until `there`, starting a match of `team` whenever none is under way.
    bool runUntil(int team, const std::function<bool()>& there) {
        for (int matches = 0; matches < 4; ++matches) {
            if (endPageShown()) backToTheMenu();
            if (modeSelectShown()) startMatch(team);
            if (scheduler().runUntil([&] { return there() || endPageShown(); }, kBattleLimitMs) && there()) return true;
        }
        return false;
    }
    // 金鈴's passive skill, lit at the deal, answers `list` as each move step opens (a script's text
    // within quotes).
    void goldbellAtMoveStart(const std::string& list) {
        std::ofstream(root / "character" / "goldbell" / "goldbell_p1.qvevs", std::ios::binary)
            << "Function main(n)\r\n"
               "  main = \"\"\r\n"
               "  Select Case n\r\n"
               "    Case 1: main = \"GB_P1\"\r\n"
               "    Case 2: main = \"0#1\"\r\n"
               "    Case 3: main = \"walked\"\r\n"
               "  End Select\r\n"
               "End Function\r\n"
               "Function passive(oNs, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, pt, stage)\r\n"
               "  passive = \"\"\r\n"
               "  If oNs = 0 And a7(5, 1) <> 1 Then passive = \"AtkingTurnOnOff#1=\"\r\n"
               "  If oNs = 1 Then passive = \""
            << list
            << "\"\r\n"
               "End Function\r\n";
    }
    // The quit question's own ways, each over the page as it stands: 否, Escape and its close box
    // leave it, and the main window's close box pressed again asks nothing more.
    void quitQuestionRows(const std::string& over, const std::function<void()>& pageAsBefore) {
        for (Way way : {Way::Cancel, Way::Escape, Way::CloseBox, Way::MainClose}) {
            SCOPED_TRACE(over + ": " + nameOf(way));
            const int failedBefore = failures();
            std::string kind;
            quitQuestionOver(nullptr, [&](QMessageBox& question) {
                kind = kindOf(question);
                switch (way) {
                    case Way::Cancel:
                        EXPECT_TRUE(mouse::click(*question.button(QMessageBox::No)));
                        break;
                    case Way::Escape:
                        keys::press(question, Qt::Key_Escape);
                        break;
                    case Way::CloseBox:
                        closeBox::press(question.windowHandle());
                        break;
                    case Way::MainClose:
                        EXPECT_FALSE(closeBox::pressNow(window().windowHandle()));
                        EXPECT_EQ(WindowWait::answeringWindow(), &question) << "no second question";
                        EXPECT_TRUE(mouse::click(*question.button(QMessageBox::No)));
                        break;
                }
            });
            pageAsBefore();
            walked("the quit question over " + over, way, failedBefore, kind);
        }
    }
    // Every kind of window the game made during the walk was walked by one of its rows: a window
    // the game makes and no row brings up, or whose row was dropped, is named here.
    void everyKindMadeHasARowWalked() {
        for (const std::string& made : kindsOfWindowsMade()) kindsMet_.insert(made);
        for (const std::string& kind : kindsMet_) {
            int status = 0;
            char* readable = abi::__cxa_demangle(kind.c_str(), nullptr, nullptr, &status);
            EXPECT_TRUE(kindsWalked_.count(kind))
                << "a window of the game's that no row of the walk walked: " << (readable ? readable : kind.c_str());
            std::free(readable);
        }
        printTheWalk();
    }
    void printTheWalk() {
        for (const std::string& line : table_) std::printf("walk: %s\n", line.c_str());
    }

    std::vector<std::string> table_;
    QElapsedTimer clock_;
    std::set<std::string> kindsMet_;     // the kinds of window the game made
    std::set<std::string> kindsWalked_;  // the kinds of window the rows walked

    std::filesystem::path root =
        std::filesystem::path(::testing::TempDir()) /
        ("quorvel_walk_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
         std::to_string(::getpid()));
    RecordingAudio audio;
    std::unique_ptr<Game> game;
    int ended = -1;

    // The two parts of the walk.
    void theModeSelectPagesWindows();
    void theBattlesWindowsAndTheEndPage();

private:
    std::set<QWidget*> before_;
};

// Every window of the game, each left every way the player leaves it, and every kind of window the
// game made walked by a row: first the windows of the mode-select page, then those of a battle and
// of its end page.
TEST_F(WindowWalk, EveryWindowOfTheGame) {
    theModeSelectPagesWindows();
    if (HasFatalFailure()) return;
    theBattlesWindowsAndTheEndPage();
    if (HasFatalFailure()) return;
    everyKindMadeHasARowWalked();
}

// The settings window with each of its tabs, both file pickers, a message of each kind over it,
// the About box, the hint and the notice of bad files, from the mode-select page.
void WindowWalk::theModeSelectPagesWindows() {
    startGame();
    // The windows the game makes only when first shown are made now: a row dropped for one of them
    // leaves its kind made and not walked, which the walk's end names.
    game->startup().about();
    game->matchStart().hint();
    const std::vector<Way> all{Way::Cancel, Way::Escape, Way::CloseBox, Way::MainClose};
    const auto modeSelectAsBefore = [this] { EXPECT_TRUE(modeSelectShown()); };
    const auto openSettings = [this] { EXPECT_TRUE(mouse::click(modeSelect().configButton())); };
    const auto settingsUp = [this]() -> QWidget* { return &settings(); };
    const auto settingsOk = [this](QWidget&) -> QWidget* { return settings().okLabel; };
    const auto okAfter = [this](QWidget&) { EXPECT_TRUE(mouse::click(*settings().okLabel)); };
    QTabBar& tabs = *settings().t1;
    for (int tab = 0; tab < tabs.count(); ++tab) {
        walkRow(
            "the settings window, tab " + tabs.tabText(tab).toStdString(), all, settingsUp, settingsOk, openSettings,
            [&] {
                modeSelectAsBefore();
                EXPECT_FALSE(settings().isVisible());
            },
            okAfter,
            [&](QWidget&) {
                EXPECT_TRUE(mouse::click(tabs, tabs.tabRect(tab).center()));
                EXPECT_TRUE(settings().tabFrames[static_cast<std::size_t>(tab)]->isVisible());
            });
    }
    // The windows that open over the settings window: it stays up and answered under them.
    const auto overSettings = [&](const std::function<void()>& inside) {
        whileUp(
            "the settings window", settingsUp,
            [&](QWidget&) {
                inside();
                EXPECT_TRUE(settings().isVisible());
                EXPECT_EQ(WindowWait::answeringWindow(), &settings());
                EXPECT_TRUE(mouse::click(*settings().okLabel));
            },
            openSettings);
    };
    StageMusicFrame& frame = settings().stageMusic();
    for (auto [row, button, picker] :
         {std::tuple{"the stage's file picker", frame.mapFileButton, frame.mapPicker},
          std::tuple{"the music's file picker", frame.musicFileButton, frame.musicPicker}}) {
        walkRow(
            row, all, [picker = picker] { return picker; },
            [](QWidget& w) -> QWidget* {
                return static_cast<QWidget*>(w.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel));
            },
            [&, button = button] {
                overSettings([&] {
                    EXPECT_TRUE(mouse::click(tabs, tabs.tabRect(0).center()));
                    EXPECT_TRUE(mouse::click(*button));
                });
            },
            [&] {
                modeSelectAsBefore();
                // A picker left without a file moves its list to the first entry.
                EXPECT_EQ(frame.mapList->currentIndex(), 0);
            },
            [](QWidget& picker) { closeBox::press(picker.windowHandle()); });
    }
    const auto messageUp = [] { return qobject_cast<QMessageBox*>(WindowWait::answeringWindow()); };
    const auto messageOk = [](QWidget& box) -> QWidget* {
        return static_cast<QMessageBox&>(box).button(QMessageBox::Ok);
    };
    const auto closeMessage = [](QWidget& box) {
        EXPECT_TRUE(mouse::click(*static_cast<QMessageBox&>(box).button(QMessageBox::Ok)));
    };
    // A name typed in the picker that is no file: the picker says so and stays, answered, under it.
    walkRow(
        "the picker's message (a name that is no file)", all, [&]() -> QWidget* { return messageUp(); }, messageOk,
        [&] {
            overSettings([&] {
                EXPECT_TRUE(mouse::click(tabs, tabs.tabRect(0).center()));
                const bool came = whileUp(
                    "the stage's file picker", [&]() -> QWidget* { return frame.mapPicker; },
                    [&](QWidget& picker) {
                        keys::press(picker, Qt::Key_A, Qt::ControlModifier);
                        keys::type(picker, QString::fromStdString((root / "no such picture.jpg").string()));
                        keys::press(picker, Qt::Key_Return);
                        EXPECT_TRUE(picker.isVisible());
                        EXPECT_EQ(WindowWait::answeringWindow(), &picker);
                        EXPECT_TRUE(
                            mouse::click(*picker.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)));
                    },
                    [&] { EXPECT_TRUE(mouse::click(*frame.mapFileButton)); });
                EXPECT_TRUE(came) << "the picker came";
            });
        },
        [&] {
            modeSelectAsBefore();
            EXPECT_EQ(frame.mapList->currentIndex(), 0);
        },
        closeMessage,
        [](QWidget& box) {
            EXPECT_TRUE(static_cast<QMessageBox&>(box).text().startsWith("no such picture.jpg\n"))
                << static_cast<QMessageBox&>(box).text().toStdString();
        });
    walkRow(
        "a count box's message (a letter typed)", all, [&]() -> QWidget* { return messageUp(); }, messageOk,
        [&] {
            overSettings([&] {
                EXPECT_TRUE(mouse::click(tabs, tabs.tabRect(0).center()));
                QCheckBox& brawl = *settings().brawlBox;
                if (!brawl.isChecked()) {
                    EXPECT_TRUE(mouse::click(brawl, QPoint(8, brawl.height() / 2)));
                }
                EXPECT_TRUE(mouse::click(*settings().brawlCount));
                keys::type(*settings().brawlCount, "x");
                EXPECT_EQ(settings().brawlCount->text(), "") << "the letter was taken back";
                EXPECT_TRUE(mouse::click(brawl, QPoint(8, brawl.height() / 2)));
                EXPECT_FALSE(brawl.isChecked());
            });
        },
        modeSelectAsBefore, closeMessage);
    // The event-card editor: a card whose colour a slot of no character does not take.
    const EventCardChoices choices = EventCardChoices::fromCatalogue();
    int breaking = 0;
    for (std::size_t i = 1; i < choices.names.size() && !breaking; ++i)
        if (choices.digitOf(choices.names[i]) != "0") breaking = static_cast<int>(i);
    ASSERT_GT(breaking, 0);
    // One against one, the player's own character chosen: a random one bars the cards of one's own
    // choice.
    EXPECT_TRUE(mouse::click(modeSelect().option(1)));
    choose(modeSelect().nameList(1, 1), 1);
    ASSERT_NE(modeSelect().nameList(1, 1).currentIndex(), 0);
    walkRow(
        "the event-card editor's message (a card breaking the colour rule)", all,
        [&]() -> QWidget* { return messageUp(); }, messageOk,
        [&] {
            overSettings([&] {
                EventCardTab& cards = *settings().eventCardTab(1);
                EXPECT_TRUE(mouse::click(tabs, tabs.tabRect(1).center()));
                EXPECT_TRUE(mouse::click(*cards.modes[EventCardTab::kCustom]));
                ASSERT_TRUE(cards.cardSlots[7]->isEnabled());
                choose(*cards.cardSlots[7], breaking);
                EXPECT_EQ(cards.card(7), choices.names[0]) << "the slot was emptied";
            });
        },
        modeSelectAsBefore, closeMessage);

    walkRow(
        "the About box", all, [this]() -> QWidget* { return &game->startup().about(); },
        [](QWidget& w) -> QWidget* { return static_cast<AboutBox&>(w).okLabel; },
        [this] { EXPECT_TRUE(mouse::click(modeSelect().aboutButton())); }, modeSelectAsBefore,
        [](QWidget& w) { EXPECT_TRUE(mouse::click(*static_cast<AboutBox&>(w).okLabel)); });
    walkRow(
        "the hint (a first slot left empty)", all, [this]() -> QWidget* { return &game->matchStart().hint(); },
        [](QWidget& w) -> QWidget* { return static_cast<HintWindow&>(w).bnet; },
        [this] {
            EXPECT_TRUE(mouse::click(modeSelect().resetLabel(2, 1)));
            EXPECT_TRUE(mouse::click(modeSelect().startButton()));
        },
        modeSelectAsBefore, [](QWidget& w) { EXPECT_TRUE(mouse::click(*static_cast<HintWindow&>(w).bnet)); });

    // The notice of bad files comes once, at the start-up: a new game for each way.
    for (Way way : all) {
        SCOPED_TRACE(nameOf(way));
        const int failedBefore = failures();
        std::string kind;
        startGame([&](QWidget& notice) {
            kind = kindOf(notice);
            leave(notice, way, static_cast<NoticeWindow&>(notice).okLabel,
                  [](QWidget& w) { EXPECT_TRUE(mouse::click(*static_cast<NoticeWindow&>(w).okLabel)); });
        });
        walked("the notice of bad files", way, failedBefore, kind);
    }

    // The quit question itself, over the mode-select page.
    quitQuestionRows("the mode-select page", modeSelectAsBefore);
}

// The change dialog of a three-against-three battle, the position window, a skill's cut-in window,
// the quit question over the board and over the end page.
void WindowWalk::theBattlesWindowsAndTheEndPage() {
    startGame();
    ChangePersonDialog& dialog = game->match().changeDialog();
    const auto boardShown = [this] {
        EXPECT_TRUE(window().page(MainWindow::Page::Attacking).isVisibleTo(&window()));
        EXPECT_EQ(WindowWait::answeringWindow(), nullptr);
    };
    ASSERT_TRUE(runUntil(3, [&] { return battle()->playerTurnOpen(); }));
    quitQuestionRows("the board", boardShown);
    // The dialog waits while the battle's clock runs: its answer (a character chosen by chance)
    // reaches the battle as it goes on.
    walkRow(
        "the change dialog (交換角色)", {Way::Cancel, Way::Escape, Way::MainClose},
        [&]() -> QWidget* { return &dialog; }, [](QWidget&) -> QWidget* { return nullptr; },
        [&] { ASSERT_TRUE(runUntil(3, [&] { return dialog.isVisible(); })); },
        [&] {
            boardShown();
            const battle::BattleState& s = battle()->state();
            scheduler().advance(3000);
            EXPECT_GT(s.hp[battle::kPlayer][s.frontSlot(battle::kPlayer)], 0) << "a standing character took the front";
        },
        [](QWidget& w) { closeBox::press(w.windowHandle()); });
    // On to the end page, the player's next characters left to chance.
    while (scheduler().runUntil([&] { return endPageShown() || dialog.isVisible(); }, kBattleLimitMs) &&
           !endPageShown())
        closeBox::pressNow(dialog.windowHandle());
    ASSERT_TRUE(endPageShown());
    quitQuestionRows("the end page", [&] { EXPECT_TRUE(endPageShown()); });
    backToTheMenu();

    // The board's 影子設定, in the settings' shadow-tuning mode.
    tick(&SettingsWindow::checktestpersondown, true);
    PositionTuningWindow& tuning = game->match().tuningWindow();
    walkRow(
        "the position window (影子設定)", {Way::Cancel, Way::Escape, Way::MainClose},
        [&]() -> QWidget* { return &tuning; }, [](QWidget&) -> QWidget* { return nullptr; },
        [&] {
            ASSERT_TRUE(runUntil(1, [&] { return window().shadowSetting->isVisible() && battle()->playerTurnOpen(); }));
            EXPECT_TRUE(mouse::click(*window().shadowSetting));
        },
        boardShown, [](QWidget& w) { closeBox::press(w.windowHandle()); });

    // A skill's cut-in beside the board closes by itself: its close box asks the quit question
    // (否 leaves it running), Escape does nothing, the main window's close box asks too. 金鈴's
    // passive skill shows one as each turn is dealt.
    goldbellAtMoveStart("AtkingStartPlay#gif\\goldbell\\cutin.png,0=");
    startGame();
    EXPECT_TRUE(mouse::click(modeSelect().option(1)));
    choose(modeSelect().nameList(1, 1), modeSelect().nameList(1, 1).findText(QStringLiteral("金鈴")));
    CutInScreens& cutIns = game->match().screen().cutIns();
    const auto cutInUp = [&]() -> CutInWindow* {
        for (int side : {1, 2})
            if (cutIns.window(side).isVisible()) return &cutIns.window(side);
        return nullptr;
    };
    for (Way way : {Way::CloseBox, Way::Escape, Way::MainClose}) {
        SCOPED_TRACE(nameOf(way));
        const int failedBefore = failures();
        // The cut-in comes and goes inside the command that shows it: the battle's own timers look.
        bool done = false, wentOn = false;
        ScopedTimer watch(scheduler(), 10, [&] {
            CutInWindow* cutIn = done ? nullptr : cutInUp();
            if (!cutIn) return;
            done = true;
            switch (way) {
                case Way::CloseBox: {
                    bool asked = false;
                    QTimer poll;
                    QObject::connect(&poll, &QTimer::timeout, [&] {
                        auto* box = qobject_cast<QMessageBox*>(WindowWait::answeringWindow());
                        if (!box || box->text() != QString::fromUtf8(GameStartup::kExitQuestion)) return;
                        poll.stop();
                        asked = true;
                        EXPECT_TRUE(mouse::click(*box->button(QMessageBox::No)));
                    });
                    poll.start(5);
                    EXPECT_FALSE(closeBox::pressNow(cutIn->windowHandle()));
                    EXPECT_TRUE(asked) << "its close box asks the quit question";
                    break;
                }
                case Way::Escape:
                    keys::press(*cutIn, Qt::Key_Escape);
                    break;
                default:
                    quitQuestionOver(cutIn);
                    break;
            }
            wentOn = cutIn->isVisible();
        });
        watch.setEnabled(true);
        EXPECT_TRUE(runUntil(1, [&] { return done && !cutInUp(); })) << "a cut-in came and closed by itself";
        EXPECT_TRUE(wentOn) << "it went on";
        EXPECT_EQ(ended, -1);
        walked("a skill's cut-in window", way, failedBefore, done ? kindOf(cutIns.window(1)) : "");
    }
}

// A script's error report, in a match whose skill divides by zero as the first turn is dealt: its
// OK, Escape and close box each end the game as the report does (status 3); the main window's close
// box asks the quit question over it, and 否 leaves it up.
TEST_F(WindowWalk, AScriptsReport) {
    goldbellAtMoveStart("\" & CStr(1 / 0) & \"");
    for (Way way : {Way::Cancel, Way::Escape, Way::CloseBox, Way::MainClose}) {
        SCOPED_TRACE(nameOf(way));
        const int failedBefore = failures();
        startGame();
        EXPECT_TRUE(mouse::click(modeSelect().option(1)));
        QComboBox& names = modeSelect().nameList(1, 1);
        choose(names, names.findText(QStringLiteral("金鈴")));
        const bool came =
            whileUp("the script's report", []() -> QWidget* { return qobject_cast<QMessageBox*>(WindowWait::answeringWindow()); },
                    [&](QWidget& report) {
                        EXPECT_TRUE(static_cast<QMessageBox&>(report).text().contains("Division by zero"));
                        leave(report, way, static_cast<QMessageBox&>(report).button(QMessageBox::Ok), [](QWidget& w) {
                            EXPECT_TRUE(mouse::click(*static_cast<QMessageBox&>(w).button(QMessageBox::Ok)));
                        });
                    },
                    [&] {
                        startMatch(1);
                        // The program ends once the report is answered: here the report's
                        // error goes on to the test instead.
                        try {
                            scheduler().runUntil([&] { return ended != -1; }, 60 * 1000);
                        } catch (const std::exception&) {
                        }
                    });
        EXPECT_TRUE(came) << "the report came";
        EXPECT_EQ(ended, QtDialogs::kFatalExitStatus) << "and ended the game as a report does";
        walked("a script's error report", way, failedBefore, came ? typeid(QMessageBox).name() : "");
    }
    printTheWalk();
}

}  // namespace
}  // namespace quorvel::test
