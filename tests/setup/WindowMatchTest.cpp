#include <QTimer>
#include <QWindow>
#include <chrono>
#include <fstream>
#include <thread>
#include <unistd.h>
#include <iterator>
#include <map>
#include <tuple>

#include "../presentation/CloseBox.h"
#include "../presentation/PlayerMouse.h"
#include "../presentation/ShownPicture.h"
#include "BrawlBoardGame.h"
#include "WindowMatchGame.h"
#include "battle/ActionCards.h"
#include "battle/Battle.h"
#include "battle/PlayerInput.h"
#include "battle/BoardLayout.h"
#include "battle/CardBoard.h"
#include "battle/TurnTimeBar.h"
#include "presentation/Twips.h"
#include "support/BattleInternals.h"

namespace quorvel::test {
namespace {

constexpr std::int64_t kBattleLimitMs = 4LL * 60 * 60 * 1000;

// The game as main.cpp wires it, on the sample characters and the game's own pictures and scripts,
// with the computer playing the player's side too.
class WindowMatchTest : public WindowMatchGame {
protected:
    WindowMatchTest() {
        settings->chkusenewaipersonauto->setChecked(true);
        window.show();
    }

    bool endButtonsShown() {
        return pageVisible(MainWindow::Page::AttackingEnding) &&
               window.bnreturn->isVisibleTo(&window.page(MainWindow::Page::AttackingEnding));
    }

    // One whole match from the start picture to the end page's buttons; what it checks on the way.
    void playMatch(int teamMode) {
        ASSERT_TRUE(mouse::click(modeSelect->option(teamMode == 1 ? 1 : 2)));
        std::size_t runs = 0;
        ASSERT_TRUE(mouse::click(modeSelect->startButton()));
        ASSERT_NE(match->battle(), nullptr);
        match->scripts()->setTrace([&](const std::string&) { ++runs; });
        const battle::BattleState& s = match->battle()->state();
        EXPECT_EQ(s.teamState[1].members, teamMode);
        EXPECT_EQ(s.teamState[2].members, teamMode);

        // The intro first, with the seated characters' names; nothing of an earlier match.
        EXPECT_TRUE(pageVisible(MainWindow::Page::AttackingStart));
        EXPECT_FALSE(pageVisible(MainWindow::Page::FreeModeSetting));
        EXPECT_FALSE(pageVisible(MainWindow::Page::AttackingEnding));
        EXPECT_TRUE(match->screen().messages().isEmpty());
        for (int side = 1; side <= 2; ++side)
            for (int slot = 1; slot <= 3; ++slot) {
                const std::string name = records->personInfo().at(side, slot, cell::personname);
                EXPECT_EQ(match->intro().nameLabel(side, slot).text().toStdString(), slot <= teamMode ? name : "")
                    << side << "/" << slot;
                EXPECT_EQ(match->intro().titleLabel(side, slot).text().toStdString(),
                          slot <= teamMode ? records->personInfo().at(side, slot, cell::personpname) : "");
            }
        ASSERT_TRUE(scheduler.runUntil([&] { return s.turnNumber >= 1 && !match->screen().messages().isEmpty(); },
                                       60 * 1000));
        EXPECT_FALSE(match->intro().running());
        EXPECT_TRUE(pageVisible(MainWindow::Page::Attacking));
        EXPECT_FALSE(pageVisible(MainWindow::Page::AttackingStart));

        ASSERT_TRUE(scheduler.runUntil([&] { return endButtonsShown(); }, kBattleLimitMs));
        EXPECT_TRUE(s.battleWinner == battle::kPlayer || s.battleWinner == battle::kComputer);
        EXPECT_GT(runs, 0u) << "the characters' scripts ran";
        EXPECT_GT(s.turnNumber, 1);
        std::printf("match %d: %d turns, winner %d, %zu script lines, %lld ms\n", teamMode, s.turnNumber, s.battleWinner, runs, (long long)scheduler.now());
        for (int side = 1; side <= 2; ++side)
            EXPECT_EQ((side == 1 ? window.bloodnumus1 : window.bloodnumcom1)->text(),
                      QString::number(std::max(0, s.frontHpNumber[side])));
        EXPECT_FALSE(dialogs.ended) << "no script error ended the game";
        EXPECT_FALSE(pageVisible(MainWindow::Page::Attacking));
        EXPECT_TRUE(pageVisible(MainWindow::Page::AttackingEnding));
        match->scripts()->setTrace({});
    }

