/*
 * Checks how reaction commands change the verdicts pending while they run, how move and initiative
 * commands fill the side adjustments, and how dice-total commands build the totals' formula lists.
 * Each check registers a verdict with PendingScope, or reads adjusted() or totals(), then runs a
 * command list through CommandWorld::run at one event code and compares what the commands wrote.
 * Bad arguments go through fatal(), which returns the error report as text.
 */
#include <gtest/gtest.h>

#include <utility>

#include "CommandWorld.h"
#include "battle/Totals.h"
#include "battle/Verdicts.h"
#include "scripting/ScriptIndex.h"
#include "support/BattleInternals.h"

namespace quorvel::scripting::testing {
namespace {

// The reaction commands answer the event pending while they run, as its raise would see it.
TEST(ValueCommands, PendingDamageAndHeal) {
    // One damage command list with the event it runs at, and the pending verdict's expected
    // changed flag, amount and cancelled flag.
    struct Case {
        const char* list;
        int code;
        battle::DamageType type;  // of the pending damage, 4 points
        bool changed;
        int amount;
        bool cancelled;
    };
    using battle::kBattleDamage, battle::kDirectDamage, battle::kLethalDamage;
    // The first two rows hold the same two commands in opposite order and end at 5 and 7, so order
    // matters; the pending amount always starts at 4.
    const std::vector<Case> cases = {
        {"EventBloodActionChange#1,2=EventBloodActionChange#3,5=", 46, kBattleDamage, true, 5, false},
        {"EventBloodActionChange#3,5=EventBloodActionChange#1,2=", 46, kDirectDamage, true, 7, false},
        {"EventBloodActionChange#2,1.5=", 46, kBattleDamage, true, 2, false},  // 4 - 1.5 rounds to even
        {"EventBloodActionChange#1,2=", 46, kLethalDamage, true, 4, false},    // a kill is stopped, amount kept
        {"EventBloodActionChange#9,2=", 46, kBattleDamage, true, 4, false},
        {"EventBloodActionChange#1,2=", 47, kBattleDamage, false, 4, false},  // not at this event
        {"EventBloodActionOff#=", 46, kBattleDamage, false, 4, false},        // no field
        {"EventBloodActionOff#0=EventBloodActionChange#3,9=", 46, kBattleDamage, true, 9, true},
    };
    // Each case gets a fresh world, so no verdict or adjustment carries over from the previous
    // case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        CommandWorld w;
        // Starts unchanged, uncancelled, side 1, with 4 points of the case's damage type.
        battle::DamageVerdict pending{false, false, 1, 1, c.type, 4};
        // While the scope lives, the commands write into this local verdict, so the expectations
        // below read it directly.
        battle::PendingScope scope(internals(w.battle).pendingVerdicts().damage, pending);
        w.run(c.list, c.code);
        EXPECT_EQ(pending.changed, c.changed);
        EXPECT_EQ(pending.amount, c.amount);
        EXPECT_EQ(pending.cancelled, c.cancelled);
        // No command may move the damage to the other side or change its type.
        EXPECT_EQ(pending.side, 1);
        EXPECT_EQ(pending.type, c.type);
    }

