#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/BoardLayout.h"
#include "battle/CardBoard.h"
#include "battle/CardOneSteps.h"
#include "battle/MatchStartSteps.h"
#include "support/BattleInternals.h"

namespace quorvel::battle::testing {
namespace {

struct OneStepFixture : BattleFixture {
    int deal(int side) {
        const int row = internals(battle).board().pickDeckRow();
        internals(battle).board().cardDealFromDeck(side, row);
        settle();
        return row;
    }
    void settle() {
        scheduler.runUntil(
            [this] {
                return !internals(battle).board().slideRunning() && !internals(battle).board().aligning() &&
                       !internals(battle).oneSteps().pending();
            },
            10'000);
    }
    // Records each answer with the time it came.
    CardOneSteps::After record(std::vector<std::pair<bool, std::int64_t>>& answers) {
        return [this, &answers](bool moved) { answers.emplace_back(moved, scheduler.now()); };
    }
};

// Each action waits its interval, acts on the card through the battle's procedure and answers
// true; the hand closes up with the finish word the producer wrote.
TEST(OneStepCards, EachActionActsOnItsTickThroughTheCardProcedure) {
    struct Case {
        const char* name;
        int cardSide;
        int ms;
        void (*ask)(CardOneSteps&, int, CardOneSteps::After);
        int owner, place;
    };
    const std::vector<Case> cases = {
        {"player discard", kPlayer, 200, [](CardOneSteps& o, int r, CardOneSteps::After a) { o.playerDiscard(r, a); }, kPlayer, kDiscarded},
        {"player theft", kPlayer, 10, [](CardOneSteps& o, int r, CardOneSteps::After a) { o.playerSteal(r, a); }, kComputer, kInHand},
        {"computer theft", kComputer, 200, [](CardOneSteps& o, int r, CardOneSteps::After a) { o.computerSteal(r, a); }, kPlayer, kInHand},
        {"computer discard", kComputer, 200, [](CardOneSteps& o, int r, CardOneSteps::After a) { o.computerDiscard(r, a); }, kComputer, kDiscarded},
        {"reveal", kComputer, 250, [](CardOneSteps& o, int r, CardOneSteps::After a) { o.reveal(r, a); }, kComputer, kInHand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneStepFixture f;
        f.deal(kPlayer);
        f.deal(kComputer);
        const int row = f.deal(c.cardSide);
        std::vector<std::pair<bool, std::int64_t>> answers;
        const std::int64_t start = f.scheduler.now();
        c.ask(internals(f.battle).oneSteps(), row, f.record(answers));
        f.settle();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_TRUE(answers[0].first);
        EXPECT_EQ(answers[0].second - start, c.ms);
        EXPECT_EQ(f.s().cards[row].owner, c.owner);
        EXPECT_EQ(f.s().cards[row].place, c.place);
        EXPECT_EQ(f.count(kPlayer, kInHand), f.s().handCount[kPlayer]);
        EXPECT_EQ(f.count(kComputer, kInHand), f.s().handCount[kComputer]);
    }
}

// A second action of the same timer runs one interval after the first instead of replacing it; a
// card that is no longer where the action needs it does not move and the answer says so.
TEST(OneStepCards, ActionsQueueAndAGoneCardAnswersFalse) {
    OneStepFixture f;
    const int first = f.deal(kComputer);
    const int second = f.deal(kComputer);
    const int gone = f.deal(kComputer);
    internals(f.battle).board().cardDiscard(kComputer, gone);
    f.settle();
    std::vector<std::pair<bool, std::int64_t>> answers;
    const std::int64_t start = f.scheduler.now();
    internals(f.battle).oneSteps().computerDiscard(first, f.record(answers));
    internals(f.battle).oneSteps().computerDiscard(second, f.record(answers));
    internals(f.battle).oneSteps().computerDiscard(gone, f.record(answers));
    f.settle();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0], std::make_pair(true, start + 200));
    EXPECT_EQ(answers[1], std::make_pair(true, start + 400));
    EXPECT_EQ(answers[2], std::make_pair(false, start + 600));
    EXPECT_EQ(f.count(kComputer, kDiscarded), 3);
    EXPECT_EQ(f.s().handCount[kComputer], 0);
}

// The return takes a card from the deck point into the hand with the finish code it was given;
// the draw deals from the deck and answers false at once when the deck is empty. Each answers
// true once its own card has landed, not at its tick: the producer waits for that card.
TEST(OneStepCards, ReturnAndDrawFinishWithTheirCode) {
    OneStepFixture f;
    const int row = f.deal(kPlayer);
    internals(f.battle).board().cardDiscard(kPlayer, row);
    f.settle();
    std::vector<int> finishes;
    f.hooks.onSlideFinish = [&](int code) { finishes.push_back(code); };
    std::vector<std::pair<bool, std::int64_t>> answers;
    std::vector<std::size_t> landedBefore;  // how many cards had landed at each answer
    const auto record = [&](bool moved) {
        answers.emplace_back(moved, f.scheduler.now());
        landedBefore.push_back(finishes.size());
    };
    const std::int64_t start = f.scheduler.now();
    internals(f.battle).oneSteps().returnToHand(kComputer, row, kDiscarded, SlideFinish::DiscardReturned, record);
    internals(f.battle).oneSteps().drawFromDeck(kPlayer, SlideFinish::EventCardAhead, record);
    f.settle();
    EXPECT_EQ(f.s().cards[row].owner, kComputer);
    EXPECT_EQ(f.s().cards[row].place, kInHand);
    EXPECT_EQ(f.s().handCount.values, (std::array<int, 2>{1, 1}));
    EXPECT_EQ(finishes, (std::vector<int>{22, 21}));
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[0].first && answers[1].first);
    EXPECT_EQ(landedBefore, (std::vector<std::size_t>{1, 2}));
    EXPECT_GT(answers[0].second, start + CardOneSteps::kReturnMs);
    // A return of a card that is not discarded any more moves nothing.
    internals(f.battle).oneSteps().returnToHand(kPlayer, row, kDiscarded, SlideFinish::DiscardReturned, f.record(answers));
    // An empty deck: the draw answers false without waiting for a card.
    while (f.s().deckCardsLeft > 0)
        internals(f.battle).board().cardDealFromDeck(kComputer, internals(f.battle).board().pickDeckRow());
    f.settle();
    internals(f.battle).oneSteps().drawFromDeck(kPlayer, SlideFinish::EventCardAhead, f.record(answers));
    f.settle();
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_FALSE(answers[2].first);
    EXPECT_FALSE(answers[3].first);
}

TEST(OneStepCards, ANewMatchDropsWhatWaits) {
    OneStepFixture f;
    const int row = f.deal(kPlayer);
    bool answered = false;
    internals(f.battle).oneSteps().playerDiscard(row, [&](bool) { answered = true; });
    battle::MatchStartSteps(f.battle).startMatch({{{"us", 10, 3, 2, 1}}, {{"com", 10, 4, 1, 1}}});
    f.scheduler.advance(1000);
    EXPECT_FALSE(answered);
    EXPECT_FALSE(internals(f.battle).oneSteps().pending());
}

}  // namespace
}  // namespace quorvel::battle::testing
