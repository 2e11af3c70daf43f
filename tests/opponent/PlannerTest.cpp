#include "opponent/Planner.h"

#include <gtest/gtest.h>

#include "PlanFixtures.h"
#include "ReferencePlanner.h"
#include "platform/Random.h"

namespace quorvel::opponent {
namespace {

using test::card;
using test::kSpear;
using test::kSword;

std::vector<HandCard> swordHand(int n) {
    std::vector<HandCard> hand;
    for (int i = 0; i < n; ++i) hand.push_back(card(kSword, 1 + i % 3, "DEF", 1 + i % 2, 100 + i));
    return hand;
}

std::vector<int> rows(const Decision& d) {
    std::vector<int> out;
    for (const CardOrder& c : d.play) out.push_back(c.row);
    return out;
}

TEST(Planner, EmptyHandDoesNothing) {
    Random random(1);
    Planner planner(random);
    for (PlanMode mode : {PlanMode::Attack, PlanMode::Defence, PlanMode::Move}) {
        PlanInput input;
        input.mode = mode;
        const Decision d = planner.decide(input);
        EXPECT_TRUE(d.play.empty());
        EXPECT_EQ(d.moveChoice, kMoveNone);
    }
}

TEST(Planner, PlaysTheUsedCardsTurnedAsChosen) {
    Random random(1);
    Planner planner(random);
    PlanInput input;
    input.mode = PlanMode::Attack;
    input.distance = 2;
    input.frontAtk = 3;
    // The spear lies below the MOV face: the plan turns it and plays it; the DEF card stays.
    input.hand = {card("MOV", 1, kSpear, 1, 11), card("DEF", 2, "DEF", 2, 12)};
    EXPECT_EQ(planner.decide(input).play, (std::vector<CardOrder>{{11, true}}));

    // In the second fight every card of the plan is played, as the chosen pattern lies.
    input.lastFight = true;
    input.distance = 1;  // nothing counts: every pattern scores 0, one is drawn
    const Decision d = planner.decide(input);
    EXPECT_EQ(rows(d), (std::vector<int>{11, 12}));
}

TEST(Planner, WindowsCoverTheWholeHand) {
    struct Case {
        int cards;
        int size;
        std::vector<int> windows;  // sizes
    };
    const Case cases[] = {
        {7, 7, {7}}, {8, 7, {7, 1}}, {14, 7, {7, 7}}, {15, 7, {7, 7, 1}},
        {12, 11, {11, 1}},  // the twelfth card is planned too
        {3, 0, {1, 1, 1}},  // a size below 1 is taken as 1
        {15, 40, {14, 1}},  // no plan holds more than 14 cards
    };
    for (const Case& c : cases) {
        Random random(3);
        Planner planner(random);
        PlanInput input;
        input.mode = PlanMode::Attack;
        input.lastFight = true;  // every planned card is played: the plays show what was planned
        input.hand = swordHand(c.cards);
        input.planSize = c.size;
        const Decision d = planner.decide(input);
        ASSERT_EQ(static_cast<int>(d.play.size()), c.cards) << c.cards << "/" << c.size;
        for (int i = 0; i < c.cards; ++i) EXPECT_EQ(d.play[i].row, 100 + i);
        EXPECT_EQ(planner.lastPlan().cardCount(), c.windows.back()) << c.cards << "/" << c.size;
    }
}

TEST(Planner, WindowsAreChosenAlone) {
    // 8 cards: the first window's swords and the last card's sword are each played.
    Random random(2);
    Planner planner(random);
    PlanInput input;
    input.mode = PlanMode::Attack;
    input.frontAtk = 1;
    input.hand = swordHand(7);
    input.hand.push_back(card("DEF", 1, kSword, 5, 200));
    const Decision d = planner.decide(input);
    ASSERT_EQ(d.play.size(), 8U);
    EXPECT_EQ(d.play.back(), (CardOrder{200, true}));
}

TEST(Planner, MoveStepHandsTheFirstChoosingWindowToTheMovementPlanner) {
    Random random(4);
    Planner planner(random);
    PlanInput input;
    input.mode = PlanMode::Move;
    input.hand = {card("MOV", 2, "DEF", 1, 1), card("MOV", 1, "DEF", 1, 2), card(kSword, 3, "MOV", 3, 3)};
    input.planSize = 2;
    const Decision d = planner.decide(input);
    EXPECT_NE(d.moveChoice, kMoveNone);
    for (const CardOrder& c : d.play) EXPECT_NE(c.row, 3) << "cards after the first window are not planned";

    // A window whose every pattern is ruled out is skipped; the next one moves.
    test::ScriptedSkills vetoFirst([](CardPlan& plan, const PlanRequest& request) {
        if (!request.lookahead && plan.card(0).row == 1)
            for (int i = 0; i < plan.patternCount(); ++i) plan.setScore(i, -100);
    });
    planner.setSkillScoring(&vetoFirst);
    const Decision second = planner.decide(input);
    EXPECT_EQ(planner.movePlanner().options().size(), 2U);  // card 3 turned: one movable card
    EXPECT_EQ(second.moveChoice, kMoveCloser);
    EXPECT_EQ(second.play, (std::vector<CardOrder>{{3, true}}));

    // Every window ruled out: nothing played, no move written.
    test::ScriptedSkills vetoAll([](CardPlan& plan, const PlanRequest&) {
        for (int i = 0; i < plan.patternCount(); ++i) plan.setScore(i, -100);
    });
    planner.setSkillScoring(&vetoAll);
    const Decision none = planner.decide(input);
    EXPECT_TRUE(none.play.empty());
    EXPECT_EQ(none.moveChoice, kMoveNone);
}

TEST(Planner, OutlandishValuesDoNotOverflow) {
    // Values a script or a broken data file might leave in the table.
    Random random(1);
    Planner planner(random);
    PlanInput input;
    input.frontAtk = 2147483647;
    input.frontStatuses = {{kBuffMovePlus, 2147483647}, {kBuffMovePlus, 2147483647}};
    for (int i = 0; i < 8; ++i) input.hand.push_back({{kSword, "99999999999"}, {"MOV", "99999999999"}, i + 1});
    input.planSize = 8;
    input.distance = 1;
    input.mode = PlanMode::Attack;
    EXPECT_EQ(planner.decide(input).play.size(), 8U);
    input.mode = PlanMode::Move;
    EXPECT_EQ(planner.decide(input).moveChoice, kMoveCloser);
}

// Random hands of every mode against the plain transcription: same plays, same move, same draws.
TEST(Planner, ChoosesAsThePlainAlgorithmDoes) {
    const std::string kinds[] = {kSword, kSpear, "DEF", "MOV", "SPE", "DRAW", "MOV"};
    Random dealer(2024);
    for (int round = 0; round < 300; ++round) {
        PlanInput input;
        input.side = 1 + dealer.choose(2) - 1;
        input.mode = static_cast<PlanMode>(dealer.choose(3));
        input.distance = dealer.choose(3);
        input.lastFight = dealer.choose(2) == 2;
        input.frontAtk = dealer.choose(6) - 2;  // a negative ATK takes the full lookahead
        input.frontHp = dealer.choose(3);
        input.planSize = dealer.choose(4) + 3;
        const int n = dealer.choose(9) - 1;
        // Values from -1 (a script's doing) to 3; 0 and below take other paths of the lookahead.
        for (int i = 0; i < n; ++i)
            input.hand.push_back(card(kinds[dealer.choose(7) - 1], dealer.choose(5) - 2, kinds[dealer.choose(7) - 1],
                                      dealer.choose(5) - 2, 10 + i));
        if (dealer.choose(8) == 1) {
            input.frontStatuses.push_back({"BUFFN00801", 0});
            input.frontStatuses.push_back({"BUFFN00301", 100 + dealer.choose(4)});
        }
        if (dealer.choose(3) == 1) input.frontStatuses.push_back({"BUFFN00301", dealer.choose(2)});
        if (dealer.choose(4) == 1) input.frontStatuses.push_back({"BUFFN00302", dealer.choose(3)});
        if (dealer.choose(8) == 1) input.frontStatuses.push_back({"BUFFN00501", 0});

        Random fast(round), plain(round);
        Planner planner(fast);
        const Decision got = planner.decide(input);
        const Decision want = reference::decide(input, plain);
        ASSERT_EQ(got.play, want.play) << "round " << round;
        ASSERT_EQ(got.moveChoice, want.moveChoice) << "round " << round;
        ASSERT_EQ(fast.next(), plain.next()) << "round " << round << ": draws differ";
    }
}

// Kept hands the random deal seldom makes: a best below 0 beside a card that could lie either
// way (nothing is chosen, so nothing is drawn), and a best of exactly 0.
TEST(Planner, LooksAheadAsThePlainAlgorithmAtZeroAndBelow) {
    const std::vector<std::vector<HandCard>> hands = {
        {card("MOV", 2, "MOV", 2, 1), card(kSword, -1, kSword, -1, 2), card("SPE", 1, "DEF", 1, 3)},
        {card("MOV", 2, "MOV", 2, 1), card(kSword, 0, "SPE", 0, 2), card(kSpear, -2, "DRAW", 1, 3)},
    };
    for (std::size_t h = 0; h < hands.size(); ++h) {
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            PlanInput input;
            input.mode = PlanMode::Move;
            input.distance = 2;
            input.frontAtk = 2;
            input.hand = hands[h];
            Random fast(seed), plain(seed);
            Planner planner(fast);
            const Decision got = planner.decide(input);
            const Decision want = reference::decide(input, plain);
            EXPECT_EQ(got.play, want.play) << "hand " << h;
            EXPECT_EQ(got.moveChoice, want.moveChoice) << "hand " << h;
            EXPECT_EQ(fast.next(), plain.next()) << "hand " << h << ": draws differ";
        }
    }
}

}  // namespace
}  // namespace quorvel::opponent
