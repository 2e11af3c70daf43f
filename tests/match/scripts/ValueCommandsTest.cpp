/*
 * Runs script command lists through a CommandWorld at given event codes and checks what they write
 * into its records. These are pending damage and heal, cancellation flags, move-step adjustments,
 * first-attacker and ability-dice changes, totals formula lists, and the fatal message text for
 * bad arguments. Where one world is reused across runs, each expectation also shows what an
 * earlier run left behind.
 */
#include <gtest/gtest.h>

#include "CommandWorld.h"
#include "scripting/ScriptIndex.h"

namespace quorvel::scripting::testing {
namespace {

TEST(ValueCommands, PendingDamageAndHeal) {
    struct Case {
        const char* list;
        int code;
        int type;  // DamageType of the pending damage
        std::array<int, 5> record;
        int cancelled;
    };
    // Each case starts from damageRecord {0, 1, 1, type, 4}. It gives the record and the
    // damage-cancelled flag expected after the list runs at the given event code.
    const std::vector<Case> cases = {
        {"EventBloodActionChange#1,2=EventBloodActionChange#3,5=", 46, 1, {1, 1, 1, 1, 5}, 0},
        {"EventBloodActionChange#3,5=EventBloodActionChange#1,2=", 46, 2, {1, 1, 1, 2, 7}, 0},
        {"EventBloodActionChange#2,1.5=", 46, 1, {1, 1, 1, 1, 2}, 0},  // 4 - 1.5 rounds to even
        {"EventBloodActionChange#1,2=", 46, 3, {1, 1, 1, 3, 4}, 0},    // a kill is stopped, amount kept
        {"EventBloodActionChange#9,2=", 46, 1, {1, 1, 1, 1, 4}, 0},
        {"EventBloodActionChange#1,2=", 47, 1, {0, 1, 1, 1, 4}, 0},    // not at this event
        {"EventBloodActionOff#=", 46, 1, {0, 1, 1, 1, 4}, 0},          // no field
        {"EventBloodActionOff#0=EventBloodActionChange#3,9=", 46, 1, {1, 1, 1, 1, 9}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        CommandWorld w;
        // The fifth entry, 4, is the amount each case changes.
        w.r().damageRecord = {0, 1, 1, c.type, 4};
        w.run(c.list, c.code);
        EXPECT_EQ(w.r().damageRecord, c.record);
        EXPECT_EQ(w.r().damageCancelled, c.cancelled);
    }

    CommandWorld w;
    w.r().healRecord = {0, 3};
    // A change and an off command run in one list: the record becomes {1, 2} and the heal is
    // cancelled.
    w.run("EventHPLActionChange#2,1=EventHPLActionOff#x=", 48);
    EXPECT_EQ(w.r().healRecord, (std::array<int, 2>{1, 2}));
    EXPECT_EQ(w.r().healCancelled, 1);
    // The same world as the heal run. Only the move cancel is set here, and the resurrect flag
    // stays 0.
    w.run("EventMoveActionOff#1=EventPersonResurrectActionOff#1=", 47);
    EXPECT_EQ(w.r().moveCancelled, 1);
    EXPECT_EQ(w.r().resurrectCancelled, 0);
}

TEST(ValueCommands, MoveStepChangesFromEitherSide) {
    CommandWorld w;
    // The computer's script: target 1 is the computer.
    w.run("PersonMoveControl#1,3,4=PersonMoveControl#1,1,2=PersonMoveControl#2,1,2=", 2, 2);
    EXPECT_EQ(w.r().movePointsAdjust, (std::array<int, 4>{2, 4, 0, 1}));
    w.run("PersonMoveActionChange#2,3=PersonAttackFirstControl#1=", 3, 2);
    EXPECT_EQ(w.r().moveActionOverride, (std::array<int, 4>{1, 0, 3, 0}));
    EXPECT_EQ(w.r().forcedFirstAttacker, 2);
    // Run without a side argument: an out-of-range first attacker clears the forced value to 0.
    w.run("PersonAttackFirstControl#7=PersonMoveActionChange#1,5=", 70);
    EXPECT_EQ(w.r().forcedFirstAttacker, 0);
    EXPECT_EQ(w.r().moveActionOverride, (std::array<int, 4>{1, 0, 0, 0}));
    w.run("PersonMoveControl#1,1,1=", 71);  // not at this event
    EXPECT_EQ(w.r().movePointsAdjust[0], 2);

    CommandWorld alone(1);
    // Two changes for target 1 in one list: the later 4 replaces the earlier 2.
    alone.run("PersonMoveActionChange#1,2=PersonMoveActionChange#1,4=", 2);
    EXPECT_EQ(alone.r().moveActionOverride, (std::array<int, 4>{0, 0, 4, 0}));

    // The first command applies before the second one fails, so side 1's actions stay cancelled
    // after the fatal message.
    EXPECT_EQ(w.fatal("EventPlayerAllActionOff#1=EventPlayerAllActionOff#3=", 1),
              "執行階段錯誤(04-1-EventPlayerAllActionOff-1)：\n指令於執行時發生錯誤。\n\n(5):the target side is neither 1 nor 2");
    EXPECT_EQ(w.r().sideActionsCancelled[1], 1);
}

TEST(ValueCommands, TotalsModifiers) {
    CommandWorld w;
    w.run("EventTotalDiceChange#2,3,2.5=EventTotalDiceChange#2,7,1=EventTotalDiceChange#1,6,4=", 45);
    EXPECT_EQ(w.battle.totals().formulaList(1, 2, 3), "*2.5=");
    EXPECT_EQ(w.battle.totals().formulaList(1, 1, 3), "@4=");
    // The passive's lamp is not lit, so the command is skipped and the formula list stays empty.
    // Lighting the lamp below lets the same command add +1.
    w.run("EventTotalDiceChange#1,1,1=", 45, 2, passiveEngineIndex(2, 1, 5), 5);
    EXPECT_EQ(w.battle.totals().formulaList(2, 2, 2), "");  // an unlit passive's command is skipped
    w.b().skillLamp[2][1][5][1] = 1;
    w.run("EventTotalDiceChange#1,1,1=", 45, 2, passiveEngineIndex(2, 1, 5), 5);
    EXPECT_EQ(w.battle.totals().formulaList(2, 2, 2), "+1=");
    w.run("EventPersonAbilityDiceChange#2,1,2=EventPersonAbilityDiceChange#1,3,1=EventPersonAbilityDiceChange#1,2,5=", 45);
    EXPECT_EQ(w.r().abilityDiceAdjust, (std::array<int, 4>{1, 2, 1, 0}));

    // Bad arguments end in fatal messages: a target out of range, a non-number and a value too
    // large.
    EXPECT_NE(w.fatal("EventTotalDiceChange#5,3,1=", 45).find("EventTotalDiceChange-1)"), std::string::npos);
    EXPECT_NE(w.fatal("PersonMoveControl#1,x,1=", 2).find("(13):Type mismatch"), std::string::npos);
    EXPECT_NE(w.fatal("EventBloodActionChange#1,40000=", 46).find("(6):Overflow"), std::string::npos);
}

}  // namespace
}  // namespace quorvel::scripting::testing
