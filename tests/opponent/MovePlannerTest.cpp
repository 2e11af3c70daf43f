#include "opponent/MovePlanner.h"

#include <gtest/gtest.h>

#include <set>

#include "PlanFixtures.h"
#include "opponent/Planner.h"
#include "platform/Random.h"

namespace quorvel::opponent {
namespace {

using test::card;
using test::kSpear;
using test::kSword;

PlanInput moveStep(std::vector<HandCard> hand) {
    PlanInput input;
    input.mode = PlanMode::Move;
    input.distance = 2;
    input.hand = std::move(hand);
    return input;
}

TEST(MovePlanner, MoveValueFollowsTheFrontCharactersStatuses) {
    struct Case {
        const char* name;
        int sum;
        std::vector<MoveStatus> statuses;
        int hp;
        int feasibility;  // the first check, which knows the last-stand status
        int choice;       // the sum plus the bonus the ways are weighed with, which does not
    };
    const std::vector<Case> cases = {
        {"no status", 1, {}, 5, 1, 1},
        {"plus", 1, {{kBuffMovePlus, 1}}, 5, 2, 2},
        {"minus", 3, {{kBuffMoveMinus, 2}}, 5, 1, 1},
        {"rooted", 9, {{kBuffRooted, 0}}, 5, -100, 9 - 100},
        {"rooted, lifted later", 1, {{kBuffRooted, 0}, {kBuffMovePlus, 102}}, 5, 2, 1 + 2},
        {"last stand at 1 HP", 4, {{kBuffLastStand, 0}}, 1, -100, 4},
        {"last stand above 1 HP", 4, {{kBuffLastStand, 0}}, 2, 4, 4},
        {"other buffs", 4, {{"BUFFN00101", 7}}, 1, 4, 4},
    };
    for (const Case& c : cases) {
        PlanInput input;
        input.frontStatuses = c.statuses;
        input.frontHp = c.hp;
        EXPECT_EQ(MovePlanner::moveValue(c.sum, input), c.feasibility) << c.name;
        EXPECT_EQ(c.sum + MovePlanner::moveBonus(input), c.choice) << c.name;
    }
}

TEST(MovePlanner, ARootedStatusLiftedLaterStillWeighsEachWaysOwnSum) {
    // The plan plays the MOV -1 and MOV 3 faces (sum 2); rooted then +102 lets the side move.
    // Weighing the ways, the statuses add 2 to each way's own sum: playing the -1 card alone
    // reaches only 1 and is ruled out, though it keeps the sword 5 just as staying does.
    PlanInput input = moveStep({card("MOV", -1, "MOV", -1, 1), card("MOV", 3, kSword, 5, 2),
                                card(kSword, 4, kSword, 4, 3)});
    input.frontStatuses = {{kBuffRooted, 0}, {kBuffMovePlus, 102}};
    Random random(1);
    Planner planner(random);
    const Decision d = planner.decide(input);
    EXPECT_EQ(d.moveChoice, kMoveCloser);
    EXPECT_TRUE(d.play.empty()) << "closer with every move card kept";
}

TEST(MovePlanner, TooLittleMoveRestsAndPlaysOnlyTheCardsSkillsAsked) {
    // The plan's best "MOV" sum is 1; a skill asks for the DEF card.
    test::ScriptedSkills asks([](CardPlan& plan, const PlanRequest&) {
        for (int i = 0; i < plan.patternCount(); ++i) plan.markUsed(i, 1);
    });
    Random random(1);
    Planner planner(random, &asks);
    const Decision d = planner.decide(moveStep({card("MOV", 1, "DEF", 1, 1), card("DEF", 2, "DEF", 2, 2)}));
    EXPECT_EQ(d.moveChoice, kMoveRest);
    EXPECT_EQ(d.play, (std::vector<CardOrder>{{2, false}}));
    EXPECT_TRUE(planner.movePlanner().options().empty()) << "no lookahead";
}

TEST(MovePlanner, OptionsListSubsetsBySizeThenStaying) {
    Random random(1);
    Planner planner(random);
    planner.decide(moveStep({card("MOV", 1, "SPE", 1, 1), card("MOV", 2, "SPE", 1, 2), card("MOV", 3, "SPE", 1, 3)}));
    const auto& options = planner.movePlanner().options();
    // 001 010 100 011 101 110 111 over the movable cards, the first card the first digit; then stay.
    const std::vector<std::uint32_t> plays = {0b100, 0b010, 0b001, 0b110, 0b101, 0b011, 0b111, 0};
    const std::vector<int> sums = {3, 2, 1, 5, 4, 3, 6, 0};
    ASSERT_EQ(options.size(), plays.size());
    for (std::size_t r = 0; r < plays.size(); ++r) {
        EXPECT_EQ(options[r].plays, plays[r]) << r;
        EXPECT_EQ(options[r].moveSum, sums[r]) << r;
        EXPECT_EQ(options[r].feasible, sums[r] >= 2) << r;
    }
}

TEST(MovePlanner, WithoutMovableCardsOnlyStayingIsLookedAhead) {
    // A skill asks for the MOV card: it is played anyway, nothing is left to choose.
    test::ScriptedSkills asks([](CardPlan& plan, const PlanRequest& request) {
        if (!request.lookahead)
            for (int i = 0; i < plan.patternCount(); ++i) plan.markUsed(i, 0);
    });
    Random random(1);
    Planner planner(random, &asks);
    const Decision d = planner.decide(moveStep({card("MOV", 2, "DEF", 1, 1), card(kSword, 3, "DEF", 1, 2)}));
    const auto& options = planner.movePlanner().options();
    ASSERT_EQ(options.size(), 1U);
    EXPECT_EQ(options[0].nearScore, 3);
    EXPECT_EQ(options[0].farScore, 0);
    EXPECT_EQ(planner.movePlanner().stayDefence(), 1);
    EXPECT_EQ(d.moveChoice, kMoveCloser);
    EXPECT_EQ(d.play, (std::vector<CardOrder>{{1, false}}));
}

TEST(MovePlanner, ChoosesTheBestOfCloserAwayAndRest) {
    struct Case {
        const char* name;
        std::vector<HandCard> hand;
        int choice;
        std::vector<CardOrder> play;
    };
    const std::vector<Case> cases = {
        {"all equal: closer", {card("MOV", 2, "MOV", 2, 1)}, kMoveCloser, {{1, false}}},
        {"far equals stay above near: away",
         {card("MOV", 2, "MOV", 2, 1), card(kSpear, 2, "DEF", 2, 2)}, kMoveAway, {{1, false}}},
        {"staying defends best: rest", {card("MOV", 2, "MOV", 2, 1), card("DEF", 3, "DEF", 3, 2)}, kMoveRest, {}},
        {"a way below 2 is not taken though it scores as well",
         {card("MOV", 1, "MOV", 1, 1), card("MOV", 1, "MOV", 1, 2), card(kSword, 4, kSword, 4, 3)},
         kMoveCloser, {{1, false}, {2, false}}},
        {"equal ways: the one playing more move cards",
         {card("MOV", 2, "MOV", 2, 1), card("MOV", 3, "MOV", 3, 2)}, kMoveCloser, {{1, false}, {2, false}}},
        {"then the larger move sum",
         {card("MOV", 2, kSword, 1, 1), card("MOV", 3, kSword, 1, 2)}, kMoveCloser, {{2, false}}},
    };
    for (const Case& c : cases) {
        Random random(1);
        Planner planner(random);
        const Decision d = planner.decide(moveStep(c.hand));
        EXPECT_EQ(d.moveChoice, c.choice) << c.name;
        EXPECT_EQ(d.play, c.play) << c.name;
    }
}

TEST(MovePlanner, FullyEqualWaysAreDrawn) {
    std::set<int> played;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Random random(seed);
        Planner planner(random);
        const Decision d = planner.decide(moveStep({card("MOV", 2, kSword, 1, 1), card("MOV", 2, kSword, 1, 2)}));
        ASSERT_EQ(d.play.size(), 1U);
        played.insert(d.play[0].row);
    }
    EXPECT_EQ(played, (std::set<int>{1, 2}));
}

TEST(MovePlanner, RestsWhenNoWayReachesTheMoveValue) {
    // The last-stand status at 1 HP, then statuses that lift the first check above 2 while the
    // option check, which ignores last stand, leaves every way below: rest, not a move without cards.
    PlanInput input = moveStep({card("MOV", 2, "MOV", 2, 1), card(kSword, 2, kSword, 2, 2)});
    input.frontHp = 1;
    input.frontStatuses = {{kBuffMoveMinus, 200}, {kBuffLastStand, 0}, {kBuffMovePlus, 105}};
    Random random(1);
    Planner planner(random);
    const Decision d = planner.decide(input);
    for (const MoveOption& option : planner.movePlanner().options()) EXPECT_FALSE(option.feasible);
    EXPECT_EQ(d.moveChoice, kMoveRest);
    EXPECT_TRUE(d.play.empty());
}

TEST(MovePlanner, TheLookaheadSeesTheKeptCardsAsTheyLie) {
    // The played card keeps the step plan's turn; the kept spear is planned from its upper face.
    int lookaheads = 0;
    test::ScriptedSkills watch([&lookaheads](CardPlan&, const PlanRequest& request) {
        if (request.lookahead) ++lookaheads;
    });
    Random random(1);
    Planner planner(random, &watch);
    const Decision d = planner.decide(moveStep({card("DEF", 1, "MOV", 3, 1), card(kSpear, 2, "MOV", 1, 2)}));
    // The plan turns both cards to MOV 3 and 1. Ways: card 2 alone (sum 1, too little), card 1
    // alone (keeps the spear as it lies: far 2), both (keeps nothing), stay (defends with DEF 1).
    EXPECT_EQ(d.moveChoice, kMoveAway);
    EXPECT_EQ(d.play, (std::vector<CardOrder>{{1, true}}));
    EXPECT_EQ(lookaheads, 2 + 2 + 3) << "an option that keeps no card asks nothing";
}

}  // namespace
}  // namespace quorvel::opponent
