#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScreen>
#include <algorithm>
#include <set>
#include <utility>

#include "../battle/BattleFixture.h"
#include "../presentation/PlayerMouse.h"
#include "../presentation/ShownPicture.h"
#include "battle/BoardLayout.h"
#include "battle/MatchStartSteps.h"
#include "battle/QueueCodes.h"
#include "battle/TurnTimeBar.h"
#include "opponent/BattlePlanner.h"
#include "presentation/BattleScreen.h"
#include "presentation/ChangePersonDialog.h"
#include "presentation/DataPicture.h"
#include "presentation/Twips.h"
#include "platform/ScriptClock.h"
#include "support/BattleInternals.h"
#include "support/RecordingAudio.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel {
namespace {

using test::shows;

QPoint pixels(battle::CardPosition at) { return {twipsToPixels(at.left), twipsToPixels(at.top)}; }

// Counts a drawing that ran on the scripts' clock: the clock moved while it drew.
template <class Draw>
void onWindowsTime(int& drawnOnScriptTime, Draw draw) {
    const auto scriptTime = ScriptClock::now();
    draw();
    if (ScriptClock::now() != scriptTime) ++drawnOnScriptTime;
}

// The real screen, with a check at the end of every animation that the cards stand where the
// engine put them, a copy of every message the engine sent, and a count of the drawing that ran on
// the scripts' clock (none should: the battle's calls and the hooks the screen follows reach it
// through its door). A front change draws the new front's card back and skill lamps from the hook.
class CheckedScreen : public BattleScreen {
public:
    CheckedScreen(BattleBoard& board, SoundBoard& sounds, Scheduler& scheduler)
        : BattleScreen(board, sounds, scheduler), board_(board) {}

    void showMessage(const std::string& text) override {
        engineMessages << QString::fromStdString(text);
        onWindowsTime(drawnOnScriptTime, [&] { BattleScreen::showMessage(text); });
    }
    void showCardBack(int side, int slot, const battle::CardBackRows& rows) override {
        onWindowsTime(drawnOnScriptTime, [&] { BattleScreen::showCardBack(side, slot, rows); });
    }
    void showSkillLamp(int side, battle::SkillKind kind, int number, bool lit) override {
        onWindowsTime(drawnOnScriptTime, [&] { BattleScreen::showSkillLamp(side, kind, number, lit); });
    }
    void slideCard(int row, battle::CardPosition from, battle::CardPosition to, int ticks, Done done) override {
        BattleScreen::slideCard(row, from, to, ticks, [this, row, to, done = std::move(done)] {
            EXPECT_EQ(board_.card(row).pos(), pixels(to)) << "slide of row " << row;
            ++slidesLanded;
            done();
        });
    }
    void alignCards(const std::vector<battle::CardSlide>& moves, int ticks, Done done) override {
        BattleScreen::alignCards(moves, ticks, [this, moves, done = std::move(done)] {
            for (const auto& m : moves) EXPECT_EQ(board_.card(m.row).pos(), pixels(m.to)) << "row " << m.row;
            ++alignsLanded;
            done();
        });
    }
    void rollDice(int attacker, const std::string& us, const std::string& com, Done done) override {
        ++rolls;
        BattleScreen::rollDice(attacker, us, com, std::move(done));
    }
    // The screen calls the player's own input makes at once can be made to fail.
    void showCard(int row, battle::CardLook look, int rotation) override {
        if (fault) fault();
        BattleScreen::showCard(row, look, rotation);
    }
    void showTimeBar(const battle::TimeBar& bar, bool visible) override {
        if (fault) fault();
        onWindowsTime(drawnOnScriptTime, [&] { BattleScreen::showTimeBar(bar, visible); });
        if (bar.running) runningBarDrawn.push_back({board_.timelinein1->drawn(), board_.timelinein2->drawn()});
    }
    void playSound(battle::Sound effect) override {
        if (fault) fault();
        BattleScreen::playSound(effect);
    }

    std::function<void()> fault;
    QStringList engineMessages;
    // The two bars as drawn at each call for a running time bar.
    std::vector<std::pair<QRect, QRect>> runningBarDrawn;
    int slidesLanded = 0;
    int alignsLanded = 0;
    int drawnOnScriptTime = 0;
    int rolls = 0;

private:
    BattleBoard& board_;
};

// The real change dialog, counting its openings and those that ran on the scripts' clock (none
// should: the battle opens it through the screen's door).
class CheckedDialog : public ChangePersonDialog {
public:
    using ChangePersonDialog::ChangePersonDialog;
    void open(const battle::Battle& battle, battle::PlayerInput input) override {
        ++opened;
        onWindowsTime(drawnOnScriptTime, [&] { ChangePersonDialog::open(battle, input); });
    }
    int opened = 0;
    int drawnOnScriptTime = 0;
};

struct ScreenBattle {
    // A brawl of `brawlCards` cards when it is not 0.
    ScreenBattle(std::uint64_t seed, int members, bool autoPlay = true, bool newInterface = false, int brawlCards = 0)
        : random(seed) {
        sounds.createEffectPlayers();
        battle::GameOptions options;
        options.autoPlay = autoPlay;
        options.effectVolume = 45;
        options.newInterface = newInterface;
        options.brawl = brawlCards > 0;
        options.brawlCards = brawlCards;
        fight = std::make_unique<battle::Battle>(scheduler, random, screen.view(), events, options);
        events.attach(*fight);
        fight->setPlanner(&planner);
        battle::TeamSetup teams;
        for (int i = 0; i < members; ++i) {
            teams.us.push_back({"劍士" + std::to_string(i), 6 + 2 * i, 2 + i, 1 + i, 1});
            teams.com.push_back({"槍兵" + std::to_string(i), 7 + i, 3, 1 + i % 2, 1});
        }
        screen.attach(*fight, nullptr, &dialog);
        battle::MatchStartSteps(*fight).startMatch(teams);
        screen.showBoard();
        // The window sets its board up itself, outside the battle's calls.
        screen.drawnOnScriptTime = 0;
        fight->addHooks(hooks);
        hooks.onTurnEnd = [this] { checkBoard(); };
    }