    // The end page's return button, through the loading pass to the mode-select page.
    void returnToMenu() {
        ASSERT_TRUE(mouse::click(*window.bnreturn, QPoint(5, 5)));
        scheduler.advance(2000);
        EXPECT_TRUE(pageVisible(MainWindow::Page::FreeModeSetting));
        EXPECT_TRUE(modeSelect->page().isEnabled());
        EXPECT_FALSE(pageVisible(MainWindow::Page::AttackingEnding));
        EXPECT_TRUE(records->nameListReady(1));
        EXPECT_EQ(sounds->music().filepath().filename().string(), "qvbgm03.mp3");
    }

};

TEST_F(WindowMatchTest, TwoWholeMatchesFromTheStartPictureBackToTheMenu) {
    playMatch(3);
    returnToMenu();
    playMatch(1);
    returnToMenu();
}

// The small figures of the distance strip wait out of sight and slide into their bays; in the
// shadow-tuning mode the board offers the tuning window, which stops the turn's time.
TEST_F(WindowMatchTest, StripFiguresSlideInAndTheTuningButtonStopsTheTime) {
    settings->checktestpersondown->setChecked(true);
    ASSERT_TRUE(mouse::click(modeSelect->option(1)));
    ASSERT_TRUE(mouse::click(modeSelect->startButton()));
    ASSERT_NE(match->battle(), nullptr);
    const DistanceStrip& strip = *match->board().strip;
    const battle::StripFigureSlides& slides = match->screen().stripFigures();
    // The sample figures are wider than their bays.
    EXPECT_EQ(strip.usFigureWidth(), 1800);
    EXPECT_EQ(strip.usFigureLeft(), -1800);
    EXPECT_EQ(strip.comFigureLeft(), MainWindow::kPageWidthTwips);
    QWidget& board = window.page(MainWindow::Page::Attacking);
    EXPECT_TRUE(window.shadowSetting->isVisibleTo(&board));
    EXPECT_FALSE(window.command1->isVisibleTo(&board)) << "the other test controls need test mode";
    EXPECT_FALSE(window.command2->isVisibleTo(&board));

    ASSERT_TRUE(scheduler.runUntil([&] { return strip.usFigureLeft() == 0 && strip.comFigureLeft() == slides.bay(2); },
                                   60 * 1000));
    EXPECT_EQ(slides.bay(2), MainWindow::kPageWidthTwips - 1800);
    EXPECT_EQ(strip.image1->x(), 0);
    EXPECT_EQ(strip.image2->x(), twipsToPixels(MainWindow::kPageWidthTwips - 1800));

    const battle::TurnTimeBar& bar = battle::internals(const_cast<battle::Battle&>(*match->battle())).timeBar();
    ASSERT_TRUE(scheduler.runUntil([&] { return bar.running(); }, 60 * 1000));
    ASSERT_TRUE(mouse::click(*window.shadowSetting));
    PositionTuningWindow& tuning = match->tuningWindow();
    EXPECT_TRUE(tuning.isVisible());
    EXPECT_FALSE(tuning.figureUs->isVisibleTo(&tuning)) << "without test mode the shadows only";
    EXPECT_FALSE(bar.running());
    tuning.hide();
}

// The dice show the attacker's portrait against its own edge when the file of its front character
// asks for it ("atkingjpgleftallzero": any number but 0), centred otherwise. Two matches put each
// kind on each side; in the 3v3 one every front change is followed.
TEST_F(WindowMatchTest, TheDicePortraitStandsAtItsEdgeWhenTheFrontCharacterAsks) {
    const std::map<std::string, std::string> flags = {
        {"azurestorm", "1"}, {"frostmoon", "-1"}, {"goldbell", ""}, {"crimsonflare", "0"}};
    for (const auto& [folder, flag] : flags) {
        const auto file = root / "character" / (folder + ".qveci");
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string key = "atkingjpgleftallzero=0";
        ASSERT_NE(text.find(key), std::string::npos) << folder;
        text.replace(text.find(key), key.size(), "atkingjpgleftallzero=" + flag);
        std::ofstream(file, std::ios::binary) << text;
    }
    const auto seat = [&](int side, const std::vector<const char*>& names) {
        for (int slot = 1; slot <= static_cast<int>(names.size()); ++slot) {
            const int index = modeSelect->nameList(side, slot).findText(QString::fromUtf8(names[slot - 1]));
            ASSERT_GT(index, 0) << names[slot - 1];
            modeSelect->chooseName(side, slot, index);
        }
    };
    // Per side: the rolls whose portrait stood at its edge, and those it stood centred in.
    std::map<int, int> atEdge, centred;
    const auto play = [&] {
        ASSERT_TRUE(mouse::click(modeSelect->startButton()));
        ASSERT_NE(match->battle(), nullptr);
        const battle::BattleState& s = match->battle()->state();
        DiceDisplay& dice = *match->board().dice;
        bool seen = false;  // this roll's portrait has been looked at
        ASSERT_TRUE(scheduler.runUntil(
            [&] {
                if (!dice.diceStart()) seen = false;
                // The first click comes once the portrait has stopped.
                if (seen || !dice.diceStart() || dice.clickedIndexes.empty()) return endButtonsShown();
                seen = true;
                const int attacker = s.fightRecord.attacker();
                const std::string folder =
                    records->personInfo().at(attacker, s.frontSlot(attacker), cell::personengname);
                const bool edge = folder == "azurestorm" || folder == "frostmoon";
                const int width = dice.portrait().width() * kTwipsPerPixel;
                const int left = attacker == battle::kPlayer ? (edge ? 0 : 2580 - width / 2)
                                                             : (edge ? 11340 - width : 8760 - width / 2);
                EXPECT_EQ(dice.portrait().x(), twipsToPixels(left)) << folder << " attacking for side " << attacker;
                ++(edge ? atEdge : centred)[attacker];
                return false;
            },
            kBattleLimitMs));
    };
    ASSERT_TRUE(mouse::click(modeSelect->option(1)));
    seat(1, {"青嵐"});
    seat(2, {"赤焰"});
    play();
    returnToMenu();
    ASSERT_TRUE(mouse::click(modeSelect->option(2)));
    seat(1, {"金鈴", "青嵐", "赤焰"});
    seat(2, {"霜月", "赤焰", "金鈴"});
    play();
    for (int side : {battle::kPlayer, battle::kComputer}) {
        EXPECT_GT(atEdge[side], 0) << side;
        EXPECT_GT(centred[side], 0) << side;
    }
}

// In test mode the board offers its test controls; "測試" has no action, so the battle goes on.
TEST_F(WindowMatchTest, TestModeShowsTheTestControls) {
    settings->checktest->setChecked(true);
    ASSERT_TRUE(mouse::click(modeSelect->option(1)));
    ASSERT_TRUE(mouse::click(modeSelect->startButton()));
    ASSERT_NE(match->battle(), nullptr);
    QWidget& board = window.page(MainWindow::Page::Attacking);
    for (QWidget* control : std::initializer_list<QWidget*>{window.command1, window.command2, window.shadowSetting,
                                                            match->board().pageusglead, match->board().pagecomqlead})
        EXPECT_TRUE(control->isVisibleTo(&board)) << control->metaObject()->className();
    EXPECT_EQ(window.command2->text(), QStringLiteral("測試"));
    EXPECT_EQ(window.command2->geometry(), twipsRect(8040, 9360, 615, 405));

    const battle::BattleState& s = match->battle()->state();
    ASSERT_TRUE(scheduler.runUntil([&] { return s.turnNumber >= 1 && pageVisible(MainWindow::Page::Attacking); }, 60 * 1000));
    ASSERT_TRUE(mouse::click(*window.command2));
    EXPECT_TRUE(pageVisible(MainWindow::Page::Attacking));
    EXPECT_FALSE(dialogs.ended);
    const int turn = s.turnNumber;
    ASSERT_TRUE(scheduler.runUntil([&] { return s.turnNumber > turn || s.battleWinner != 0; }, kBattleLimitMs));
}

// A passive that floods the log: the log keeps the newest messages, in order, after a line that
// says how many older ones went; the board shows the newest five as ever.
TEST_F(WindowMatchTest, AFloodedMessageLogKeepsTheNewestAfterALineThatSaysSo) {
    std::ofstream(root / "character" / "goldbell" / "goldbell_p1.qvevs", std::ios::binary)
        << "Dim sent\r\n"
           "Function main(n)\r\n"
           "  main = \"\"\r\n"
           "  Select Case n\r\n"
           "    Case 1: main = \"GB_P1\"\r\n"
           "    Case 2: main = \"0\"\r\n"
           "    Case 3: main = \"chatty\"\r\n"
           "    Case 4: main = \"talks#a lot\"\r\n"
           "  End Select\r\n"
           "End Function\r\n"
           "Function passive(oNs, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, pt, stage)\r\n"
           "  Dim i, list\r\n"
           "  list = \"AtkingTurnOnOff#1=\"\r\n"
           "  For i = 1 To 6000\r\n"
           "    sent = sent + 1\r\n"
           "    list = list & \"BattleSendMessage#chat \" & sent & \"=\"\r\n"
           "  Next\r\n"
           "  passive = list\r\n"
           "End Function\r\n";
    ASSERT_TRUE(goldbellOneAgainstOne());
    const battle::BattleState& s = match->battle()->state();
    ASSERT_TRUE(scheduler.runUntil([&] { return s.turnNumber >= 4; }, kBattleLimitMs));
    EXPECT_FALSE(dialogs.ended);

    const QStringList log = match->screen().messages();
    ASSERT_EQ(log.size(), MessageLog::kMostEntries);
    // The chatter kept runs without a gap up to the last line sent.
    int last = 0, kept = 0;
    for (const QString& m : log.mid(1)) {
        if (!m.startsWith(QStringLiteral("chat "))) continue;
        const int n = m.mid(5).toInt();
        if (last != 0) {
            EXPECT_EQ(n, last + 1);
        }
        last = n;
        ++kept;
    }
    EXPECT_GT(kept, 9000);
    EXPECT_EQ(last % 6000, 0) << "the newest message is kept";
    const int went = log.front().section(' ', 1, 1).toInt();
    EXPECT_GT(went, 0);
    EXPECT_EQ(log.front(), MessageLog::droppedLine(went));
    const QStringList shown = match->board().panel->messagetext->shownLines();
    EXPECT_EQ(shown.size(), MessageLog::kLinesShown);
    EXPECT_EQ(shown.back().trimmed(), log.back());
}

// The game's window ends the game at once when it closes, so what a match tells at its end (a
// passive that never lit itself, how often a mistake came) is told as its end page shows.
TEST_F(WindowMatchTest, TheMatchsEndIsToldAsItsEndPageShows) {
    const std::filesystem::path file = root / "character" / "goldbell" / "goldbell_p1.qvevs";
    std::string script;
    {
        std::ifstream in(file, std::ios::binary);
        script.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string listed = "Case 2: main = \"0#53\"";
    ASSERT_NE(script.find(listed), std::string::npos);
    script.replace(script.find(listed), listed.size(), "Case 2: main = \"53\"");
    std::ofstream(file, std::ios::binary) << script;
    ASSERT_TRUE(goldbellOneAgainstOne());
    std::vector<std::string> notes;
    match->scripts()->setNotes([&](const std::string& line) { notes.push_back(line); });
    const auto endPage = [&] { return pageVisible(MainWindow::Page::AttackingEnding); };
    ASSERT_TRUE(scheduler.runUntil([&] { return endPage() || !notes.empty(); }, kBattleLimitMs));
    EXPECT_TRUE(endPage()) << "told before the match's end: " << notes.front();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_TRUE(notes.front().starts_with("skill never lit: passive skill 5 \"GB_P1\" of side 1 slot 1 (金鈴), file " +
                                          file.string() + ": its main(2) answers \"53\", which lists no 0"))
        << notes.front();
}

// The player's own move step on the real clock. The window's close box asks whether to leave; the
// question stays up longer than the step has time left, and No finds the step where it was with
// that time still left, which then runs out on the clock as before.
class CloseQuestionTest : public WindowMatchGame {
protected:
    CloseQuestionTest() { window.show(); }
};

TEST_F(CloseQuestionTest, TheQuitQuestionHoldsTheBattleAndNoGoesOnWhereItWas) {
    ASSERT_TRUE(mouse::click(modeSelect->option(1)));
    ASSERT_TRUE(mouse::click(modeSelect->startButton()));
    ASSERT_NE(match->battle(), nullptr);
    const battle::BattleState& s = match->battle()->state();
    ASSERT_TRUE(scheduler.runUntil(
        [&] { return s.battlePhase == battle::kPhaseMove && s.cardClickArmed == 1 && match->battle()->playerTurnOpen(); },
        60 * 1000));
    battle::TurnTimeBar& time = battle::BattleInternals(const_cast<battle::Battle&>(*match->battle())).timeBar();
    ASSERT_TRUE(time.running());
    // A third of a second left.
    time.runTo(battle::TimeBar::kTimeUpAt - 66);

    game->runInRealTime();
    int barWhenAsked = -1, barWhenAnswered = -1;
    bool openWhenAnswered = false;
    dialogs.answers = {DialogAnswer::No};
    dialogs.whileShown = [&](const RecordingDialogs::Shown& shown) {
        EXPECT_EQ(shown.text, GameStartup::kExitQuestion);
        barWhenAsked = time.bar().barStart;
        QTest::qWait(600);  // the player thinks it over
        barWhenAnswered = time.bar().barStart;
        openWhenAnswered = match->battle()->playerTurnOpen();
    };
    bool closed = true;
    QTimer::singleShot(0, &window, [&] { closed = closeBox::pressNow(window.windowHandle()); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return barWhenAnswered >= 0; }, 5000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(closed);
    EXPECT_EQ(barWhenAnswered, barWhenAsked) << "the clock stood still while the question was up";
    EXPECT_TRUE(openWhenAnswered);
    EXPECT_EQ(s.battlePhase, battle::kPhaseMove);
    EXPECT_EQ(s.cardClickArmed, 1) << "No leaves the step open";
    EXPECT_TRUE(time.running());
    EXPECT_LT(time.bar().barStart, battle::TimeBar::kTimeUpAt) << "with its time left";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !match->battle()->playerTurnOpen(); }, 3000))
        << "the time left runs out on the clock";
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(programEnded, 0);
}

// A skill that computes on and on inside the window's thread: at every buff added it works a
// second and adds five more, so that nested events run its scripts one after another for ever,
// with no wait in between. The window still answers its close box while they run, and the quit
// question's 是 ends the game at once. The close box is pressed every 300 ms from the start of
// the match, as the window manager presses it (through the window system's queue, which the
// xcb platform counts as the player's input): the question is answered No until it comes from
// inside the skill's runs (nested events open).
TEST_F(CloseQuestionTest, YesEndsTheGameWhileASkillComputesOnTheWindowsThread) {
    std::ofstream(root / "character" / "goldbell" / "goldbell_p1.qvevs", std::ios::binary)
        << "Function main(n)\r\n"
           "  main = \"\"\r\n"
           "  Select Case n\r\n"
           "    Case 1: main = \"GB_P1\"\r\n"
           "    Case 2: main = \"0#1#76\"\r\n"
           "    Case 3: main = \"busy\"\r\n"
           "  End Select\r\n"
           "End Function\r\n"
           "Function passive(oNs, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, pt, stage)\r\n"
           "  Dim i, t\r\n"
           "  passive = \"\"\r\n"
           "  If oNs = 0 Then passive = \"AtkingTurnOnOff#1=\"\r\n"
           "  If oNs = 1 Then passive = \"PersonAddBuff#1,1,Spark,1,3=\"\r\n"
           "  If oNs = 76 Then\r\n"
           "    t = Timer\r\n"
           "    Do While Timer >= t And Timer < t + 1\r\n"
           "    Loop\r\n"
           "    For i = 1 To 5\r\n"
           "      passive = passive & \"PersonAddBuff#1,1,Spark,1,3=\"\r\n"
           "    Next\r\n"
           "  End If\r\n"
           "End Function\r\n";
    std::filesystem::create_directories(root / "Buff");
    std::ofstream(root / "Buff" / "spark.qvevsbf", std::ios::binary)
        << "Function main(n)\r\n  main = \"\"\r\n  If n = 1 Then main = \"Spark\"\r\nEnd Function\r\n";
    ASSERT_TRUE(goldbellOneAgainstOne(false));
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // A game that does not end fails here instead of hanging.
            alarm(120);
            // The game's own end leaves no destructor to run: the test's folder goes first.
            onProgramEnd = [this] {
                std::filesystem::remove_all(root);
                std::_Exit(0);
            };
            game->runInRealTime();
            dialogs.whileShown = [&](const RecordingDialogs::Shown& shown) {
                const bool inTheRuns = shown.text == GameStartup::kExitQuestion && match->scripts() &&
                                       match->scripts()->frameDepth() >= 2;
                dialogs.answers = {inTheRuns ? DialogAnswer::Yes : DialogAnswer::No};
            };
            QWindow* platformWindow = window.windowHandle();
            std::thread([platformWindow] {
                for (;;) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    closeBox::press(platformWindow);
                }
            }).detach();
            if (mouse::click(modeSelect->startButton())) QTest::qWait(1000 * 1000);
        },
        ::testing::ExitedWithCode(0), "");
}

