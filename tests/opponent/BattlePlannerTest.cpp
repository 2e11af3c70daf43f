/*
 * Tests the computer's card planner on hands dealt straight into the card table of a started
 * battle. plan() only reads state and returns a decision. Battle::planCards, using the planner set
 * through setPlanner, is what turns and marks the cards. BuffedEvents feeds a buff list for the
 * computer's front character, and HandFixture builds scheduler, random, view, events and battle in
 * that order because the battle takes all the others. WrongPlanner checks that a decision naming a
 * card the side does not hold is rejected before anything is marked.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "battle/Battle.h"
#include "battle/CardBoard.h"
#include "battle/HeadlessView.h"
#include "battle/MatchStartSteps.h"
#include "opponent/BattlePlanner.h"
#include "platform/Random.h"
#include "support/BattleInternals.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel::opponent {
namespace {

using namespace quorvel::battle;

// The buffs the script layer holds, as the planner reads them through the scripted events.
struct BuffedEvents : RecordingPhaseEvents {
    std::vector<HeldBuff> buffsOf(int side, int slot) const override {
        // Only the computer's slot 1 gets buffs; every other side and slot reads as unbuffed.
        return side == kComputer && slot == 1 ? computerFront : std::vector<HeldBuff>{};
    }
    std::vector<HeldBuff> computerFront;
};

// A started battle whose hands the test deals by hand, straight into the card table.
struct HandFixture {
    // The battle is declared last so that every part it takes is already built. random is seeded
    // with 11.
    HandFixture() : random(11), view(scheduler), battle(scheduler, random, view, events, GameOptions{}) {
        events.attach(battle);
        battle::MatchStartSteps(battle).startMatch({{{"us", 10, 3, 2, 1}}, {{"com", 10, 4, 1, 1}}});
    }

    BattleState& s() { return internals(battle).state(); }

    // Writes a card row as if dealt: both faces, owner, hand place, hand order, no mark and
    // rotation 1. It also raises the side's hand count by one.
    void deal(int side, int row, int order, std::string_view upKind, int upValue, std::string_view downKind, int downValue) {
        CardRecord& card = s().cards[row];
        card.upper = {faceKindOf(upKind), upValue};
        card.lower = {faceKindOf(downKind), downValue};
        card.owner = side;
        card.place = kInHand;
        card.order = order;
        card.mark = kMarkNone;
        s().cardRotation[row] = 1;
        ++s().handCount[side];
    }

    Scheduler scheduler;
    Random random;
    HeadlessView view;
    BuffedEvents events;
    Battle battle;
};

TEST(BattlePlanner, TheDecisionOnlyReadsAndTheBattleTurnsAndMarksTheComputersCards) {
    HandFixture f;
    f.s().battleDistance = 2;
    f.deal(kComputer, 5, 1, "MOV", 1, "ATK-槍", 1);
    f.deal(kComputer, 6, 2, "DEF", 3, "DEF", 3);
    BattlePlanner planner(f.random);
    // A copy of the sort lists, compared after planning to show that plan() writes nothing.
    const auto sortLists = f.s().cardSortBuffer;
    const CardDecision decision = planner.plan(internals(f.battle).state(), {kComputer, kPlanAttack, false, 7, {}});
    EXPECT_EQ(decision.play, (std::vector<PlannedCard>{{5, true}})) << "a card that adds nothing stays in hand";
    EXPECT_FALSE(decision.moveChoice);
    EXPECT_EQ(f.s().cards[5].upper.kind, FaceKind::Move) << "nothing is applied by the plan";
    EXPECT_EQ(f.s().cards[5].mark, kMarkNone);
    EXPECT_TRUE(f.s().cardSortBuffer == sortLists) << "reading the hand leaves the board's sort lists alone";

    f.battle.setPlanner(&planner);
    // planCards applies the decision. Card 5 is turned so that its spear face is up with rotation
    // 2, and it is marked chosen. Card 6 is left alone, and no sound plays.
    EXPECT_FALSE(internals(f.battle).planCards(kComputer, kPlanAttack, false));
    const CardTable& t = f.s().cards;
    EXPECT_EQ(t[5].upper, (battle::CardFace{FaceKind::Spear, 1}));
    EXPECT_EQ(t[5].lower.kind, FaceKind::Move);
    EXPECT_EQ(f.s().cardRotation[5], 2);
    EXPECT_EQ(t[5].mark, kMarkComputerChosen);
    EXPECT_EQ(t[6].mark, kMarkNone);
    EXPECT_TRUE(f.view.sounds.empty());
}

TEST(BattlePlanner, PlayerCardsAreMarkedToTurnFirstAndLeftAsTheyLie) {
    HandFixture f;
    f.s().battleDistance = 2;
    f.deal(kPlayer, 5, 1, "MOV", 1, "ATK-槍", 1);
    f.deal(kPlayer, 6, 2, "ATK-槍", 2, "DEF", 1);
    BattlePlanner planner(f.random);
    f.battle.setPlanner(&planner);
    // Player cards are only marked. The battle turns the first one later, when it plays it.
    internals(f.battle).planCards(kPlayer, kPlanAttack, false);
    const CardTable& t = f.s().cards;
    EXPECT_EQ(t[5].mark, kMarkAutoTurnFirst);
    EXPECT_EQ(t[5].upper.kind, FaceKind::Move) << "the battle turns it when it plays";
    EXPECT_EQ(f.s().cardRotation[5], 1);
    EXPECT_EQ(t[6].mark, kMarkAutoAsItLies);
}

TEST(BattlePlanner, MoveStepReadsTheHandInHandOrderAndReturnsTheChoice) {
    HandFixture f;
    f.s().battleDistance = 2;
    // Hand order differs from row order: the spear card comes first.
    f.deal(kComputer, 3, 2, "MOV", 2, "MOV", 2);
    f.deal(kComputer, 4, 1, "ATK-槍", 2, "DEF", 2);
    // The hand comes in order value, not row number, so row 4 with order 1 is first. frontAtk is
    // 4, the value given to the computer's member at startMatch.
    const PlanInput input = readPlanInput(internals(f.battle).state(), {kComputer, kPlanMove, false, 7, {}});
    ASSERT_EQ(input.hand.size(), 2U);
    EXPECT_EQ(input.hand[0].row, 4);
    EXPECT_EQ(input.frontAtk, 4);

    BattlePlanner planner(f.random);
    f.battle.setPlanner(&planner);
    // Moving away keeps the spear for a far attack (2 + ATK 4), better than defending with DEF 2.
    EXPECT_EQ(internals(f.battle).planCards(kComputer, kPlanMove, false), kMoveAway);
    EXPECT_EQ(f.s().cards[3].mark, kMarkComputerChosen);
    EXPECT_EQ(f.s().cards[4].mark, kMarkNone);
}

TEST(BattlePlanner, EqualOrderKeysReachThePlanAsTheHandIsAligned) {
    // The hand's swap sort is not stable: rows 4 and 7 share a key and come as 9, 7, 4, where a
    // stable sort would give 9, 4, 7. The computer's field card chosen to play joins its hand.
    HandFixture f;
    const int rows[3] = {4, 7, 9};
    const int orders[3] = {5, 5, 3};
    for (int i = 0; i < 3; ++i) f.deal(kPlayer, rows[i], orders[i], "DEF", 1, "DEF", 1);
    f.deal(kComputer, 20, 2, "DEF", 1, "DEF", 1);
    f.deal(kComputer, 21, 1, "DEF", 1, "DEF", 1);
    // Row 21 is on the field and marked chosen, so it joins the computer's hand in the plan input.
    // With order 1 it comes before row 20.
    f.s().cards.setPlace(21, kOnField);
    f.s().cards.setMark(21, kMarkComputerChosen);

    std::vector<int> planned;
    for (const HandCard& card : readPlanInput(internals(f.battle).state(), {kPlayer, kPlanAttack, false, 7, {}}).hand)
        planned.push_back(card.row);
    EXPECT_EQ(planned, (std::vector<int>{9, 7, 4}));
    // The board's own sort of the player's hand must list the same rows as the plan input, tie
    // order included.
    internals(f.battle).board().handSort(kPlayer);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f.s().cardSortBuffer[2][i + 1][1], planned[i]);

    planned.clear();
    for (const HandCard& card : readPlanInput(internals(f.battle).state(), {kComputer, kPlanAttack, false, 7, {}}).hand)
        planned.push_back(card.row);
    EXPECT_EQ(planned, (std::vector<int>{21, 20}));
}

TEST(BattlePlanner, TheMoveStepWeighsTheFrontCharactersBuffs) {
    // The hand that moves away above; a rooted front character cannot move, so it rests and
    // keeps its cards. The battle reads the buffs from the scripted events.
    HandFixture f;
    f.s().battleDistance = 2;
    f.deal(kComputer, 3, 2, "MOV", 2, "MOV", 2);
    f.deal(kComputer, 4, 1, "ATK-槍", 2, "DEF", 2);
    // With the rooted buff on the computer's front character, the same hand that moved away now
    // rests and marks nothing.
    f.events.computerFront = {{kBuffRooted, 0, 0, ""}};
    BattlePlanner planner(f.random);
    f.battle.setPlanner(&planner);
    EXPECT_EQ(internals(f.battle).planCards(kComputer, kPlanMove, false), kMoveRest);
    EXPECT_EQ(f.s().cards[3].mark, kMarkNone);
    EXPECT_EQ(f.s().cards[4].mark, kMarkNone);
}

TEST(BattlePlanner, AnEmptyHandMarksNothingAndChoosesNoMove) {
    HandFixture f;
    BattlePlanner planner(f.random);
    bool waited = false;
    // decideWith wraps the decision step, and the flag records whether a decision was ever
    // started.
    planner.decideWith = [&](const std::function<void()>& decide) {
        waited = true;
        decide();
    };
    f.battle.setPlanner(&planner);
    for (int side : {kPlayer, kComputer})
        EXPECT_FALSE(internals(f.battle).planCards(side, kPlanMove, false));
    EXPECT_FALSE(waited) << "nothing to think about";
    for (int row = 1; row <= f.s().cardRows.last; ++row) {
        EXPECT_NE(f.s().cards[row].mark, kMarkComputerChosen);
        EXPECT_NE(f.s().cards[row].mark, kMarkAutoAsItLies);
    }
}

// A planner whose decision names a card the side does not hold.
struct WrongPlanner : CardPlanner {
    // Always names row 6 as played without turning, with no move choice.
    CardDecision plan(const BattleState&, const battle::PlanRequest&) override { return {{{6, false}}, std::nullopt}; }
};

TEST(BattlePlanner, ADecisionNamingAnotherSidesCardIsAFault) {
    HandFixture f;
    f.deal(kPlayer, 6, 1, "DEF", 1, "DEF", 1);
    WrongPlanner planner;
    f.battle.setPlanner(&planner);
    // The throw comes before any card is marked, so row 6 keeps no mark.
    EXPECT_THROW(internals(f.battle).planCards(kComputer, kPlanAttack, false), std::logic_error);
    EXPECT_EQ(f.s().cards[6].mark, kMarkNone);
}

}  // namespace
}  // namespace quorvel::opponent