    // What the board shows against what the engine holds.
    void checkBoard() {
        const battle::BattleState& s = internals(*fight).state();
        ++boardChecks;
        for (const auto& [row, card] : board.cards()) {
            const bool shown = s.cards[row].place == battle::kInHand ||
                               s.cards[row].place == battle::kOnField;
            EXPECT_EQ(card->isVisibleTo(&board.page()), shown) << "row " << row;
            if (shown) {
                EXPECT_EQ(card->pos(), pixels(s.cardPos[row])) << "row " << row;
            }
        }
        for (int side = 1; side <= 2; ++side) {
            QLabel* number = side == 1 ? window.bloodnumus1 : window.bloodnumcom1;
            EXPECT_EQ(number->text(), QString::number(std::max(0, s.frontHpNumber[side])));
            for (int slot = 1; slot <= s.teamState[side].members; ++slot)
                EXPECT_EQ((side == 1 ? window.uspi4 : window.compi4)[slot]->text(),
                          QString::number(std::max(0, s.hpLabel[side][slot])));
        }
        EXPECT_EQ(board.bloodlinein1->width(), twipsToPixels(std::max(0, s.hpBar[1])));
        EXPECT_EQ(board.bloodlinein2->x(), twipsToPixels(s.hpBar[2]));
        EXPECT_EQ(board.panel->turn(), s.turnNumber);
        EXPECT_EQ(board.panel->cardnum(), s.deckCardsLeft);
    }

    // Runs to the move step with the player's cards armed; the row of the player's first card in
    // hand, or 0.
    int firstPlayerCardInHandWhenArmed() {
        const battle::BattleState& s = internals(*fight).state();
        if (!scheduler.runUntil([&] { return s.cardClickArmed == 1 && s.battlePhase == battle::kPhaseMove; })) return 0;
        for (int r = 1; r <= s.deckSize(); ++r)
            if (s.cards[r].owner == 1 && s.cards[r].place == battle::kInHand) return r;
        return 0;
    }