// The player's move card played by mouse sets off a skill that computes for a second and a half on
// the window's thread, which looks at its events meanwhile (the second card change of the step does
// so for two seconds). The pointer moved onto another hand card then, and a click on it, reach
// nothing of the battle half-way through the command: the card comes up under the pointer once the
// run is over, and the click reaches the card then, as if made at that moment.
class LongRunTest : public WindowMatchGame {
protected:
    LongRunTest() {
        std::ofstream(root / "character" / "goldbell" / "goldbell_p1.qvevs", std::ios::binary)
            << "Dim changes\r\n"
               "Function main(n)\r\n"
               "  main = \"\"\r\n"
               "  Select Case n\r\n"
               "    Case 1: main = \"GB_P1\"\r\n"
               "    Case 2: main = \"0#44\"\r\n"
               "    Case 3: main = \"slow\"\r\n"
               "  End Select\r\n"
               "End Function\r\n"
               "Function passive(oNs, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, pt, stage)\r\n"
               "  Dim t, seconds\r\n"
               "  passive = \"\"\r\n"
               "  If oNs = 0 And a7(5, 1) <> 1 Then passive = \"AtkingTurnOnOff#1=\"\r\n"
               "  If oNs = 44 Then\r\n"
               "    changes = changes + 1\r\n"
               "    passive = \"BattleSendMessage#spun \" & changes & \"=\"\r\n"
               "    seconds = 1.5\r\n"
               "    If changes = 2 Then seconds = 2\r\n"
               "    t = Timer\r\n"
               "    Do While Abs(Timer - t) < seconds\r\n"
               "    Loop\r\n"
               "  End If\r\n"
               "End Function\r\n";
        window.show();
    }
    std::vector<int> hand() {
        const battle::BattleState& s = match->battle()->state();
        std::vector<int> rows;
        for (int r = 1; r <= s.cardRows.last; ++r)
            if (s.cards[r].place == battle::kInHand && battle::cardHoverable(s, r) &&
                battle::eventCardKind(s.cards[r].upper.kind) == battle::EventCardKind::None)
                rows.push_back(r);
        std::sort(rows.begin(), rows.end(), [&](int a, int b) { return s.cards[a].order < s.cards[b].order; });
        return rows;
    }
    // The move step, the player's cards armed and at rest, the strip's choice made.
    bool atTheMoveStep() {
        if (!goldbellOneAgainstOne()) return false;
        const battle::BattleState& s = match->battle()->state();
        return scheduler.runUntil(
                   [&] {
                       return s.battlePhase == battle::kPhaseMove && s.cardClickArmed == 1 &&
                              match->battle()->playerTurnOpen() && !match->battle()->slideRunning();
                   },
                   60 * 1000) &&
               mouse::click(*match->board().strip->buttons[2]);
    }
    // Whether the skill's run is under way (an event's scripts are open).
    bool inTheRun() { return match->scripts() && match->scripts()->frameDepth() >= 1; }
    // On a hand card's own strip at its top, away from its turn-over button.
    static constexpr QPoint kCardTop{10, 6};
};

