#include "opponent/BattlePlanner.h"

#include <gtest/gtest.h>

#include "battle/Battle.h"
#include "battle/HeadlessView.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel::opponent {
namespace {

using namespace quorvel::battle;

// The buffs the script layer holds, as the planner reads them through the scripted events.
struct BuffedEvents : RecordingPhaseEvents {
    std::vector<HeldBuff> buffsOf(int side, int slot) const override {
        return side == kComputer && slot == 1 ? computerFront : std::vector<HeldBuff>{};
    }
    std::vector<HeldBuff> computerFront;
};

// A started battle whose hands the test deals by hand, straight into the card table.
struct HandFixture {
    HandFixture() : random(11), view(scheduler), battle(scheduler, random, view, events, GameOptions{}) {
        events.attach(battle);
        battle.startMatch({{{"us", 10, 3, 2, 1}}, {{"com", 10, 4, 1, 1}}});
    }

    BattleState& s() { return battle.state(); }

    void deal(int side, int row, int order, std::string_view upKind, int upValue, std::string_view downKind, int downValue) {
        CardRecord& card = s().cards[row];
        card.upper = {faceKindOf(upKind), upValue};
        card.lower = {faceKindOf(downKind), downValue};
        card.owner = side;
        card.place = kInHand;
        card.order = order;
        card.mark = kMarkNone;
        s().cardRotation[row] = 1;
        ++s().handCounts[side - 1];
    }

    Scheduler scheduler;
    Random random;
    HeadlessView view;
    BuffedEvents events;
    Battle battle;
};

TEST(BattlePlanner, ComputerCardsAreTurnedInTheTableAndMarked) {
    HandFixture f;
    f.s().battleDistance = 2;
    f.deal(kComputer, 5, 1, "MOV", 1, "ATK-槍", 1);
    f.deal(kComputer, 6, 2, "DEF", 3, "DEF", 3);
    BattlePlanner planner(f.random);
    planner.planCards(f.battle, kComputer, kPlanAttack, false);
    const CardTable& t = f.s().cards;
    EXPECT_EQ(t[5].upper, (battle::CardFace{FaceKind::Spear, 1}));
    EXPECT_EQ(t[5].lower.kind, FaceKind::Move);
    EXPECT_EQ(f.s().cardRotation[5], 2);
    EXPECT_EQ(t[5].mark, kMarkComputerChosen);
    EXPECT_EQ(t[6].mark, kMarkNone) << "a card that adds nothing stays in hand";
    EXPECT_TRUE(f.view.sounds.empty());
}

TEST(BattlePlanner, PlayerCardsAreMarkedToTurnFirstAndLeftAsTheyLie) {
    HandFixture f;
    f.s().battleDistance = 2;
    f.deal(kPlayer, 5, 1, "MOV", 1, "ATK-槍", 1);
    f.deal(kPlayer, 6, 2, "ATK-槍", 2, "DEF", 1);
    BattlePlanner planner(f.random);
    planner.planCards(f.battle, kPlayer, kPlanAttack, false);
    const CardTable& t = f.s().cards;
    EXPECT_EQ(t[5].mark, kMarkAutoTurnFirst);
    EXPECT_EQ(t[5].upper.kind, FaceKind::Move) << "the battle turns it when it plays";
    EXPECT_EQ(f.s().cardRotation[5], 1);
    EXPECT_EQ(t[6].mark, kMarkAutoAsItLies);
}

TEST(BattlePlanner, MoveStepReadsTheHandInHandOrderAndKeepsTheChoice) {
    HandFixture f;
    f.s().battleDistance = 2;
    // Hand order differs from row order: the spear card comes first.
    f.deal(kComputer, 3, 2, "MOV", 2, "MOV", 2);
    f.deal(kComputer, 4, 1, "ATK-槍", 2, "DEF", 2);
    const PlanInput input = readPlanInput(f.battle, kComputer, PlanMode::Move, false);
    ASSERT_EQ(input.hand.size(), 2U);
    EXPECT_EQ(input.hand[0].row, 4);
    EXPECT_EQ(input.frontAtk, 4);

    BattlePlanner planner(f.random);
    planner.planCards(f.battle, kComputer, kPlanMove, false);
    // Moving away keeps the spear for a far attack (2 + ATK 4), better than defending with DEF 2.
    EXPECT_EQ(planner.planMove(f.battle, kComputer), kMoveAway);
    EXPECT_EQ(f.s().cards[3].mark, kMarkComputerChosen);
    EXPECT_EQ(f.s().cards[4].mark, kMarkNone);
}

TEST(BattlePlanner, TheMoveStepWeighsTheFrontCharactersBuffs) {
    // The hand that moves away above; a rooted front character cannot move, so it rests and
    // keeps its cards.
    HandFixture f;
    f.s().battleDistance = 2;
    f.deal(kComputer, 3, 2, "MOV", 2, "MOV", 2);
    f.deal(kComputer, 4, 1, "ATK-槍", 2, "DEF", 2);
    f.events.computerFront = {{kBuffRooted, 0, 0, ""}};
    BattlePlanner planner(f.random);
    planner.planCards(f.battle, kComputer, kPlanMove, false);
    EXPECT_EQ(planner.planMove(f.battle, kComputer), kMoveRest);
    EXPECT_EQ(f.s().cards[3].mark, kMarkNone);
    EXPECT_EQ(f.s().cards[4].mark, kMarkNone);
}

TEST(BattlePlanner, EmptyHandMarksNothingAndLeavesTheMoveChoice) {
    HandFixture f;
    f.s().moveChoice = 0;
    f.battle.turnFlow().setAutoMoveChoice(kMoveRest);
    BattlePlanner planner(f.random);
    planner.planCards(f.battle, kComputer, kPlanMove, false);
    EXPECT_EQ(planner.planMove(f.battle, kComputer), 0);
    planner.planCards(f.battle, kPlayer, kPlanMove, false);
    EXPECT_EQ(planner.planMove(f.battle, kPlayer), kMoveRest);
    for (int row = 1; row <= f.s().cardRowRanges[0]; ++row) EXPECT_NE(f.s().cards[row].mark, kMarkComputerChosen);
}

}  // namespace
}  // namespace quorvel::opponent