    Scheduler scheduler;
    Random random;
    RecordingAudio audio;
    AppFolder folder{QUORVEL_SOURCE_DIR "/data"};
    MainWindow window;
    SoundBoard sounds{audio, scheduler, folder};
    BattleBoard board{window, scheduler, audio, folder};
    CheckedScreen screen{board, sounds, scheduler};
    CheckedDialog dialog{window, folder};
    battle::RecordingPhaseEvents events;
    opponent::BattlePlanner planner{random};
    std::unique_ptr<battle::Battle> fight;
    battle::testing::TestHooks hooks;
    int boardChecks = 0;
};

TEST(BattleScreen, WholeBattlesShowWhatTheEngineDid) {
    for (int members : {1, 3}) {
        for (std::uint64_t seed : {1u, 5u}) {
            ScreenBattle b(seed, members);
            battle::MatchStartSteps(*b.fight).startFirstTurn();
            ASSERT_TRUE(b.scheduler.runUntil([&] { return b.window.bn->isVisibleTo(&b.window.page(MainWindow::Page::AttackingEnding)); },
                                             4LL * 60 * 60 * 1000))
                << members << "/" << seed;
            EXPECT_TRUE(b.fight->endPageShown());
            EXPECT_TRUE(b.window.page(MainWindow::Page::AttackingEnding).isVisibleTo(&b.window));
            EXPECT_FALSE(b.window.page(MainWindow::Page::Attacking).isVisibleTo(&b.window));
            EXPECT_GT(b.boardChecks, 0);
            EXPECT_GT(b.screen.slidesLanded, 0);
            EXPECT_GT(b.screen.alignsLanded, 0);
            EXPECT_GT(b.screen.rolls, 0);
            EXPECT_FALSE(b.screen.engineMessages.isEmpty());
            EXPECT_EQ(b.screen.messages(), b.screen.engineMessages) << "the log holds exactly the engine's messages";
            EXPECT_EQ(b.screen.drawnOnScriptTime, 0) << "the screen drew on the window's own time";
            EXPECT_EQ(b.dialog.drawnOnScriptTime, 0) << "the change dialog opened on the window's own time";
            if (members == 3) {
                EXPECT_GT(b.dialog.opened, 0) << "the player's front changed through the dialog";
            }
            EXPECT_TRUE(b.board.dice->diceStop());
        }
    }
}

// The player's move turn played with the mouse: the card's turn-over button, the card itself, the
// move strip and OK, each reaching the engine only while the cards are armed.
TEST(BattleScreen, PlayerClicksReachTheEngineOnlyWhileArmed) {
    ScreenBattle b(3, 1, false);
    b.window.show();
    battle::MatchStartSteps(*b.fight).startFirstTurn();
    const battle::BattleState& s = internals(*b.fight).state();
    const int row = b.firstPlayerCardInHandWhenArmed();
    ASSERT_NE(row, 0);
    ActionCardView& card = b.board.card(row);
    const QPoint onPicture(5, card.height() / 3);
    ASSERT_TRUE(mouse::moveOnto(card.picture(), onPicture));
    EXPECT_TRUE(card.cardEventType()) << "the player's own card offers its buttons while armed";
    EXPECT_TRUE(card.handTurnButton().isVisibleTo(&card));
    const battle::CardFace upper = s.cards[row].upper;
    const int rotation = card.cardRotationType();
    ASSERT_TRUE(mouse::click(card.handTurnButton()));
    EXPECT_NE(card.cardRotationType(), rotation);
    EXPECT_EQ(card.cardRotationType(), s.cardRotation[row]);
    EXPECT_EQ(s.cards[row].lower, upper)
        << "the turn-over button swaps the faces";

    ASSERT_TRUE(mouse::click(card.picture(), onPicture));
    EXPECT_EQ(s.cards[row].place, battle::kOnField) << "the click plays the card";
    ASSERT_TRUE(b.scheduler.runUntil([&] { return s.cardClickArmed == 1; }));
    EXPECT_EQ(card.locationType(), ActionCardView::Played);
    EXPECT_EQ(card.pos(), pixels(s.cardPos[row]));

    // The strip's move buttons light under the mouse and take the click.
    DistanceStrip& strip = *b.board.strip;
    ASSERT_TRUE(mouse::click(*strip.buttons[3]));
    EXPECT_EQ(s.playerMoveChoice, strip.choice());
    EXPECT_NE(s.playerMoveChoice, 0);

    ASSERT_TRUE(mouse::moveOnto(*b.board.bnok));
    EXPECT_TRUE(shows(*b.board.bnok, b.folder, BattleBoard::kOkHover));
    ASSERT_TRUE(mouse::click(*b.board.bnok));
    EXPECT_EQ(s.cardClickArmed, 0) << "OK closes the turn";
    EXPECT_TRUE(shows(*b.board.bnok, b.folder, BattleBoard::kOkPressed)) << "and looks pressed";
    ASSERT_TRUE(mouse::moveOnto(*b.board.bnok, QPoint(3, 3)));
    EXPECT_TRUE(shows(*b.board.bnok, b.folder, BattleBoard::kOkPressed)) << "no longer lit by the mouse";
    ASSERT_TRUE(mouse::moveOnto(card.picture(), onPicture));
    EXPECT_FALSE(card.cardEventType());
    EXPECT_FALSE(card.playedTurnButton().isVisibleTo(&card));
}

// While the computer plays for the player, the player's cards stay armed but disabled: the mouse
// neither plays one nor offers its turn-over button. (A script's click is not held back: see the
// card commands.)
TEST(BattleScreen, ADisabledCardIgnoresThePlayersMouse) {
    ScreenBattle b(3, 1, true);
    b.window.show();
    battle::MatchStartSteps(*b.fight).startFirstTurn();
    const battle::BattleState& s = internals(*b.fight).state();
    const int row = b.firstPlayerCardInHandWhenArmed();
    ASSERT_NE(row, 0);
    ASSERT_FALSE(s.cardEnabled[row]);
    ActionCardView& card = b.board.card(row);
    const QPoint onPicture(5, card.height() / 3);
    ASSERT_TRUE(mouse::moveOnto(card.picture(), onPicture));
    EXPECT_FALSE(card.cardEventType());
    EXPECT_FALSE(card.handTurnButton().isVisibleTo(&card));
    const battle::FaceKind upper = s.cards[row].upper.kind;
    ASSERT_TRUE(mouse::click(card.picture(), onPicture));
    EXPECT_EQ(s.cards[row].place, battle::kInHand);
    EXPECT_EQ(s.cards[row].upper.kind, upper);
    EXPECT_EQ(s.cardClickArmed, 1);
}

bool showsHover(ActionCardView& card) {
    return card.upperMarker().isVisibleTo(&card) || card.handTurnButton().isVisibleTo(&card) ||
           card.lowerMarker().isVisibleTo(&card) || card.playedTurnButton().isVisibleTo(&card);
}

// The player's hand cards in slot order.
std::vector<int> handInSlots(const battle::BattleState& s) {
    std::vector<std::pair<int, int>> byOrder;
    for (int r = 1; r <= s.cardRows.last; ++r)
        if (s.cards[r].owner == battle::kPlayer && s.cards[r].place == battle::kInHand) byOrder.push_back({s.cards[r].order, r});
    std::sort(byOrder.begin(), byOrder.end());
    std::vector<int> rows;
    for (const auto& [order, row] : byOrder) rows.push_back(row);
    return rows;
}

// The card widget the pointer reaches where it stands, if any.
ActionCardView* cardUnderPointer(QWidget& window) {
    for (QWidget* w = window.childAt(window.mapFromGlobal(QCursor::pos())); w; w = w->parentWidget())
        if (auto* card = qobject_cast<ActionCardView*>(w)) return card;
    return nullptr;
}

// A card played from under a pointer that then stands still leaves its hover behind, and the card
// that slides in under the pointer takes it up once the clicks are armed again, without a move of
// the mouse, in a plain hand and on both rows of a brawl's hand; when the clicks go, so does it.
TEST(BattleScreen, AfterACardIsPlayedTheCardSlidingUnderTheStillPointerTakesUpTheHover) {
    struct Case {
        const char* name;
        int brawlCards;
        int slot;  // of the card clicked, from 1
    };
    for (const Case& c : {Case{"plain hand", 0, 2}, Case{"brawl, first row", 30, 3}, Case{"brawl, second row", 30, 14}}) {
        SCOPED_TRACE(c.name);
        ScreenBattle b(3, 1, false, false, c.brawlCards);
        b.window.show();
        battle::MatchStartSteps(*b.fight).startFirstTurn();
        const battle::BattleState& s = internals(*b.fight).state();
        ASSERT_NE(b.firstPlayerCardInHandWhenArmed(), 0);
        const std::vector<int> hand = handInSlots(s);
        ASSERT_GT(static_cast<int>(hand.size()), c.slot);
        const int row = hand[c.slot - 1];
        ActionCardView& played = b.board.card(row);
        const QPoint onPicture(4, played.height() / 3);
        ASSERT_TRUE(mouse::moveOnto(played.picture(), onPicture));
        ASSERT_TRUE(played.handTurnButton().isVisibleTo(&played));
        ASSERT_TRUE(mouse::click(played.picture(), onPicture));
        ASSERT_EQ(s.cards[row].place, battle::kOnField);
        EXPECT_FALSE(showsHover(played)) << "on its way";
        ASSERT_TRUE(b.scheduler.runUntil([&] { return s.cardClickArmed == 1; }));
        QCoreApplication::processEvents();
        ASSERT_FALSE(played.rect().contains(played.mapFromGlobal(QCursor::pos())));
        EXPECT_FALSE(showsHover(played)) << "on the field";
        ActionCardView* arrived = cardUnderPointer(b.window);
        ASSERT_NE(arrived, nullptr);
        ASSERT_NE(arrived, &played);
        EXPECT_TRUE(arrived->upperMarker().isVisibleTo(arrived)) << "the card now under the pointer shows its face";
        EXPECT_TRUE(arrived->handTurnButton().isVisibleTo(arrived)) << "and its turn-over button";
        // It stands over its neighbours, whatever lay over it as the row was laid again.
        const QPoint wholeFace = arrived->mapTo(&b.window, QPoint(arrived->picture().width() - 4, 6));
        QWidget* top = b.window.childAt(wholeFace);
        EXPECT_TRUE(top == arrived || arrived->isAncestorOf(top)) << "its whole face in sight";
        for (const auto& [r, card] : b.board.cards()) {
            if (card == arrived) continue;
            EXPECT_FALSE(showsHover(*card)) << "row " << r;
        }
        // The time runs out under the resting pointer: the button that would do nothing goes.
        internals(*b.fight).timeBar().runTo(battle::TimeBar::kTimeUpAt - 10);
        ASSERT_TRUE(b.scheduler.runUntil([&] { return s.cardClickArmed == 0; }));
        QCoreApplication::processEvents();
        EXPECT_FALSE(showsHover(*arrived));
    }
}

// A character change moves the standby's card from its hover place over its strip to the front
// place: with the pointer standing where the card was, the card shows no turn-over button.
TEST(BattleScreen, ACardMovedToTheFrontAwayFromTheStillPointerShowsNoTurnOverButton) {
    ScreenBattle b(4, 3);
    b.window.show();
    battle::MatchStartSteps(*b.fight).startFirstTurn();
    const battle::BattleState& s = internals(*b.fight).state();
    ASSERT_TRUE(b.scheduler.runUntil([&] { return s.battlePhase == battle::kPhaseMove; }));
    const int standby = s.slotAt(battle::kPlayer, 2);
    ASSERT_TRUE(mouse::moveOnto(*b.board.uspi1[standby]));
    CharacterCardPanel& card = *b.screen.characters().card(battle::kPlayer, standby);
    ASSERT_TRUE(card.isVisible()) << "shown over its strip";
    ASSERT_TRUE(mouse::moveOnto(card.face(), QPoint(20, 20)));
    ASSERT_TRUE(card.flipButton().isVisibleTo(&card));
    ASSERT_TRUE(b.scheduler.runUntil([&] { return s.frontSlot(battle::kPlayer) != 1 || s.battleWinner != 0; },
                                     4LL * 60 * 60 * 1000));
    ASSERT_EQ(s.frontSlot(battle::kPlayer), standby);
    QCoreApplication::processEvents();
    ASSERT_EQ(card.pos(), QPoint(0, twipsToPixels(6240)));
    ASSERT_FALSE(card.rect().contains(card.mapFromGlobal(QCursor::pos())));
    EXPECT_FALSE(card.flipButton().isVisibleTo(&card));
}

// A fault in the battle's step for the player's input is shown through the fatal report, as a
// fault in a tick is, instead of reaching Qt's event loop.
TEST(BattleScreen, AnErrorOnThePlayersInputIsReportedNotFatalToTheProcess) {
    struct Case {
        const char* name;
        std::function<QWidget&(ScreenBattle&, ActionCardView&)> clicked;
        QPoint at;
    };
    const Case cases[] = {
        {"a card clicked", [](ScreenBattle&, ActionCardView& card) -> QWidget& { return card.picture(); },
         QPoint(4, 30)},
        {"a card turned over", [](ScreenBattle&, ActionCardView& card) -> QWidget& { return card.handTurnButton(); },
         QPoint(-1, -1)},
        {"OK", [](ScreenBattle& b, ActionCardView&) -> QWidget& { return *b.board.bnok; }, QPoint(-1, -1)},
    };
    for (const Case& c : cases) {
        ScreenBattle b(3, 1, false);
        b.window.show();
        RecordingDialogs dialogs;
        b.screen.reportErrorsTo(dialogs);
        battle::MatchStartSteps(*b.fight).startFirstTurn();
        const int row = b.firstPlayerCardInHandWhenArmed();
        ASSERT_NE(row, 0);
        ActionCardView& card = b.board.card(row);
        ASSERT_TRUE(mouse::moveOnto(card.picture(), QPoint(5, card.height() / 3))) << c.name;
        b.screen.fault = [] { throw std::out_of_range("battle position 0 is not 1 to 3"); };
        ASSERT_TRUE(mouse::click(c.clicked(b, card), c.at)) << c.name;
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.name;
        EXPECT_TRUE(dialogs.shown[0].fatal) << c.name;
        EXPECT_NE(dialogs.shown[0].text.find("battle position 0 is not 1 to 3"), std::string::npos) << c.name;
    }
}

// While the window waits for the player only the time bar moves, and the bar wakes only when a
// pixel of it moves: both bars together, some 13 times a second, rather than at each 10 ms tick.
// Its frames still blink at the end, and OK shows it where it stopped.
TEST(BattleScreen, AWaitingPlayersBoardWakesOnlyAsTheTimeBarMovesAPixel) {
    ScreenBattle b(3, 1, false);
    b.window.show();
    battle::MatchStartSteps(*b.fight).startFirstTurn();
    ASSERT_NE(b.firstPlayerCardInHandWhenArmed(), 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.window));
    const battle::TurnTimeBar& time = battle::internals(*b.fight).timeBar();
    ASSERT_TRUE(time.running());
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++count;
            return false;
        }
    } boardPaints, barPaints;
    BarShape& bar = *b.board.timelinein1;
    b.board.background->installEventFilter(&boardPaints);
    bar.installEventFilter(&barPaints);
    const int startLeft = bar.drawn().x();
    b.screen.runningBarDrawn.clear();
    std::set<QRgb> lastBorders;
    for (int second = 0; time.bar().barStart < battle::TimeBar::kTimeUpAt - 100; ++second) {
        QCoreApplication::processEvents();
        boardPaints.count = barPaints.count = 0;
        lastBorders.clear();
        for (int tick = 0; tick < 100 && time.bar().barStart < battle::TimeBar::kTimeUpAt - 100; ++tick) {
            b.scheduler.advance(10);
            QCoreApplication::processEvents();
            lastBorders.insert(bar.border().rgb());
        }
        EXPECT_LE(barPaints.count, 14) << "second " << second;
        EXPECT_LE(boardPaints.count, 14) << "second " << second;
    }
    EXPECT_GT(bar.drawn().x(), startLeft + 100);
    EXPECT_GT(lastBorders.size(), 5u) << "the frames blink in the last third";
    const auto& drawn = b.screen.runningBarDrawn;
    ASSERT_GT(drawn.size(), 300u);
    for (std::size_t i = 1; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].first.left(), drawn[i - 1].first.left() + 1) << "the left bar moves a pixel at each wake";
        EXPECT_EQ(drawn[i].second.right(), drawn[i - 1].second.right() - 1) << "the right bar with it";
    }

    ASSERT_TRUE(mouse::click(*b.board.bnok));
    ASSERT_FALSE(time.running());
    const int stoppedAt = time.bar().barStart;
    EXPECT_EQ(bar.drawn().x(), twipsToPixels(stoppedAt)) << "drawn where it stopped";
    EXPECT_EQ(bar.drawn().right() + 1, twipsToPixels(5295));
    EXPECT_EQ(bar.border(), QColor(Qt::black)) << "its frames dark";
}