TEST_F(LongRunTest, ThePointerAndAClickWaitForTheRunToEnd) {
    ASSERT_TRUE(atTheMoveStep());
    BattleBoard& board = match->board();
    // The hand's last card is played, so the others stay where they stand.
    const std::vector<int> cards = hand();
    ASSERT_GE(cards.size(), 3u);
    const int played = cards.back(), pointedAt = cards[0];
    int cardClicks = 0;
    QObject::connect(&board.card(pointedAt), &ActionCardView::cardClick, [&] { ++cardClicks; });
    game->runInRealTime();
    int liftedInTheRun = -1, clicksInTheRun = -1;
    bool clickedInTheRun = false;
    QTimer duringTheRun;
    QObject::connect(&duringTheRun, &QTimer::timeout, [&] {
        if (liftedInTheRun >= 0 || !inTheRun()) return;
        EXPECT_TRUE(mouse::moveOnto(board.card(pointedAt), kCardTop));
        liftedInTheRun = board.liftedCard();
        clickedInTheRun = mouse::click(board.card(pointedAt), kCardTop);
        clicksInTheRun = cardClicks;
    });
    duringTheRun.start(10);
    // The move card played: its event's run starts inside the click.
    ASSERT_TRUE(mouse::click(board.card(played), kCardTop));
    duringTheRun.stop();
    EXPECT_TRUE(clickedInTheRun) << "the pointer moved and clicked while the skill ran";
    EXPECT_NE(liftedInTheRun, pointedAt) << "the card under the pointer did not come up in the run";
    EXPECT_EQ(clicksInTheRun, 0) << "nor did the click reach it";
    EXPECT_TRUE(QTest::qWaitFor([&] { return board.liftedCard() == pointedAt; }, 5000))
        << "it came up once the run was over";
    EXPECT_TRUE(QTest::qWaitFor([&] { return cardClicks == 1; }, 5000)) << "and the click reached it then";
    EXPECT_EQ(match->battle()->state().cards[played].place, battle::kOnField);
    EXPECT_FALSE(dialogs.ended) << "no fault reached the battle";
}