    // One world serves both runs below; the heal and veto scopes stay open across them.
    CommandWorld w;
    // The heal starts at 3; the change command below leaves it at 2, and the off command cancels
    // it even with a non-numeric argument.
    battle::HealVerdict heal{false, false, 3};
    battle::Veto distance, revival;
    auto& verdicts = internals(w.battle).pendingVerdicts();
    battle::PendingScope healScope(verdicts.heal, heal);
    battle::PendingScope distanceScope(verdicts.distance, distance);
    battle::PendingScope revivalScope(verdicts.resurrect, revival);
    w.run("EventHPLActionChange#2,1=EventHPLActionOff#x=", 48);
    EXPECT_TRUE(heal.changed);
    EXPECT_EQ(heal.amount, 2);
    EXPECT_TRUE(heal.cancelled);
    // At event 47 the move command cancels the distance veto, while the resurrect veto stays
    // uncancelled.
    w.run("EventMoveActionOff#1=EventPersonResurrectActionOff#1=", 47);
    EXPECT_TRUE(distance.cancelled);
    EXPECT_FALSE(revival.cancelled);
}

// Turn the adjustment structs into pairs, so EXPECT_EQ can compare them and print them on failure.
std::pair<int, bool> adjust(const battle::SideAdjust& a) { return {a.change, a.replaces}; }
std::pair<bool, int> choice(const battle::MoveOverride& o) { return {o.overrides, o.choice}; }

TEST(ValueCommands, MoveStepChangesFromEitherSide) {
    using battle::kPlayer, battle::kComputer;
    CommandWorld w;
    // The computer's script: target 1 is the computer.
    w.run("PersonMoveControl#1,3,4=PersonMoveControl#1,1,2=PersonMoveControl#2,1,2=", 2, 2);
    EXPECT_EQ(adjust(w.adjusted().movePoints[kPlayer]), std::pair(2, false));
    EXPECT_EQ(adjust(w.adjusted().movePoints[kComputer]), std::pair(4, true));
    w.run("PersonMoveActionChange#2,3=PersonAttackFirstControl#1=", 3, 2);
    EXPECT_EQ(choice(w.adjusted().moveOverride[kPlayer]), std::pair(true, 3));
    EXPECT_EQ(choice(w.adjusted().moveOverride[kComputer]), std::pair(false, 0));
    EXPECT_EQ(w.adjusted().forcedFirstAttacker, 2);
    // This run and the next use the player's script, on the same world as before.
    w.run("PersonAttackFirstControl#7=PersonMoveActionChange#1,5=", 70);
    EXPECT_EQ(w.adjusted().forcedFirstAttacker, 0);
    EXPECT_EQ(choice(w.adjusted().moveOverride[kPlayer]), std::pair(true, 0));
    // The earlier player change of 2 survives, because this command does nothing at event 71.
    w.run("PersonMoveControl#1,1,1=", 71);  // not at this event
    EXPECT_EQ(w.adjusted().movePoints[kPlayer].change, 2);

    // A one-member team: the move choice is stored, but its override flag stays false.
    CommandWorld alone(1);
    alone.run("PersonMoveActionChange#1,2=PersonMoveActionChange#1,4=", 2);
    EXPECT_EQ(choice(alone.adjusted().moveOverride[kPlayer]), std::pair(false, 4));

    // The first command takes effect before the second fails on side 3; the whole report text is
    // compared.
    EXPECT_EQ(w.fatal("EventPlayerAllActionOff#1=EventPlayerAllActionOff#3=", 1),
              "執行階段錯誤(04-1-EventPlayerAllActionOff-1)：\n指令於執行時發生錯誤。\n\n(5):the target side is neither 1 nor 2");
    EXPECT_TRUE(w.adjusted().actionsCancelled[kPlayer]);
    EXPECT_FALSE(w.adjusted().actionsCancelled[kComputer]);
}

TEST(ValueCommands, TotalsModifiers) {
    CommandWorld w;
    w.run("EventTotalDiceChange#2,3,2.5=EventTotalDiceChange#2,7,1=EventTotalDiceChange#1,6,4=", 45);
    EXPECT_EQ(internals(w.battle).totals().formulaList(1, 2, 3), "*2.5=");
    EXPECT_EQ(internals(w.battle).totals().formulaList(1, 1, 3), "@4=");
    // The list runs as side 2's passive skill 5, whose lamp is still off.
    w.run("EventTotalDiceChange#1,1,1=", 45, ScriptId::passive(2, 1, 5));
    EXPECT_EQ(internals(w.battle).totals().formulaList(2, 2, 2), "");  // an unlit passive's command is skipped
    // Lighting that lamp lets the same command through on the next run.
    w.b().skillLamp[2][1][5][1] = 1;
    w.run("EventTotalDiceChange#1,1,1=", 45, ScriptId::passive(2, 1, 5));
    EXPECT_EQ(internals(w.battle).totals().formulaList(2, 2, 2), "+1=");
    w.run("EventPersonAbilityDiceChange#2,1,2=EventPersonAbilityDiceChange#1,3,1=EventPersonAbilityDiceChange#1,2,5=", 45);
    EXPECT_EQ(adjust(w.adjusted().abilityDice[battle::kPlayer]), std::pair(1, true));
    EXPECT_EQ(adjust(w.adjusted().abilityDice[battle::kComputer]), std::pair(2, false));

    // Each bad list ends in an error report; only a telling fragment is matched: the failing
    // command, a type mismatch or an overflow.
    EXPECT_NE(w.fatal("EventTotalDiceChange#5,3,1=", 45).find("EventTotalDiceChange-1)"), std::string::npos);
    EXPECT_NE(w.fatal("PersonMoveControl#1,x,1=", 2).find("(13):Type mismatch"), std::string::npos);
    EXPECT_NE(w.fatal("EventBloodActionChange#1,40000=", 46).find("(6):Overflow"), std::string::npos);
}

}  // namespace
}  // namespace quorvel::scripting::testing