// The time bar repaints only the columns its ends pass: what the window shows stays what the board
// drawn afresh shows, each bar a frame filled over exactly its place and the board beneath the
// rest, in its first green, in its later colours and with its frames blinking near the end.
TEST(BattleScreen, TheMovingTimeBarShowsWhatTheBoardDrawnAfreshShows) {
    ScreenBattle b(3, 1, false);
    b.window.show();
    battle::MatchStartSteps(*b.fight).startFirstTurn();
    ASSERT_NE(b.firstPlayerCardInHandWhenArmed(), 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.window));
    const battle::TurnTimeBar& time = battle::internals(*b.fight).timeBar();
    ASSERT_TRUE(time.running());
    QWidget& page = *b.board.timelinein1->parentWidget();
    const auto inWindow = [&](QRect r) { return r.translated(page.mapTo(&b.window, QPoint(0, 0))); };
    const QRect band = inWindow(b.board.timelinein1->geometry().united(b.board.timelinein2->geometry()))
                           .adjusted(-2, -2, 2, 2)
                           .intersected(b.window.rect());
    std::set<QRgb> fills;
    for (int at : {400, 2600, 4300, 4700, 5150}) {
        while (time.bar().barStart < at) {
            b.scheduler.advance(10);
            QCoreApplication::processEvents();
        }
        const QImage shown = b.window.screen()->grabWindow(b.window.winId(), band.x(), band.y(), band.width(),
                                                           band.height()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage fresh = b.window.grab(band).toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), band.size());
        EXPECT_EQ(shown, fresh) << "at " << at;
        std::vector<BarShape*> bars{b.board.timelinein1, b.board.timelinein2};
        for (BarShape* bar : bars) {
            const QRect place = inWindow(bar->drawn()).translated(-band.topLeft());
            ASSERT_GT(place.width(), 2) << "at " << at;
            fills.insert(bar->fill().rgb());
            bar->hide();
            const QImage beneath = b.window.grab(band).toImage().convertToFormat(QImage::Format_RGB32);
            bar->show();
            for (int y = 0; y < band.height(); ++y)
                for (int x = 0; x < band.width(); ++x) {
                    const bool edge = x == place.left() || x == place.right() || y == place.top() || y == place.bottom();
                    const QRgb want = !place.contains(x, y) ? beneath.pixel(x, y)
                                      : edge                ? bar->border().rgb()
                                                            : bar->fill().rgb();
                    ASSERT_EQ(fresh.pixel(x, y), want) << "at " << at << " x " << x << " y " << y;
                }
        }
    }
    EXPECT_GE(fills.size(), 3u) << "the bar's colours change as the time runs";
}