// OK clicked through the window system while a skill computes for two seconds (the played card
// turned over sets it off): the click waits for the run's end, and then ends the step, as a click
// made after the run does, before the step's time runs out.
TEST_F(LongRunTest, OkClickedDuringARunEndsTheStepOnceTheRunIsOver) {
    ASSERT_TRUE(atTheMoveStep());
    BattleBoard& board = match->board();
    const battle::BattleState& s = match->battle()->state();
    const int played = hand().back();
    game->runInRealTime();
    ActionCardView& card = board.card(played);
    ASSERT_TRUE(mouse::click(card, kCardTop));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return s.cards[played].place == battle::kOnField && s.cardClickArmed == 1 && !match->battle()->slideRunning(); },
        10 * 1000))
        << "the played card came to rest with the cards armed again";
    ASSERT_TRUE(mouse::moveOnto(card.picture(), QPoint(5, card.height() / 3)));
    ASSERT_TRUE(card.playedTurnButton().isVisibleTo(&card));
    bool okInTheRun = false, openAfterTheClick = false;
    QTimer duringTheRun;
    QObject::connect(&duringTheRun, &QTimer::timeout, [&] {
        if (okInTheRun || !inTheRun()) return;
        okInTheRun = mouse::click(*board.bnok);
        openAfterTheClick = match->battle()->playerTurnOpen();
    });
    duringTheRun.start(10);
    // The turn-over sets off the second card change: its run starts inside the click.
    ASSERT_TRUE(mouse::click(card.playedTurnButton()));
    duringTheRun.stop();
    EXPECT_TRUE(okInTheRun) << "OK was clicked while the skill ran";
    EXPECT_TRUE(openAfterTheClick) << "the click did not reach the battle in the run";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !match->battle()->playerTurnOpen(); }, 5000))
        << "it ended the step once the run was over";
    EXPECT_EQ(s.cardClickArmed, 0);
    EXPECT_TRUE(shows(*board.bnok, folder, BattleBoard::kOkPressed)) << "OK looks pressed, as the player's OK";
    EXPECT_TRUE(match->screen().messages().contains(QStringLiteral("spun 2")));
    EXPECT_FALSE(dialogs.ended) << "no fault reached the battle";
}

