#include <QTimer>
#include <algorithm>
#include <vector>

#include "../presentation/PlayerMouse.h"
#include "../presentation/ShownPicture.h"
#include "WindowMatchGame.h"
#include "battle/Battle.h"
#include "battle/BoardLayout.h"
#include "battle/CharacterTexts.h"
#include "characters/PersonInfo.h"
#include "presentation/Twips.h"

namespace quorvel::test {
namespace {

constexpr std::int64_t kBattleLimitMs = 4LL * 60 * 60 * 1000;

// The game as main.cpp wires it, on the sample characters and the game's own pictures and
// scripts, with the window on the screen and the player's side played with the mouse alone.
class MousePlayedMatchTest : public WindowMatchGame {
protected:
    MousePlayedMatchTest() { window.show(); }

    const battle::BattleState& state() { return match->battle()->state(); }
    BattleBoard& board() { return match->board(); }
    ChangePersonDialog& dialog() { return match->changeDialog(); }
    bool playerArmed() {
        return match->battle() && state().cardClickArmed == 1 && board().bnok->isVisible() &&
               (state().battlePhase == battle::kPhaseMove || state().battlePhase == battle::kPhasePlayerAttacks ||
                state().battlePhase == battle::kPhaseComputerAttacks);
    }
    bool endButtonsShown() {
        return pageVisible(MainWindow::Page::AttackingEnding) &&
               window.bnreturnt->isVisibleTo(&window.page(MainWindow::Page::AttackingEnding));
    }
    // Runs the battle until the player has something to do.
    bool untilThePlayerIsAsked() {
        return scheduler.runUntil([&] { return playerArmed() || dialog().isVisible() || endButtonsShown(); },
                                  kBattleLimitMs);
    }
    // A point of the empty board (the stage picture under every control).
    QPoint emptyBoard() { return QPoint(twipsToPixels(300), twipsToPixels(3000)); }

    // The first card of the player's hand, or 0.
    int firstHandCard() {
        const battle::BattleState& s = state();
        for (int r = 1; r <= s.cardRows.last; ++r)
            if (s.cards[r].owner == battle::kPlayer &&
                s.cards[r].place == battle::kInHand)
                return r;
        return 0;
    }

    // The mouse over the board's hover help: both sides' skill labels, the strips and the board.
    void hoverTheBoard() {
        const battle::BattleState& s = state();
        const PersonInfo& info = records->personInfo();
        for (int side = 1; side <= 2; ++side) {
            for (int n = 1; n <= 4; ++n) {
                QLabel& label = *(side == 1 ? board().personatk : board().comaiatk)[n];
                if (!label.isVisible()) continue;  // a character with fewer skills
                ASSERT_TRUE(mouse::moveOnto(label)) << side << "/" << n;
                ASSERT_TRUE(board().help->isVisible()) << "skill " << n << " of side " << side;
                const battle::SkillHelp help = battle::skillHelp(info, side, s.frontSlot(side), n);
                EXPECT_EQ(board().help->texts[1]->text().toStdString(), help.phase);
                EXPECT_EQ(board().help->texts[2]->text().toStdString(), help.distance);
                ASSERT_TRUE(mouse::moveOnto(*board().help->captions[5]));
                EXPECT_FALSE(board().help->isVisible()) << "the pointer on the frame puts it away";
            }
        }
        for (int slot = 1; slot <= 3; ++slot) {
            ASSERT_TRUE(mouse::moveOnto(*board().compi1[slot])) << slot;
            QWidget* card = match->screen().characters().card(2, slot);
            EXPECT_TRUE(card->isVisible()) << "the computer's card " << slot;
            EXPECT_EQ(card->pos(), QPoint(window.compiin[slot]->x(), twipsToPixels(480)));
        }
        ASSERT_TRUE(mouse::moveOnto(*board().background, emptyBoard()));
        for (int slot = 1; slot <= 3; ++slot) EXPECT_FALSE(match->screen().characters().card(2, slot)->isVisible());
        const int standby = s.slotAt(battle::kPlayer, 2);
        ASSERT_TRUE(mouse::moveOnto(*board().uspi1[standby]));
        QWidget* card = match->screen().characters().card(1, standby);
        EXPECT_TRUE(card->isVisible()) << "the standby's card over its strip";
        EXPECT_EQ(card->pos(), QPoint(window.uspiin[standby]->x(), twipsToPixels(5760)));
        ASSERT_TRUE(mouse::moveOnto(*board().background, emptyBoard()));
        EXPECT_FALSE(card->isVisible());
    }