// The step caption on the strip's picture, in board pixels: the light lettering between the two
// totals.
QRect stripCaption(DistanceStrip& strip) {
    const QImage shown = strip.aie1->rendered();
    QRect caption;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 230; x < 530 && x < shown.width(); ++x)
            if (qGray(shown.pixel(x, y)) > 200 && qAlpha(shown.pixel(x, y)) > 200) caption |= QRect(x, y, 1, 1);
    return caption.translated(strip.pos());
}

// While a fight's dice roll, the step caption on the strip stays readable: the computer's dice,
// which rise over the strip from below, leave it clear as long as they keep to one row of small
// dice and one of success dice, whichever side attacks.
TEST(BattleScreen, TheDiceOfAFightLeaveTheStepCaptionClear) {
    ScreenBattle b(4, 1);
    b.window.show();
    battle::MatchStartSteps(*b.fight).startFirstTurn();
    DiceDisplay& dice = *b.board.dice;
    std::set<int> attackers;
    int checkedRolls = 0;
    QRect caption;
    bool rolling = false;
    const AlphaImage* onCaption = nullptr;
    ASSERT_TRUE(b.scheduler.runUntil(
        [&] {
            if (dice.diceStop() || !dice.diceStart()) {
                rolling = false;
                return checkedRolls >= 4 && attackers.size() == 2;
            }
            if (!rolling) {
                rolling = true;
                caption = stripCaption(*b.board.strip);
                if (dice.smallDice(2).size() > 10 || dice.successDice(2).size() > 5) return false;
                ++checkedRolls;
                attackers.insert(internals(*b.fight).state().battlePhase);
                EXPECT_GT(caption.height(), 8) << "a caption to read";
            }
            for (const auto* row : {&dice.smallDice(2), &dice.successDice(2)})
                for (const AlphaImage* die : *row)
                    if (die->isVisibleTo(&b.window) && die->opacity() > 0 && die->geometry().intersects(caption))
                        onCaption = die;
            return onCaption != nullptr;
        },
        4LL * 60 * 60 * 1000));
    EXPECT_EQ(onCaption, nullptr) << "a die over the caption in roll " << checkedRolls;
}