// A skill's command that wounds a character is the battle's own call to the window, half-way
// through the skill's list: the status strip's HP turns from white to the wounded colour there.
TEST_F(WindowMatchTest, AWoundFromASkillsCommandColoursTheStripsHp) {
    std::ofstream(root / "character" / "goldbell" / "goldbell_p1.qvevs", std::ios::binary)
        << "Function main(n)\r\n"
           "  main = \"\"\r\n"
           "  Select Case n\r\n"
           "    Case 1: main = \"GB_P1\"\r\n"
           "    Case 2: main = \"0#1\"\r\n"
           "    Case 3: main = \"wound\"\r\n"
           "  End Select\r\n"
           "End Function\r\n"
           "Function passive(oNs, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, pt, stage)\r\n"
           "  passive = \"\"\r\n"
           "  If oNs = 0 And a7(5, 1) <> 1 Then passive = \"AtkingTurnOnOff#1=\"\r\n"
           "  If oNs = 1 And pt = 1 Then passive = \"PersonBloodControl#1,1,1,3=\"\r\n"
           "End Function\r\n";
    ASSERT_TRUE(goldbellOneAgainstOne());
    const battle::BattleState& s = match->battle()->state();
    ASSERT_TRUE(scheduler.runUntil([&] { return s.hp[1][1] < s.hpMax[1][1]; }, 60 * 1000));
    ASSERT_GT(s.hp[1][1], 0);
    EXPECT_EQ(window.uspi4[1]->text().toInt(), s.hp[1][1]);
    EXPECT_EQ(window.uspi4[1]->property("hpColour").toString(), QColor(255, 255, 128).name());
}

