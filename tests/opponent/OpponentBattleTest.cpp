// Whole battles on the virtual clock with this planner on both sides (the game's automatic play).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>

#include "battle/Battle.h"
#include "battle/HeadlessView.h"
#include "battle/MatchStartSteps.h"
#include "opponent/BattlePlanner.h"
#include "platform/Random.h"
#include "support/BattleInternals.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel::opponent {
namespace {

using namespace quorvel::battle;

// Checks every decision against the battle's contract before the battle applies it.
class CheckedPlanner : public CardPlanner {
public:
    // The wrapped BattlePlanner draws from the same Random the battle uses.
    explicit CheckedPlanner(Random& random) : inner_(random) {}

    // Records each (side, mode) asked. Checks that every played row is in the requesting side's
    // hand, and that a move choice comes only with a move request and lies in 1..3.
    CardDecision plan(const BattleState& s, const battle::PlanRequest& request) override {
        CardDecision decision = inner_.plan(s, request);
        asked.insert({request.side, request.mode});
        for (const PlannedCard& card : decision.play) {
            EXPECT_EQ(s.cards[card.row].owner, request.side) << "row " << card.row;
            EXPECT_EQ(s.cards[card.row].place, kInHand) << "row " << card.row;
        }
        if (decision.moveChoice) {
            EXPECT_EQ(request.mode, battle::kPlanMove);
            EXPECT_GE(*decision.moveChoice, 1);
            EXPECT_LE(*decision.moveChoice, 3);
        }
        return decision;
    }

    // The whole-battle test reads this set to prove that both sides were asked in all three modes.
    std::set<std::pair<int, int>> asked;

private:
    BattlePlanner inner_;
};

struct PlannedBattle {
    // view and planner are built from scheduler and random, which are declared first, so those
    // exist when the initialisers run.
    PlannedBattle(std::uint64_t seed, int members) : random(seed), view(scheduler), planner(random) {
        GameOptions options;
        options.autoPlay = true;
        battle = std::make_unique<Battle>(scheduler, random, view, events, options);
        events.attach(*battle);
        battle->setPlanner(&planner);
        TeamSetup teams;
        for (int i = 0; i < members; ++i) {
            teams.us.push_back({"us" + std::to_string(i), 8 + 2 * i, 2 + i, 1 + i, 1});
            teams.com.push_back({"com" + std::to_string(i), 9 + i, 3, 1 + i % 2, 1});
        }
        battle::MatchStartSteps(*battle).startMatch(teams);
    }

    bool run() {
        battle::MatchStartSteps(*battle).startFirstTurn();
        // Reports whether the end page appeared within 4 × 60 × 60 × 1000 = 14,400,000 ms of the
        // virtual clock.
        return scheduler.runUntil([&] { return battle->endPageShown(); }, 4LL * 60 * 60 * 1000);
    }

    // The messages followed by the winner, so two runs can be compared as one string.
    std::string transcript() const {
        std::ostringstream out;
        for (const auto& m : view.messages) out << m << "\n";
        out << "winner: " << internals(*battle).state().battleWinner << "\n";
        return out.str();
    }

    Scheduler scheduler;
    Random random;
    HeadlessView view;
    RecordingPhaseEvents events;
    CheckedPlanner planner;
    std::unique_ptr<Battle> battle;
};

// Runs one- and three-member teams on seeds 1 to 3. Each battle must end with side 1 or 2 winning.
TEST(OpponentBattle, BothSidesPlayWholeBattlesToAWinner) {
    for (int members : {1, 3}) {
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            PlannedBattle b(seed, members);
            ASSERT_TRUE(b.run()) << members << "/" << seed;
            const int winner = internals(*b.battle).state().battleWinner;
            EXPECT_TRUE(winner == 1 || winner == 2) << members << "/" << seed;
            for (int side : {kPlayer, kComputer})
                for (int mode : {kPlanAttack, kPlanDefence, kPlanMove})
                    EXPECT_TRUE(b.planner.asked.count({side, mode})) << side << "/" << mode;
        }
    }
}

// Identical transcripts from two battles on seed 9 show that the outcome depends only on the seed.
TEST(OpponentBattle, ASeedReplaysTheSameBattle) {
    PlannedBattle a(9, 3), b(9, 3);
    ASSERT_TRUE(a.run());
    ASSERT_TRUE(b.run());
    EXPECT_EQ(a.transcript(), b.transcript());
}

}  // namespace
}  // namespace quorvel::opponent