// The move chosen with the mouse lights its button for the move step only: in the fight that
// follows, the pointer crossing the strip brings no lit button back over the step's caption, in
// either team size (the change button stands where the caption ends in 3v3).
TEST(BattleScreen, TheChosenMoveStaysOffTheFightsCaption) {
    for (int members : {1, 3}) {
        SCOPED_TRACE(members);
        ScreenBattle b(3, members, false);
        b.window.show();
        battle::MatchStartSteps(*b.fight).startFirstTurn();
        const battle::BattleState& s = internals(*b.fight).state();
        ASSERT_NE(b.firstPlayerCardInHandWhenArmed(), 0);
        DistanceStrip& strip = *b.board.strip;
        ASSERT_TRUE(mouse::click(*strip.buttons[DistanceStrip::Closer]));
        ASSERT_EQ(s.playerMoveChoice, DistanceStrip::Closer);
        ASSERT_TRUE(mouse::click(*b.board.bnok));
        ASSERT_TRUE(b.scheduler.runUntil([&] {
            return s.battlePhase == battle::kPhasePlayerAttacks || s.battlePhase == battle::kPhaseComputerAttacks;
        }));
        const QRect caption = stripCaption(strip);
        ASSERT_GT(caption.height(), 8);
        // Across the strip's background, left of the caption and over it.
        for (QPoint at : {QPoint(40, strip.height() / 2), QPoint(caption.center().x() - strip.x(), caption.bottom() - strip.y())}) {
            ASSERT_TRUE(mouse::moveOnto(*strip.aie1, at));
            for (int n = 1; n <= 4; ++n) EXPECT_FALSE(strip.litButtons[n]->isVisibleTo(&strip)) << "button " << n;
        }
    }
}