// The command line's "/wine" reaches the scripts of the matches the window plays: 金鈴's passive
// skill tells, as the first turn is dealt, whether it was called through the single-object entry
// function (a function of that name stands beside it then, which a call without its argument
// fails) or directly.
class WineModeTest : public GameFixture {
protected:
    WineModeTest() : GameFixture(Folder::GameData) {
        std::ofstream(root / "character" / "goldbell" / "goldbell_p1.qvevs", std::ios::binary)
            << "Function main(n)\r\n"
               "  main = \"\"\r\n"
               "  Select Case n\r\n"
               "    Case 1: main = \"GB_P1\"\r\n"
               "    Case 2: main = \"0#1\"\r\n"
               "    Case 3: main = \"how\"\r\n"
               "  End Select\r\n"
               "End Function\r\n"
               "Function passive(oNs, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, pt, stage)\r\n"
               "  Dim entry\r\n"
               "  passive = \"\"\r\n"
               "  If oNs = 0 And a7(5, 1) <> 1 Then passive = \"AtkingTurnOnOff#1=\"\r\n"
               "  If oNs = 1 Then\r\n"
               "    On Error Resume Next\r\n"
               "    entry = WineEntryPoint\r\n"
               "    If Err.Number = 450 Then\r\n"
               "      passive = \"BattleSendMessage#called through the single object=\"\r\n"
               "    Else\r\n"
               "      passive = \"BattleSendMessage#called directly=\"\r\n"
               "    End If\r\n"
               "  End If\r\n"
               "End Function\r\n";
    }
    // How the skill was called in a one-against-one match of 金鈴's, started as the player starts
    // one, in a game started with `commandLine`.
    std::string calledHow(const std::string& commandLine) {
        startToModeSelect(commandLine);
        window.show();
        if (!mouse::click(modeSelect->option(1))) return "no mode-select page";
        modeSelect->chooseName(1, 1, modeSelect->nameList(1, 1).findText(QStringLiteral("金鈴")));
        if (!mouse::click(modeSelect->startButton()) || !match->battle()) return "no match";
        const auto told = [&] { return match->screen().messages().filter(QStringLiteral("called ")); };
        if (!scheduler.runUntil([&] { return !told().isEmpty(); }, 60 * 1000)) return "the skill told nothing";
        EXPECT_FALSE(dialogs.ended) << "no script error";
        return told().front().toStdString();
    }
};

TEST_F(WineModeTest, TheCommandLinesWineReachesTheMatchesScripts) {
    EXPECT_EQ(calledHow("/wine"), "called through the single object");
}

TEST_F(WineModeTest, WithoutItTheScriptsAreCalledDirectly) { EXPECT_EQ(calledHow(""), "called directly"); }

// Brawls of 30 cards, one against one and three against three, looked at on the window itself.
class BigHandsTest : public BrawlBoardGame {
protected:
    void playersHandReadsCardByCard(int team);
    void computersFieldHidesNothingRead(int team);
};

