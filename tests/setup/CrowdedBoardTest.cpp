#include <QCoreApplication>
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../presentation/PlayerMouse.h"
#include "BrawlBoardGame.h"
#include "battle/Battle.h"
#include "battle/BoardLayout.h"
#include "battle/CardBoard.h"
#include "presentation/CardIndexStrip.h"
#include "presentation/Twips.h"
#include "support/BattleInternals.h"

namespace quorvel::test {
namespace {

constexpr std::int64_t kBattleLimitMs = 4LL * 60 * 60 * 1000;

// The player's side played with the mouse: the board at every size a hand and the computer's
// field pass through.
class CrowdedBoardTest : public BrawlBoardGame {
protected:
    bool playerArmed() { return state().cardClickArmed == 1 && board().bnok->isVisible() && settled(); }

    // How much of card `i` of a row shows from its left edge: the next card of its line lies over
    // the rest.
    int strip(const std::vector<int>& rows, std::size_t i) {
        ActionCardView& card = board().card(rows[i]);
        int width = card.picture().width();
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            const ActionCardView& next = board().card(rows[j]);
            if (next.y() == card.y() && next.x() < card.x() + width) width = next.x() - card.x();
        }
        return width;
    }
    QPoint emptyBoard() { return QPoint(twipsToPixels(300), twipsToPixels(3000)); }