// At middle distance the distance mark's label stays readable under the computer's cards on the
// field, face down in the move step and face up in the fights.
TEST(BattleScreen, TheMiddleDistanceLabelStaysClearOfTheComputersPlayedCards) {
    ScreenBattle b(3, 3);
    b.window.show();
    battle::MatchStartSteps(*b.fight).startFirstTurn();
    const battle::BattleState& s = internals(*b.fight).state();
    AlphaImage& mark = b.screen.characters().distancePicture().figure();
    QWidget& page = b.board.page();
    std::set<int> phasesSeen;
    const ActionCardView* over = nullptr;
    ASSERT_TRUE(b.scheduler.runUntil(
        [&] {
            if (s.battleDistance != 2 || s.battleWinner != 0) return false;
            QRect label;
            const QImage shown = mark.rendered();
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    if (qGray(shown.pixel(x, y)) > 200 && qAlpha(shown.pixel(x, y)) > 200) label |= QRect(x, y, 1, 1);
            label.translate(mark.mapTo(&page, QPoint(0, 0)));
            bool computerCards = false;
            for (int r = 1; r <= s.cardRows.last; ++r) {
                if (s.cards[r].owner != battle::kComputer || s.cards[r].place != battle::kOnField) continue;
                const ActionCardView& card = b.board.card(r);
                if (!card.isVisibleTo(&page)) continue;
                computerCards = true;
                if (card.geometry().intersects(label)) over = &card;
            }
            if (computerCards && !label.isEmpty()) phasesSeen.insert(s.battlePhase);
            return over != nullptr || phasesSeen.size() >= 3;
        },
        4LL * 60 * 60 * 1000));
    EXPECT_EQ(over, nullptr);
}

TEST(BattleScreen, SkillLampsLightThePlayersLabelsAndEachSidesPassiveLamps) {
    ScreenBattle b(1, 3, false);
    auto lit = [](QLabel* l) { return l->styleSheet().contains(QStringLiteral("255, 255, 0")); };
    b.screen.view().showSkillLamp(1, battle::SkillKind::Active, 2, true);
    EXPECT_TRUE(lit(b.board.personatk[2]));
    EXPECT_FALSE(lit(b.board.personatk[1]));
    b.screen.view().showSkillLamp(1, battle::SkillKind::Active, 2, false);
    EXPECT_FALSE(lit(b.board.personatk[2]));
    const QString comLabel = b.board.comaiatk[1]->styleSheet();
    b.screen.view().showSkillLamp(2, battle::SkillKind::Active, 1, true);
    EXPECT_EQ(b.board.comaiatk[1]->styleSheet(), comLabel) << "the computer's active skills have no lamp";

    AlphaImage* lamp = b.board.panel->passivelightCom[3];
    b.screen.view().showSkillLamp(2, battle::SkillKind::Passive, 3, true);
    const QImage on = lamp->rendered();
    b.screen.view().showSkillLamp(2, battle::SkillKind::Passive, 3, false);
    EXPECT_NE(lamp->rendered(), on);
    b.screen.view().showSkillLamp(2, battle::SkillKind::Passive, 3, true);
    EXPECT_EQ(lamp->rendered(), on);
}

// The old interface shows the deck and the steps on the board, the new one on the status panel;
// neither leaves the panel's rows under the step plates.
TEST(BattleScreen, EachInterfaceShowsTheDeckAndTheStepsInOnePlace) {
    for (const bool newInterface : {false, true}) {
        ScreenBattle b(1, 1, false, newInterface);
        QWidget* page = &b.board.page();
        EXPECT_EQ(b.board.cardpagejpg->isVisibleTo(page), !newInterface) << newInterface;
        EXPECT_EQ(b.window.pageqv->isVisibleTo(page), !newInterface) << newInterface;
        EXPECT_EQ(b.window.pageqv->text(), QString::number(internals(*b.fight).state().deckCardsLeft));
        EXPECT_EQ(b.board.panel->stagejpgn->isVisibleTo(page), newInterface) << newInterface;
        EXPECT_EQ(b.board.panel->cardpagejpg->isVisibleTo(page), newInterface) << newInterface;
        for (int r = 1; r <= 4; ++r) EXPECT_EQ(b.board.stepPlain[r]->isVisibleTo(page), !newInterface) << r;
        if (!newInterface) {
            for (int n = 1; n <= 4; ++n) EXPECT_FALSE(b.board.panel->passivetextCom[n]->isVisibleTo(page)) << n;
        }
    }
}