    void everyCardOfABrawlTakesItsOwnClick(int team);

    // The player's cards in a place, in their row's order (their order numbers).
    std::vector<int> playerRow(int place) {
        const battle::BattleState& s = state();
        std::vector<int> rows;
        for (int r = 1; r <= s.cardRows.last; ++r)
            if (s.cards[r].owner == battle::kPlayer && s.cards[r].place == place) rows.push_back(r);
        std::sort(rows.begin(), rows.end(), [&](int a, int b) { return s.cards[a].order < s.cards[b].order; });
        return rows;
    }
    // How much of card `i` of a row shows, in pixels from its left edge: the next card of its line
    // lies over the rest.
    int visibleWidth(const std::vector<int>& rows, std::size_t i) {
        ActionCardView& card = board().card(rows[i]);
        const int whole = card.picture().width();
        if (i + 1 == rows.size()) return whole;
        ActionCardView& next = board().card(rows[i + 1]);
        if (next.y() != card.y() || next.x() >= card.x() + whole) return whole;
        return next.x() - card.x();
    }
};

// A brawl of 30: hands and fields far past their places. Every card keeps a strip of its own in
// sight: the mouse over it brings up that card's marker, a click there plays that very card (and
// on a strip wide enough, its turn-over button turns that card over), and on the crowded field a
// click on a card's strip takes that card back.
void MousePlayedMatchTest::everyCardOfABrawlTakesItsOwnClick(int team) {
    settings->brawlBox->setChecked(true);
    settings->brawlCount->setText("30");
    ASSERT_TRUE(mouse::click(modeSelect->option(team == 3 ? 2 : 1)));
    ASSERT_TRUE(mouse::click(modeSelect->startButton()));
    ASSERT_TRUE(untilThePlayerIsAsked());
    ASSERT_TRUE(playerArmed());
    ASSERT_EQ(state().battlePhase, battle::kPhaseMove);
    const battle::BattleState& s = state();
    ASSERT_EQ(s.teamState[1].members, team);
    ASSERT_GT(s.handCount[battle::kPlayer], battle::handRoom(battle::kPlayer));

    int actionCards = 0;
    for (int row : playerRow(battle::kInHand)) actionCards += row <= s.deckSize();  // not an event card
    int played = 0;
    int turned = 0;
    for (int round = 0;; ++round) {
        const std::vector<int> hand = playerRow(battle::kInHand);
        std::vector<std::size_t> actions;
        for (std::size_t i = 0; i < hand.size(); ++i)
            if (hand[i] <= s.deckSize()) actions.push_back(i);
        if (actions.empty()) break;
        // Spread over the row, from the crowded second line on.
        const std::size_t i = actions[(static_cast<std::size_t>(round) * 7 + actions.size() * 2 / 3) % actions.size()];
        const int row = hand[i];
        ActionCardView& card = board().card(row);
        const int strip = visibleWidth(hand, i);
        ASSERT_TRUE(mouse::moveOnto(*board().background, emptyBoard()));
        ASSERT_TRUE(mouse::moveOnto(card, QPoint(strip / 2, 6))) << "hand card " << i + 1 << " of " << hand.size();
        EXPECT_TRUE(card.upperMarker().isVisibleTo(&card)) << "its own marker";
        // The turn-over button, where the strip shows some of it and the OK picture does not hide it.
        const QPoint button(16 + (std::min(strip, 38) - 16) / 2, 43);
        QPoint inWindow;
        if (strip > 20 && mouse::reach(card, button, inWindow)) {
            const battle::CardFace lower = s.cards[row].lower;
            ASSERT_TRUE(mouse::click(card, button));
            EXPECT_EQ(s.cards[row].upper, lower) << "the button turned its own card over";
            ++turned;
        }
        ASSERT_TRUE(mouse::click(card, QPoint(strip / 2, 6)));
        ASSERT_EQ(s.cards[row].place, battle::kOnField) << "hand card " << i + 1 << " of " << hand.size();
        ++played;
        ASSERT_TRUE(scheduler.runUntil([&] { return s.cardClickArmed == 1; }, 60 * 1000));
        ASSERT_EQ(s.battlePhase, battle::kPhaseMove) << "the time is not up";
    }
    EXPECT_EQ(played, actionCards);
    EXPECT_GT(turned, 5);
    ASSERT_GT(s.fieldCount[battle::kPlayer], battle::fieldRoom(battle::kPlayer));

    // Every card of the crowded field taken back with a click on its own strip.
    for (std::vector<int> field = playerRow(battle::kOnField); !field.empty(); field = playerRow(battle::kOnField)) {
        const std::size_t i = field.size() / 2;
        const int row = field[i];
        ActionCardView& card = board().card(row);
        // From the empty board: the card last under the pointer stands up over its neighbours.
        ASSERT_TRUE(mouse::moveOnto(*board().background, emptyBoard()));
        ASSERT_TRUE(mouse::click(card, QPoint(visibleWidth(field, i) / 2, 6)))
            << "field card " << i + 1 << " of " << field.size();
        ASSERT_EQ(s.cards[row].place, battle::kInHand) << "field card " << i + 1 << " of " << field.size();
        ASSERT_TRUE(scheduler.runUntil([&] { return s.cardClickArmed == 1; }, 60 * 1000));
        ASSERT_EQ(s.battlePhase, battle::kPhaseMove) << "the time is not up";
    }
    EXPECT_EQ(s.handCount[battle::kPlayer], static_cast<int>(playerRow(battle::kInHand).size()));
}

TEST_F(MousePlayedMatchTest, EveryCardOfAOneAgainstOneBrawlTakesItsOwnClick) { everyCardOfABrawlTakesItsOwnClick(1); }

TEST_F(MousePlayedMatchTest, EveryCardOfAThreeAgainstThreeBrawlTakesItsOwnClick) {
    everyCardOfABrawlTakesItsOwnClick(3);
}

// A brawl whose player lets the time run out turn after turn: the hand keeps every card it is
// dealt, the event cards of earlier turns among them, and each card of it, however crowded its
// line, shows a strip of its own that takes the pointer.
TEST_F(MousePlayedMatchTest, EveryCardOfAnUnplayedBrawlHandKeepsAStripTurnAfterTurn) {
    settings->brawlBox->setChecked(true);
    settings->brawlCount->setText("30");
    ASSERT_TRUE(mouse::click(modeSelect->startButton()));
    const battle::BattleState& s = state();
    int eventCards = 0;
    for (int turn = 1; turn <= 4; ++turn) {
        ASSERT_TRUE(scheduler.runUntil([&] { return s.turnNumber == turn && playerArmed(); }, kBattleLimitMs)) << turn;
        const std::vector<int> hand = playerRow(battle::kInHand);
        ASSERT_GT(static_cast<int>(hand.size()), battle::handRoom(battle::kPlayer)) << turn;
        eventCards = 0;
        for (std::size_t i = 0; i < hand.size(); ++i) {
            eventCards += hand[i] > s.deckSize();
            QPoint inWindow;
            EXPECT_TRUE(mouse::reach(board().card(hand[i]), QPoint(visibleWidth(hand, i) / 2, 6), inWindow))
                << "turn " << turn << ", card " << i + 1 << " of " << hand.size()
                << (hand[i] > s.deckSize() ? " (an event card)" : "");
        }
    }
    EXPECT_GE(eventCards, 3) << "the event cards of earlier turns are still in the hand";
}

// The settings window opened with the mouse: each tab shows its own frame alone.
TEST_F(MousePlayedMatchTest, SettingsTabsChosenWithTheMouse) {
    bool checked = false;
    // The window waits modally for its OK: the player's clicks in it come from inside that wait.
    QTimer inside;
    inside.setInterval(10);
    QObject::connect(&inside, &QTimer::timeout, [&] {
        SettingsWindow& w = *settings;
        if (!w.isVisible()) return;
        inside.stop();
        QTabBar& tabs = *w.t1;
        for (int tab : {3, 0, 1}) {
            EXPECT_TRUE(mouse::click(tabs, tabs.tabRect(tab).center())) << tab;
            for (int f = 0; f < 4; ++f) EXPECT_EQ(w.tabFrames[f]->isVisible(), f == tab) << tab << "/" << f;
        }
        EXPECT_FALSE(w.chkusenewpage->isVisible());
        checked = true;
        EXPECT_TRUE(mouse::click(*w.okLabel));
        w.hide();  // in any case, so that the wait ends
    });
    inside.start();
    ASSERT_TRUE(mouse::click(modeSelect->configButton()));
    EXPECT_TRUE(checked);
    EXPECT_FALSE(settings->isVisible()) << "OK closed the window";
}

// A three-against-three match from the start picture to the end page, the player's side played
// with the mouse alone: the hover help, a card turned over and played, the move strip, OK, and the
// change dialog, which shows its cards face up at every opening.
TEST_F(MousePlayedMatchTest, ThreeAgainstThreePlayedWithTheMouse) {
    ASSERT_TRUE(mouse::click(modeSelect->option(2)));
    ASSERT_TRUE(modeSelect->option(2).isChecked());
    ASSERT_TRUE(mouse::click(modeSelect->startButton()));
    ASSERT_NE(match->battle(), nullptr);
    const battle::BattleState& s = state();
    ASSERT_EQ(s.teamState[1].members, 3);

    ASSERT_TRUE(untilThePlayerIsAsked());
    ASSERT_TRUE(playerArmed());
    ASSERT_EQ(s.battlePhase, battle::kPhaseMove);
    hoverTheBoard();

    // A hand card turned over with its corner button, then played.
    const int row = firstHandCard();
    ASSERT_NE(row, 0);
    ActionCardView& card = board().card(row);
    const battle::FaceKind upper = s.cards[row].upper.kind;
    const battle::FaceKind lower = s.cards[row].lower.kind;
    ASSERT_TRUE(mouse::moveOnto(card.picture(), QPoint(4, card.height() / 3)));
    ASSERT_TRUE(mouse::click(card.handTurnButton()));
    EXPECT_EQ(s.cards[row].upper.kind, lower);
    EXPECT_EQ(s.cards[row].lower.kind, upper);
    ASSERT_TRUE(mouse::click(card.picture(), QPoint(4, card.height() / 3)));
    EXPECT_EQ(s.cards[row].place, battle::kOnField);

    int turns = 0;
    int openings = 0;
    for (int asked = 0;; ++asked) {
        ASSERT_LT(asked, 2000) << "the match ends";
        ASSERT_TRUE(untilThePlayerIsAsked());
        if (endButtonsShown()) break;
        if (dialog().isVisible()) {
            ++openings;
            for (int j = 1; j <= 2; ++j) {
                if (!dialog().card(j).isVisible()) continue;
                EXPECT_EQ(dialog().card(j).shown(), CharacterCardPanel::Shown::Face) << "opening " << openings;
                if (dialog().card(j).hp() <= 0) {
                    EXPECT_TRUE(dialog().card(j).fallenOverlay().isVisible()) << "opening " << openings;
                }
            }
            // The player reads a back page, then takes the first living standby character, or
            // closes the dialog when there is none.
            ASSERT_TRUE(mouse::click(dialog().card(1).face()));
            int j = 0;
            for (int k = 2; k >= 1; --k)
                if (dialog().card(k).isVisible() && dialog().card(k).hp() > 0) j = k;
            if (j) {
                ASSERT_TRUE(mouse::click(dialog().okPicture(j)));
            } else {
                QTest::keyClick(&dialog(), Qt::Key_Escape);
            }
            EXPECT_FALSE(dialog().isVisible());
            continue;
        }
        if (s.battlePhase == battle::kPhaseMove) {
            ++turns;
            // A change whenever the strip offers it: the dialog then opens every turn.
            DistanceStrip& strip = *board().strip;
            const int choice = strip.buttons[4]->isVisible() ? 4 : 2;
            ASSERT_TRUE(mouse::click(*strip.buttons[choice]));
            EXPECT_EQ(s.playerMoveChoice, choice);
        }
        ASSERT_TRUE(mouse::moveOnto(*board().background, emptyBoard()));
        EXPECT_TRUE(shows(*board().bnok, folder, BattleBoard::kOkReady));
        ASSERT_TRUE(mouse::moveOnto(*board().bnok));
        EXPECT_TRUE(shows(*board().bnok, folder, BattleBoard::kOkHover));
        ASSERT_TRUE(mouse::click(*board().bnok));
        EXPECT_EQ(s.cardClickArmed, 0);
        EXPECT_TRUE(shows(*board().bnok, folder, BattleBoard::kOkPressed));
    }
    EXPECT_GT(turns, 1);
    EXPECT_GE(openings, 2) << "the change dialog opened again after a card was turned in it";
    EXPECT_FALSE(dialogs.ended) << "no script error ended the game";

    // Back to the menu: the loading pass selects three against three again.
    ASSERT_TRUE(mouse::click(*window.bnreturnt));
    scheduler.advance(2000);
    EXPECT_TRUE(pageVisible(MainWindow::Page::FreeModeSetting));
}

}  // namespace
}  // namespace quorvel::test