    // Whether the text of `label` looks the same in both pictures: it stands in front of the cards
    // (the plate it stands on lets a card under it show through).
    bool sameWhereDrawn(const std::pair<QImage, QImage>& shots, QLabel& label) {
        const QImage text = label.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QRect place = inWindow(label);
        int drawn = 0;
        for (int y = 0; y < text.height(); ++y)
            for (int x = 0; x < text.width(); ++x) {
                if (qAlpha(text.pixel(x, y)) < 255) continue;
                ++drawn;
                const QPoint at = place.topLeft() + QPoint(x, y);
                if (shots.first.pixel(at) != shots.second.pixel(at)) return false;
            }
        return drawn > 0;
    }
    // Whether the window shows `part` of `w` as `w` draws it: nothing lies over it there.
    bool inSight(QWidget& w, QRect part) {
        const QImage shown = window.grab(inWindow(w, part)).toImage().convertToFormat(QImage::Format_RGB32);
        return shown == w.grab(part).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The player's hand at one size, the pointer taken to each card in turn; `withLog` counts the
    // checks made over a log with lines in it.
    void checkHand(const std::vector<int>& hand, int& withLog);
};

// Whether `part` appears, pixel for pixel, somewhere in `whole`.
bool holds(const QImage& whole, const QImage& part) {
    const QImage w = whole.convertToFormat(QImage::Format_RGB32);
    const QImage p = part.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y + p.height() <= w.height(); ++y)
        for (int x = 0; x + p.width() <= w.width(); ++x)
            if (w.copy(x, y, p.width(), p.height()) == p) return true;
    return false;
}

void CrowdedBoardTest::checkHand(const std::vector<int>& hand, int& withLog) {
    const battle::BattleState& s = state();
    SCOPED_TRACE("a hand of " + std::to_string(hand.size()));
    ASSERT_TRUE(mouse::moveOnto(*board().background, emptyBoard()));
    ASSERT_EQ(board().liftedCard(), 0);
    const QRect ok = inWindow(*board().bnok);
    for (int r : hand) EXPECT_FALSE(inWindow(board().card(r).picture()).intersects(ok)) << "a card under OK";
    EXPECT_TRUE(same(withAndWithout(hand), inWindow(*board().panel->messagetext))) << "cards over the log";
    withLog += !board().panel->messagetext->shownLines().isEmpty();
    const auto field = withAndWithout(row(battle::kPlayer, battle::kOnField));
    for (QLabel* hp : {window.bloodnumus1, window.bloodnumus2, window.bloodnumcom1, window.bloodnumcom2})
        EXPECT_TRUE(sameWhereDrawn(field, *hp)) << "cards over the HP figure " << hp->text().toStdString();

    for (std::size_t i = 0; i < hand.size(); ++i) {
        const int r = hand[i];
        ActionCardView& card = board().card(r);
        ASSERT_TRUE(mouse::moveOnto(*board().background, emptyBoard()));
        ASSERT_TRUE(mouse::moveOnto(card, QPoint(strip(hand, i) / 2, 6))) << "card " << i + 1;
        ASSERT_EQ(board().liftedCard(), r) << "card " << i + 1;
        // The face inside its rounded corners, with the face marker and the turn-over button.
        EXPECT_TRUE(inSight(card, card.picture().geometry().adjusted(3, 3, -3, -3))) << "card " << i + 1;
        const battle::CardFace lower = s.cards[r].lower;
        ASSERT_TRUE(mouse::click(card.handTurnButton())) << "card " << i + 1;
        EXPECT_EQ(s.cards[r].upper, lower) << "card " << i + 1 << " turned over";
    }
}

// A brawl's hand played down card by card with the mouse in the first turn, and again once, after
// turns whose time ran out, it holds 31 cards or more: at every size from 31 to 1 no card lies
// under OK, the log and the HP figures stay in sight (the played cards crowd the player's field
// under both HP boxes), and each card is brought up by the pointer on its own strip with its whole
// face in sight, its turn-over button reached and turning that card over.
TEST_F(CrowdedBoardTest, EveryHandSizeReadsAndTurnsCardByCard) {
    ASSERT_TRUE(mouse::click(modeSelect->option(1)));
    ASSERT_TRUE(mouse::click(modeSelect->startButton()));
    const battle::BattleState& s = state();
    std::set<int> sizes, all;
    for (int n = 1; n <= 31; ++n) all.insert(n);
    int withLog = 0;
    const auto seen = [&] { return std::all_of(all.begin(), all.end(), [&](int n) { return sizes.count(n) > 0; }); };
    for (int turn = 1; !seen() && turn <= 8; ++turn) {
        ASSERT_TRUE(scheduler.runUntil(
            [&] { return s.turnNumber == turn && s.battlePhase == battle::kPhaseMove && playerArmed(); },
            kBattleLimitMs))
            << turn;
        if (turn > 1 && s.handCount[battle::kPlayer] < 31) continue;
        for (;;) {
            const std::vector<int> hand = row(battle::kPlayer, battle::kInHand);
            const int size = static_cast<int>(hand.size());
            if (sizes.insert(size).second) checkHand(hand, withLog);
            if (HasFatalFailure()) return;
            // An action card played from the second line while there is one (event cards stay).
            std::vector<std::size_t> actions;
            for (std::size_t i = 0; i < hand.size(); ++i)
                if (hand[i] <= s.deckSize()) actions.push_back(i);
            if (actions.empty()) break;
            const std::size_t i = actions[actions.size() * 2 / 3];
            ASSERT_TRUE(mouse::moveOnto(*board().background, emptyBoard()));
            ASSERT_TRUE(mouse::click(board().card(hand[i]), QPoint(strip(hand, i) / 2, 6)));
            ASSERT_EQ(s.cards[hand[i]].place, battle::kOnField);
            ASSERT_TRUE(scheduler.runUntil([&] { return playerArmed(); }, 60 * 1000));
            ASSERT_EQ(s.battlePhase, battle::kPhaseMove) << "the time is not up";
        }
    }
    EXPECT_TRUE(seen());
    EXPECT_GT(withLog, 0) << "a hand checked over a log with lines in it";
}

// The computer's field grown card by card to 20, every card shown face up: the row leaves the deck
// count, both sides' passive skills and lamps and the step picture in sight, lies nowhere under
// OK, and each card shows the kind and value of its face that counts, at its place on the face
// while the next card leaves them in sight, else in its strip.
TEST_F(CrowdedBoardTest, EveryComputersFieldSizeKeepsClearAndShowsTheFacesThatCount) {
    ASSERT_TRUE(mouse::click(modeSelect->option(2)));
    ASSERT_TRUE(mouse::click(modeSelect->startButton()));
    const battle::BattleState& s = state();
    ASSERT_TRUE(scheduler.runUntil([&] { return playerArmed(); }, kBattleLimitMs));
    StatusPanel& panel = *board().panel;
    std::vector<std::pair<std::string, QWidget*>> read{
        {"deck", panel.cardpagejpg}, {"deck count", panel.pageqv}, {"step", panel.stagejpgn}};
    for (int n = 1; n <= 4; ++n)
        for (auto [side, text, lamp] : {std::tuple{"player", panel.passivetextUs[n], panel.passivelightUs[n]},
                                        std::tuple{"computer", panel.passivetextCom[n], panel.passivelightCom[n]}}) {
            read.push_back({std::string(side) + " passive " + std::to_string(n), text});
            read.push_back({std::string(side) + " lamp " + std::to_string(n), lamp});
        }
    // From an empty field: the cards the computer played in its move step go back to its hand.
    for (std::vector<int> field = row(battle::kComputer, battle::kOnField); !field.empty();
         field = row(battle::kComputer, battle::kOnField)) {
        internals().cardUnplayCom(field.back());
        internals().board().setHandAlignFinish(battle::kComputer, battle::HandAlignFinish{0});
        ASSERT_TRUE(scheduler.runUntil([&] { return settled(); }, 60 * 1000));
    }
    std::set<int> sizes;
    int wholeValuesFound = 0;
    for (;;) {
        std::vector<int> field = row(battle::kComputer, battle::kOnField);
        for (int r : field) internals().board().cardReveal(r);
        const int size = static_cast<int>(field.size());
        SCOPED_TRACE("a field of " + std::to_string(size));
        sizes.insert(size);
        ASSERT_TRUE(mouse::moveOnto(*board().background, emptyBoard()));

        const auto shots = withAndWithout(field);
        int shown = 0;
        for (const auto& [name, w] : read) {
            if (!w->isVisibleTo(&window)) continue;
            ++shown;
            EXPECT_TRUE(same(shots, inWindow(*w))) << "a card over the " << name;
        }
        EXPECT_GE(shown, 5);
        const QRect ok = inWindow(*board().bnok);
        for (std::size_t i = 0; i < field.size(); ++i) {
            ActionCardView& card = board().card(field[i]);
            ASSERT_EQ(card.locationType(), ActionCardView::FaceUp);
            EXPECT_FALSE(inWindow(card.picture()).intersects(ok)) << "a card under OK";
            const int width = strip(field, i);
            const bool covered = cardValueCovered(width, card.picture().width());
            EXPECT_EQ(card.countingIndex().isVisibleTo(&card), covered) << "card " << i + 1;
            // Where the face has its kind and value, or the strip that shows them.
            const QRect counting =
                covered ? card.countingIndex().geometry().adjusted(3, 3, 0, -3) : QRect(3, 3, 47, 36);
            EXPECT_LE(counting.right(), width - 1) << "card " << i + 1;
            EXPECT_TRUE(inSight(card, counting)) << "card " << i + 1;
            // A strip wide enough shows the value whole, as the face draws it.
            if (covered && width >= 30) {
                EXPECT_TRUE(holds(card.countingIndex().rendered(), card.picture().rendered().copy(26, 4, 24, 32)))
                    << "card " << i + 1;
                ++wholeValuesFound;
            }
        }

        if (size >= 20) break;
        // The computer's next action card, played as it plays one, its play going no further.
        int next = 0;
        for (int r : row(battle::kComputer, battle::kInHand))
            if (r <= s.deckSize()) next = r;
        ASSERT_NE(next, 0);
        internals().cardPlayCom(next);
        internals().board().setHandAlignFinish(battle::kComputer, battle::HandAlignFinish{0});
        ASSERT_TRUE(scheduler.runUntil([&] { return settled(); }, 60 * 1000));
        ASSERT_EQ(s.fieldCount[battle::kComputer], size + 1);
    }
    for (int n = 0; n <= 20; ++n) EXPECT_EQ(sizes.count(n), 1u) << n;
    EXPECT_GT(wholeValuesFound, 0);
}

}  // namespace
}  // namespace quorvel::test
