#include <random>

#include "BattleFixture.h"
#include "battle/DiceTiming.h"
#include "battle/MatchStartSteps.h"
#include "battle/MoveArrowTiming.h"
#include "battle/QueueCodes.h"
#include "battle/Totals.h"
#include "platform/Random.h"
#include "support/BattleInternals.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel::battle::testing {
namespace {

struct DiceView : HeadlessView {
    explicit DiceView(Scheduler& scheduler) : HeadlessView(scheduler), clock(scheduler) {}
    Scheduler& clock;
    std::vector<std::pair<std::string, std::string>> rolls;
    std::vector<std::int64_t> shownMs;  // how long each roll showed
    void rollDice(int attacker, const std::string& us, const std::string& com, Done done) override {
        rolls.push_back({us, com});
        HeadlessView::rollDice(attacker, us, com, [this, begin = clock.now(), done = std::move(done)] {
            shownMs.push_back(clock.now() - begin);
            done();
        });
    }
};

// One fight from its dice (ActionQueue code 12) to the code that follows it.
struct DiceFixture {
    using React = std::function<void(BattleState&, const RecordingPhaseEvents::Raised&)>;
    DiceFixture(int phase, int usTotal, int comTotal, std::uint64_t seed = 5, React react = nullptr)
        : random(seed), view(scheduler), battle(scheduler, random, view, events, {}) {
        events.attach(battle);
        if (react)
            events.react = [this, react](ScriptOperations&, const RecordingPhaseEvents::Raised& e) {
                react(internals(battle).state(), e);
            };
        battle::MatchStartSteps(battle).startMatch({{{"a", 30, 1, 1, 1}}, {{"b", 30, 1, 1, 1}}});
        BattleState& s = internals(battle).state();
        s.battlePhase = phase;
        s.fightRecord.firstAttacker = phase;  // the attacker has the initiative
        s.fightRecord.fight = 1;
        internals(battle).totals().setTotal(kPlayer, usTotal);
        internals(battle).totals().setTotal(kComputer, comTotal);
        if (usTotal < 1) internals(battle).totals().markZeroTotal(kPlayer);
        if (comTotal < 1) internals(battle).totals().markZeroTotal(kComputer);
        watchQueues(battle, [this](int queue, int code) {
            if (queue == 1 && code != 12) next = code;
        });
        internals(battle).addAction(Action::FightDice);
        EXPECT_TRUE(scheduler.runUntil([&] { return next != 0; }, 120'000));
    }
    BattleState& s() { return internals(battle).state(); }

    Scheduler scheduler;
    Random random;
    DiceView view;
    RecordingPhaseEvents events;
    Battle battle;
    int next = 0;
};

TEST(Dice, AZeroTotalRollsWithoutTheDisplay) {
    DiceFixture f(kPhasePlayerAttacks, 0, 3);
    EXPECT_TRUE(f.view.rolls.empty());
    EXPECT_EQ(f.s().fightRecord.sideSuccesses[kPlayer], 0);
    EXPECT_LE(f.s().fightRecord.sideSuccesses[kComputer], 3);
    EXPECT_EQ(f.s().hp[2][1], 30);  // the player had nothing to hit with
    EXPECT_EQ(f.next, 14);          // the computer attacks next
    EXPECT_EQ(f.s().fightRecord.fight, 2);

    DiceFixture g(kPhaseComputerAttacks, 0, 5);
    EXPECT_TRUE(g.view.rolls.empty());
    EXPECT_EQ(g.s().hp[1][1], 30 - g.s().fightRecord.sideSuccesses[kComputer]);
    EXPECT_EQ(g.next, 13);
}

TEST(Dice, TheDisplayRollsThePlayerFirstAndOneOrSixSucceeds) {
    DiceFixture f(kPhasePlayerAttacks, 60, 30);
    ASSERT_EQ(f.view.rolls.size(), 1u);
    const auto& [us, com] = f.view.rolls[0];
    EXPECT_EQ(us.size(), 60u);
    EXPECT_EQ(com.size(), 30u);
    const int usTrue = static_cast<int>(std::count(us.begin(), us.end(), '1'));
    const int comTrue = static_cast<int>(std::count(com.begin(), com.end(), '1'));
    EXPECT_EQ(f.s().fightRecord.sideSuccesses[kPlayer], usTrue);
    EXPECT_EQ(f.s().fightRecord.sideSuccesses[kComputer], comTrue);
    EXPECT_EQ(f.s().fightRecord.damage, usTrue - comTrue);
    EXPECT_EQ(f.s().fightRecord.damagedSide, 2);
    EXPECT_EQ(f.s().hp[2][1], std::max(0, 30 - std::max(0, usTrue - comTrue)));
    EXPECT_NEAR(usTrue, 20, 12);  // one in three
    // After the dice: the ten after-dice events for the attacker, then the fight end.
    std::vector<int> afterDice;
    for (const auto& e : f.events.raised)
        if (e.code >= 20 && e.code <= 29) {
            afterDice.push_back(e.code);
            EXPECT_EQ(e.side, 1);
        }
    EXPECT_EQ(afterDice.size(), 10u);
    EXPECT_EQ(f.events.codes().back(), 36);
}

TEST(Dice, TheDamageIsTakenAfterTheAfterDiceEvents) {
    // Neither side rolls anything; a script sets the damage at an after-dice event, as the
    // damage command does, and the defender takes it.
    DiceFixture f(kPhaseComputerAttacks, 0, 0, 9, [](BattleState& st, const RecordingPhaseEvents::Raised& e) {
        if (e.code == 25) st.fightRecord.damage = 7;
    });
    EXPECT_EQ(f.s().hp[1][1], 23);
    EXPECT_EQ(f.view.messages.back(), "您受到了7點傷害。");
    DiceFixture g(kPhaseComputerAttacks, 0, 0, 9);
    EXPECT_EQ(g.s().fightRecord.damage, 0);
    EXPECT_EQ(g.s().hp[1][1], 30);
}

TEST(Dice, TheHeadlessDisplayTakesAsLongAsTheWindowsChain) {
    Scheduler scheduler;
    HeadlessView view(scheduler);
    for (auto [attacker, us, com] : {std::tuple{1, "10001", "010"}, std::tuple{2, "1111111111", ""}}) {
        const int ticks = dice::displayTicks(static_cast<int>(std::string(us).size()), static_cast<int>(std::string(com).size()),
                                             static_cast<int>(std::count(us, us + std::string(us).size(), '1')),
                                             static_cast<int>(std::count(com, com + std::string(com).size(), '1')),
                                             attacker, dice::kNominalPortraitWidth, false);
        EXPECT_GT(ticks, 300) << "the chain takes a few seconds, not one";
        bool done = false;
        view.rollDice(attacker, us, com, [&] { done = true; });
        scheduler.advance(ticks * dice::kTickMs - 1);
        EXPECT_FALSE(done);
        scheduler.advance(1);
        EXPECT_TRUE(done);
    }
}

int successes(const std::string& dice) { return static_cast<int>(std::count(dice.begin(), dice.end(), '1')); }

// The display's chain as its description counts it, die by die: the reveal through the larger
// total, one cancelling of eight ticks per pair, the portrait as wide as the headless one takes it.
int plainTicks(int usTotal, int comTotal, int usTrue, int comTrue) {
    const int width = dice::kNominalPortraitWidth, pairs = std::min(usTrue, comTrue);
    return dice::portraitInTicks(1, width, false) + 5 * (std::max(usTotal, comTotal) + 1) + 101 + 6 +
           (pairs > 0 ? 8 * pairs : 1) + 141 + dice::portraitOutTicks(1, width, false);
}

// Every die counts for the damage. The fight's dice show die by die as long as the window's
// display shows them, and a fight at the 16-bit limit, cut short at the bound, within a minute.
TEST(Dice, LargeTotalsShowAsLongAsTheDisplayAndDealTheWholeDifference) {
    struct Case {
        int total;
        int revealedTo, pairs;  // pairs -1: all of them
    };
    for (const Case c : {Case{130, 130, -1}, Case{500, 500, -1}, Case{32767, 600, 300}}) {
        SCOPED_TRACE(c.total);
        DiceFixture f(kPhasePlayerAttacks, c.total, c.total);
        ASSERT_EQ(f.view.rolls.size(), 1u);
        const auto& [us, com] = f.view.rolls[0];
        ASSERT_EQ(static_cast<int>(us.size()), c.total);
        ASSERT_EQ(static_cast<int>(com.size()), c.total);
        const int usTrue = successes(us), comTrue = successes(com);
        EXPECT_EQ(f.s().fightRecord.damage, usTrue - comTrue);
        EXPECT_EQ(f.s().hp[2][1], std::max(0, 30 - std::max(0, usTrue - comTrue)));
        const int pairs = c.pairs < 0 ? std::min(usTrue, comTrue) : c.pairs;
        ASSERT_EQ(f.view.shownMs.size(), 1u);
        EXPECT_EQ(f.view.shownMs[0], plainTicks(c.revealedTo, c.revealedTo, pairs, pairs) * dice::kTickMs);
        EXPECT_LE(f.view.shownMs[0], 60'000);
    }
}

// Generated rolls against the plain count: equal up to the bound (no roll of 600 dice a side
// comes near the pairs' bound), and within a minute beyond it.
TEST(Dice, TheDisplayFollowsEveryDieUpToItsBound) {
    std::mt19937 random(3);
    const auto upTo = [&](int n) { return std::uniform_int_distribution<int>(0, n)(random); };
    for (int i = 0; i < 2000; ++i) {
        const int usTotal = upTo(i % 2 ? dice::kMaxRevealIndex : 32767), comTotal = upTo(usTotal);
        const int usTrue = upTo(usTotal), comTrue = upTo(comTotal);
        const int ticks = dice::displayTicks(usTotal, comTotal, usTrue, comTrue, 1, dice::kNominalPortraitWidth, false);
        SCOPED_TRACE(::testing::Message() << usTotal << "/" << usTrue << " vs " << comTotal << "/" << comTrue);
        if (usTotal <= dice::kMaxRevealIndex && std::min(usTrue, comTrue) <= dice::kMaxCancelledPairs) {
            EXPECT_EQ(ticks, plainTicks(usTotal, comTotal, usTrue, comTrue));
        }
        EXPECT_LE(ticks * dice::kTickMs, 60'000);
    }
}

TEST(Dice, TheHeadlessMoveArrowsTakeAsLongAsTheWindowsStrip) {
    Scheduler scheduler;
    HeadlessView view(scheduler);
    // (direction, value) per side: opposite moves cancel pairs, the same way none.
    using enum MoveDirection;
    for (auto [usDir, us, comDir, com, ms] : {std::tuple{In, 3, Out, 2, 4 * 130 + 12 * 120}, std::tuple{In, 2, In, 2, 3 * 130 + 10 * 120},
                                              std::tuple{Out, 0, In, 0, 130 + 10 * 120}}) {
        EXPECT_EQ(arrows::durationMs(usDir, us, comDir, com), ms);
        bool done = false;
        const std::int64_t begin = scheduler.now();
        view.showMoveDirection(usDir, us, comDir, com, [&] { done = true; });
        ASSERT_TRUE(scheduler.runUntil([&] { return done; }, 10000));
        EXPECT_EQ(scheduler.now() - begin, ms);
    }
}

}  // namespace
}  // namespace quorvel::battle::testing