// The player's crowded hand: the pointer on each card's own strip brings that card up over its
// neighbours and the log, and its face that counts shows whole, as the card itself draws it; no
// card lies under OK, and the log, over the crowded line, reads as it is written.
void BigHandsTest::playersHandReadsCardByCard(int team) {
    ASSERT_TRUE(mouse::click(modeSelect->option(team == 3 ? 2 : 1)));
    ASSERT_TRUE(mouse::click(modeSelect->startButton()));
    // The second turn's move step: the player let the first turn's time run out, and the log has
    // its say.
    ASSERT_TRUE(scheduler.runUntil(
        [&] {
            return state().turnNumber >= 2 && state().battlePhase == battle::kPhaseMove &&
                   match->battle()->playerTurnOpen() && settled();
        },
        kBattleLimitMs));
    const std::vector<int> hand = row(battle::kPlayer, battle::kInHand);
    ASSERT_GT(static_cast<int>(hand.size()), battle::handRoom(battle::kPlayer));
    ASSERT_TRUE(board().logOverCards());
    for (std::size_t i = 0; i < hand.size(); ++i) {
        ActionCardView& card = board().card(hand[i]);
        // The card's own strip: up to the next card of its line, above the line under it.
        int strip = card.picture().width();
        for (std::size_t j = i + 1; j < hand.size(); ++j) {
            const ActionCardView& next = board().card(hand[j]);
            if (next.y() == card.y() && next.x() < card.x() + strip) strip = next.x() - card.x();
        }
        // Moving on along the row: the card stood up before lies over this strip until the pointer
        // comes; then this card stands up and takes the pointer.
        const QPoint onStrip(strip / 2, 6);
        mouse::pointerTo(window.windowHandle(), card.mapTo(&window, onStrip));
        QCoreApplication::processEvents();
        QPoint at;
        ASSERT_TRUE(mouse::reach(card, onStrip, at)) << "card " << i + 1;
        // The big number of the face that counts, clear of the face marker and turn-over button.
        const QRect value(16, 16, 36, 16);
        const QImage shown = window.grab().toImage().copy(value.translated(card.picture().mapTo(&window, QPoint(0, 0))));
        const QImage drawn = card.picture().rendered().copy(value);
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), drawn.convertToFormat(QImage::Format_RGB32))
            << "card " << i + 1 << " of " << hand.size();
    }
    ASSERT_TRUE(mouse::moveOnto(*board().background, QPoint(5, twipsToPixels(3000))));
    const QRect ok = inWindow(*board().bnok);
    ASSERT_TRUE(board().bnok->isVisible());
    for (int r : hand) EXPECT_FALSE(inWindow(board().card(r).picture()).intersects(ok)) << "a card under OK";
    const auto shots = withAndWithout(hand);
    EXPECT_TRUE(same(shots, inWindow(*board().panel->messagetext))) << "the log over the cards";
    EXPECT_FALSE(board().panel->messagetext->shownLines().isEmpty());
}

// The computer's crowded field row keeps clear of the deck count, both sides' passive skills and
// lamps and the step label.
void BigHandsTest::computersFieldHidesNothingRead(int team) {
    settings->chkusenewaipersonauto->setChecked(true);
    ASSERT_TRUE(mouse::click(modeSelect->option(team == 3 ? 2 : 1)));
    ASSERT_TRUE(mouse::click(modeSelect->startButton()));
    ASSERT_TRUE(scheduler.runUntil(
        [&] { return state().fieldCount[battle::kComputer] > battle::fieldRoom(battle::kComputer) && settled(); }, kBattleLimitMs));
    const std::vector<int> field = row(battle::kComputer, battle::kOnField);
    ASSERT_GT(static_cast<int>(field.size()), battle::fieldRoom(battle::kComputer));
    const auto shots = withAndWithout(field);
    StatusPanel& panel = *board().panel;
    std::vector<std::pair<std::string, QWidget*>> read{
        {"deck", panel.cardpagejpg}, {"deck count", panel.pageqv}, {"step", panel.stagejpgn}};
    for (int n = 1; n <= 4; ++n)
        for (auto [side, text, lamp] : {std::tuple{"player", panel.passivetextUs[n], panel.passivelightUs[n]},
                                        std::tuple{"computer", panel.passivetextCom[n], panel.passivelightCom[n]}}) {
            read.push_back({std::string(side) + " passive " + std::to_string(n), text});
            read.push_back({std::string(side) + " lamp " + std::to_string(n), lamp});
        }
    int shown = 0;
    for (const auto& [name, w] : read) {
        if (!w->isVisibleTo(&window)) continue;
        ++shown;
        EXPECT_TRUE(same(shots, inWindow(*w))) << name;
    }
    EXPECT_GE(shown, 5);
}

TEST_F(BigHandsTest, OneAgainstOneHandReadsCardByCard) { playersHandReadsCardByCard(1); }
TEST_F(BigHandsTest, ThreeAgainstThreeHandReadsCardByCard) { playersHandReadsCardByCard(3); }
TEST_F(BigHandsTest, OneAgainstOneComputersFieldHidesNothingRead) { computersFieldHidesNothingRead(1); }
TEST_F(BigHandsTest, ThreeAgainstThreeComputersFieldHidesNothingRead) { computersFieldHidesNothingRead(3); }

}  // namespace
}  // namespace quorvel::test