// The step pictures at the board reset, at each turn's start, once the initiative is known and
// between two turns, in both interfaces: the old one on the board's plates (one current plate at
// most; the fight plates neutral until the initiative is known), the new one on the status panel.
TEST(BattleScreen, StepPicturesFollowTheTurnInBothInterfaces) {
    for (const bool newInterface : {false, true}) {
        SCOPED_TRACE(newInterface ? "new interface" : "old interface");
        ScreenBattle b(2, 3, true, newInterface);
        BattleBoard& board = b.board;
        const battle::BattleState& s = internals(*b.fight).state();
        auto onPanel = [&](const char* file) { return shows(*board.panel->stagejpgn, b.folder, file); };
        // Which plate is current (0: none), or -1 when the plates are not as the interface wants.
        auto currentPlate = [&] {
            int current = 0;
            for (int r = 1; r <= 4; ++r) {
                const bool plain = board.stepPlain[r]->isVisibleTo(&board.page());
                const bool lit = board.stepCurrent[r]->isVisibleTo(&board.page());
                if (newInterface ? plain || lit : plain == lit) return -1;
                if (lit) current = r;
            }
            return current;
        };
        auto neutralFights = [&] {
            return shows(*board.stepPlain[3], b.folder, "gif\\system\\move3.gif") &&
                   shows(*board.stepPlain[4], b.folder, "gif\\system\\move4.gif");
        };
        auto betweenTurns = [&] {
            EXPECT_EQ(currentPlate(), 0);
            EXPECT_TRUE(newInterface ? onPanel("gif\\system\\stageblack.gif") : neutralFights());
        };

        betweenTurns();
        // A board reset after an earlier match shows none of its fight totals.
        board.strip->setTotalShown(1, true);
        board.strip->setTotalShown(2, true);
        b.screen.showBoard();
        EXPECT_FALSE(board.strip->g1->isVisibleTo(board.strip));
        EXPECT_FALSE(board.strip->g2->isVisibleTo(board.strip));
        int turnStarts = 0;
        battle::testing::watchQueues(*b.fight, [&](int queue, int code) {
            if (queue != 1 || code != static_cast<int>(battle::Action::TurnOpen)) return;
            ++turnStarts;
            EXPECT_EQ(currentPlate(), newInterface ? 0 : 1) << "turn " << s.turnNumber;
            if (newInterface) {
                EXPECT_TRUE(onPanel("gif\\system\\draw2.gif")) << "turn " << s.turnNumber;
            }
        });
        battle::MatchStartSteps(*b.fight).startFirstTurn();
        ASSERT_TRUE(b.scheduler.runUntil([&] { return s.battlePhase == battle::kPhasePlayerAttacks; }, 10 * 60 * 1000));
        EXPECT_TRUE(shows(*board.strip->aie1, b.folder,
                          s.battleDistance == 1 ? "gif\\system\\lineusatk1.png" : "gif\\system\\lineusatk2.png"))
            << "distance " << s.battleDistance;
        EXPECT_EQ(turnStarts, 1);
        if (newInterface) {
            EXPECT_TRUE(onPanel("gif\\system\\atk2.gif"));
        } else {
            EXPECT_GE(currentPlate(), 3);
            EXPECT_TRUE(shows(*board.stepPlain[3], b.folder, s.initiative == battle::kPlayer ? "gif\\system\\atk1.gif" : "gif\\system\\def1.gif"));
        }

        ASSERT_TRUE(b.scheduler.runUntil([&] { return s.turnNumber == 2; }, 10 * 60 * 1000));
        betweenTurns();
        EXPECT_TRUE(shows(*board.strip->aie1, b.folder, "gif\\system\\DRAW.png"));
        EXPECT_FALSE(board.strip->g1->isVisibleTo(board.strip));
        ASSERT_TRUE(b.scheduler.runUntil([&] { return turnStarts == 2; }, 60 * 1000));
        battle::testing::watchQueues(*b.fight, nullptr);
    }
}

// After a front change the player's new front character shows its card at the bottom left and the
// old one its strip at the standby place; the computer's strips change places the same way.
TEST(BattleScreen, FrontChangePutsTheCardsAndStripsInPositionOrder) {
    ScreenBattle b(4, 3);
    const battle::BattleState& s = internals(*b.fight).state();
    MainWindow& w = b.window;
    QWidget* page = &b.board.page();
    auto checkPlaces = [&](int side) {
        for (int position = 1; position <= 3; ++position) {
            const int slot = s.slotAt(side, position);
            QWidget* strip = side == 1 ? w.uspiin[slot] : w.compiin[slot];
            EXPECT_EQ(strip->x(), twipsToPixels((position - 1) * 2520)) << side << "/" << position;
            if (side == 2) continue;
            EXPECT_EQ(strip->isVisibleTo(page), position != 1) << position;
            CharacterCardPanel* card = b.screen.characters().card(1, slot);
            EXPECT_EQ(card->isVisibleTo(page), position == 1) << position;
            if (position == 1) {
                EXPECT_EQ(card->pos(), QPoint(0, twipsToPixels(6240)));
            }
        }
    };
    checkPlaces(1);
    checkPlaces(2);
    battle::MatchStartSteps(*b.fight).startFirstTurn();
    for (int side = 1; side <= 2; ++side) {
        ASSERT_TRUE(b.scheduler.runUntil([&] { return s.frontSlot(side) != 1 || s.battleWinner != 0; }, 4LL * 60 * 60 * 1000));
        ASSERT_NE(s.frontSlot(side), 1) << "side " << side << " changed before the end";
        checkPlaces(side);
    }
}

}  // namespace
}  // namespace quorvel
