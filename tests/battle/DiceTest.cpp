#include "BattleFixture.h"
#include "battle/DiceTiming.h"
#include "battle/MoveArrowTiming.h"
#include "support/BattleInternals.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel::battle::testing {
namespace {

struct DiceView : HeadlessView {
    using HeadlessView::HeadlessView;
    std::vector<std::pair<std::string, std::string>> rolls;
    void rollDice(int attacker, const std::string& us, const std::string& com, Done done) override {
        rolls.push_back({us, com});
        HeadlessView::rollDice(attacker, us, com, std::move(done));
    }
};

// One fight from its dice (ActionQueue code 12) to the code that follows it.
struct DiceFixture {
    using React = std::function<void(BattleState&, const RecordingPhaseEvents::Raised&)>;
    DiceFixture(int phase, int usTotal, int comTotal, std::uint64_t seed = 5, React react = nullptr)
        : random(seed), view(scheduler), battle(scheduler, random, view, events, {}) {
        events.attach(battle);
        if (react)
            events.react = [this, react](BattleOperations&, const RecordingPhaseEvents::Raised& e) {
                react(internals(battle).state(), e);
            };
        battle.startMatch({{{"a", 30, 1, 1, 1}}, {{"b", 30, 1, 1, 1}}});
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
        EXPECT_TRUE(scheduler.runUntil([&] { return next != 0; }, 60000));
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

// Totals in the tens of thousands (inside the 16-bit range of the totals) roll every die and deal
// the whole difference, and the display that shows them ends within seconds, not half an hour.
TEST(Dice, ThousandsOfDiceDealTheWholeDifferenceWithinSeconds) {
    DiceFixture f(kPhasePlayerAttacks, 32767, 30000);
    ASSERT_EQ(f.view.rolls.size(), 1u);
    const auto& [us, com] = f.view.rolls[0];
    ASSERT_EQ(us.size(), 32767u);
    const int difference =
        static_cast<int>(std::count(us.begin(), us.end(), '1') - std::count(com.begin(), com.end(), '1'));
    EXPECT_EQ(f.s().fightRecord.damage, difference);
    EXPECT_EQ(f.s().hp[2][1], std::max(0, 30 - difference));
    EXPECT_LT(f.scheduler.now(), 15'000);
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
