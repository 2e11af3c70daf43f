#include <gtest/gtest.h>

#include "../support/CommaLocale.h"
#include "opponent/SkillAnswers.h"

namespace quorvel::opponent {
namespace {

TEST(SkillAnswers, FirstWellFormedRecordCounts) {
    struct Case {
        const char* list;
        std::vector<int> fields;  // empty: no record
    };
    const Case cases[] = {
        {"EventActiveAIScore#1,1=", {1, 1}},
        {"X#1=EventActiveAIScore#1,1,2,9", {1, 1, 2, 9}},  // no trailing "="
        {"EventActiveAIScore#3=EventActiveAIScore#1,1=", {3}},
        {"EventActiveAIScore# 2.5 ,1.5=", {2, 2}},  // halves to the even neighbour
        {"EventActiveAIScore#1,1#ignored", {1, 1}},
        {"EventActiveAIScore#1,7,2", {1, 7, 2}},
        {"eventactiveaiscore#1,1", {}},  // the name is matched exactly
        {"EventActiveAIScore", {}},
        {"", {}},
        // Malformed records are passed over; a later good one counts.
        {"EventActiveAIScore#1=EventActiveAIScore#1,1,3", {1, 1, 3}},
        {"EventActiveAIScore#1,x=EventActiveAIScore#3", {3}},
        {"EventActiveAIScore#=", {}},
        {"EventActiveAIScore#1,1,40000", {}},
        {"EventActiveAIScore#1,,2", {}},
        // Each field is a number as a script reads one.
        {"EventActiveAIScore#1,1,&H2,&O3", {1, 1, 2, 3}},
        {"EventActiveAIScore#1,1,2E0, 3d0", {1, 1, 2, 3}},
        {"EventActiveAIScore#&HFFFF", {-1}},  // a 16-bit hexadecimal
        {"EventActiveAIScore#1,1,0x10", {}},
        {"EventActiveAIScore#1,1,inf", {}},
        {"EventActiveAIScore#1,1,nan", {}},
        {"EventActiveAIScore#1,1,1e999", {}},
    };
    test::inBothLocales([&] {
        for (const Case& c : cases) {
            const auto record = findScoreRecord(c.list);
            if (c.fields.empty()) {
                EXPECT_FALSE(record) << c.list;
            } else {
                ASSERT_TRUE(record) << c.list;
                EXPECT_EQ(record->fields, c.fields) << c.list;
            }
        }
    });
}

TEST(SkillAnswers, TotalsChangesWeighTheScore) {
    const FrontStats stats{4, 3, 6};  // own DEF, other DEF, other ATK
    struct Case {
        int score;
        const char* list;
        PlanMode mode;
        int want;
    };
    const Case cases[] = {
        {7, "EventTotalDiceChange#1,1,3=EventTotalDiceChange#2,3,2=", PlanMode::Attack, 5},
        {7, "EventTotalDiceChange#2,1,3", PlanMode::Attack, 4},
        {7, "EventTotalDiceChange#1,2,3=X#1,1,1", PlanMode::Attack, 4},
        {7, "EventTotalDiceChange#2,2,3", PlanMode::Attack, 10},
        {7, "EventTotalDiceChange#1,3,2.5", PlanMode::Attack, 18},   // 17.5 to the even 18
        {-7, "EventTotalDiceChange#1,4,2", PlanMode::Attack, -3},    // truncated toward zero
        {7, "EventTotalDiceChange#1,5,2.5", PlanMode::Attack, 3},    // the divisor rounds to 2
        {7, "EventTotalDiceChange#1,0,2", PlanMode::Attack, 3},
        {7, "EventTotalDiceChange#1,1.5,2", PlanMode::Attack, 3},
        {7, "EventTotalDiceChange#2,4,2", PlanMode::Attack, 14},
        {7, "EventTotalDiceChange#1,6,12", PlanMode::Attack, 12},
        {7, "EventTotalDiceChange#2,6,2", PlanMode::Attack, 14},     // (3 - 2) * 2 + 7 + 5
        {7, "EventTotalDiceChange#1,6,12", PlanMode::Defence, 8},    // 12 - own DEF
        {7, "EventTotalDiceChange#2,6,2", PlanMode::Defence, 20},    // (6 - 2) * 2 + 7 + 5
        {7, "EventTotalDiceChange#1,6,12", PlanMode::Move, 7},
        {7, "EventTotalDiceChange#1,7,12", PlanMode::Attack, 7},
        {7, "EventTotalDiceChange#3,1,12", PlanMode::Attack, 7},
        // Faults a script can make: no crash, no overflow.
        {7, "EventTotalDiceChange#1,4,0.4", PlanMode::Attack, 7},
        {7, "EventTotalDiceChange#1,1", PlanMode::Attack, 7},
        {30000, "EventTotalDiceChange#1,1,30000", PlanMode::Attack, 32767},
        {-30000, "EventTotalDiceChange#1,3,1e300", PlanMode::Attack, -32768},
        {-32768, "EventTotalDiceChange#1,4,-1", PlanMode::Attack, 32767},
        {9, "EventTotalDiceChange#1,4,1e30", PlanMode::Attack, 0},
    };
    test::inBothLocales([&] {
        for (const Case& c : cases) EXPECT_EQ(applyTotalsChanges(c.score, c.list, c.mode, stats), c.want) << c.list;
    });
    // However long the list, every command is weighed in order; those passed over change nothing.
    std::string list = "EventTotalDiceChange#3,1,1=";
    for (int k = 0; k < 100000; ++k) list += "EventTotalDiceChange#1,1,1=";
    EXPECT_EQ(applyTotalsChanges(0, list + "EventTotalDiceChange#1,4,7=", PlanMode::Attack, stats), 32767 / 7);
}

}  // namespace
}  // namespace quorvel::opponent
