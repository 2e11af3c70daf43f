#include <gtest/gtest.h>

#include "ScriptWorld.h"

namespace quorvel::scripting::testing {
namespace {

using A = ScriptArrays;

std::string show(const vbs::Variant& array) {
    std::string out;
    const auto* data = array.rawArray();
    for (const auto& item : data->items) {
        if (!out.empty()) out += ",";
        out += item.isEmpty() ? "_" : item.toUtf8();
    }
    return out;
}

TEST(ScriptArrays, EventArgumentsAreSeenFromTheScriptsOwnSide) {
    struct Case {
        std::vector<int> args;
        const char* player;
        const char* computer;
    };
    const std::vector<Case> cases = {
        {{}, "0", "0"},
        {{2, 5, 3, 1, 2}, "5,3,1,2", "3,5,2,1"},
        {{3, 5, 3, 1, 2}, "5,3,1,2", "3,5,2,1"},
        {{4, 5, 3, 1, 2}, "5,3,1,2", "3,5,2,1"},
        {{70, 5, 3, 1, 2}, "5,3,1,2", "3,5,2,1"},
        {{71, 6, 0, 3, 0}, "6,0,3,0", "0,6,0,3"},
        {{41, -1, 1, 2}, "1,1,2", "2,1,2"},
        {{41, -2, 1, 3}, "2,1,3", "1,1,3"},
        {{46, -2, 1, 1, 4, 0, 0}, "2,1,1,4,0,0", "1,1,1,4,0,0"},
        {{46, -1, 2, 2, 3, 1, 1}, "1,2,2,3,1,1", "2,2,2,3,2,1"},
        {{46, -2, 1, 3, 9, 2, 4}, "2,1,3,9,2,4", "1,1,3,9,1,4"},
        {{48, -1, 1, 3, 2, 1}, "1,1,3,2,1", "2,1,3,1,1"},
        {{48, -2, 3, 1, 0, 0}, "2,3,1,0,0", "1,3,1,0,0"},
        {{62, 3, 4, 1, 2, 0}, "3,4,1,2,0", "4,3,2,1,0"},
        {{76, 1, 1, 0}, "1,1,BX", "2,1,BX"},
        {{77, 0, 2, 0}, "0,2,BX", "1,2,BX"},
        {{17, 1, 2, 3}, "1,2,3", "1,2,3"},
        {{47, 2, 3}, "2,3", "2,3"},
    };
    ScriptWorld w;
    w.start(3);
    w.scripts.state().phaseEventStatusName = "BX";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? 0 : c.args[0]);
        w.scripts.BuildScriptArrays(1, c.args, 1);
        EXPECT_EQ(show(w.scripts.arrays()[A::ZRTVSStageNum]), c.player);
        w.scripts.BuildScriptArrays(2, c.args, 1);
        EXPECT_EQ(show(w.scripts.arrays()[A::ZRTVSStageNum]), c.computer);
    }
}

TEST(ScriptArrays, TheStepIsSeenFromTheOwnSide) {
    struct Case {
        int phase;
        int side;
        const char* elements;  // 12, 13, 16
    };
    const std::vector<Case> cases = {
        {3, 1, "2,0,0"}, {1, 1, "3,1,1"}, {1, 2, "4,2,2"}, {2, 2, "3,1,2"},
        {4, 1, "1,0,0"}, {6, 2, "1,0,0"}, {5, 1, "0,0,0"},
    };
    ScriptWorld w;
    w.start(1);
    w.battle.state().initiative = 1;
    for (const auto& c : cases) {
        w.battle.state().battlePhase = c.phase;
        w.scripts.BuildScriptArrays(c.side, {}, 1);
        const auto& s = w.scripts.arrays()[A::ZRTAtkingVSS];
        EXPECT_EQ(s.at({12}).toUtf8() + "," + s.at({13}).toUtf8() + "," + s.at({16}).toUtf8(), c.elements)
            << "phase " << c.phase << " side " << c.side;
    }
}

TEST(ScriptArrays, RecordsHpCardsAndLampsFollowTheView) {
    ScriptWorld w;
    w.info.at(1, 1, cell::personname) = "us";
    w.info.at(2, 3, cell::personname) = "them";
    w.start(3);
    auto& b = w.battle.state();
    b.slotOrder[2][2] = 3;
    b.slotOrder[2][3] = 2;
    b.hp[2][3] = 4;
    b.cards.cell(1, battle::kUpperKind) = "HPW";
    b.cards.cell(1, battle::kUpperValue) = "3x";
    b.cards.cell(1, battle::kLowerKind) = "ATK-槍";
    b.cards.cell(1, battle::kOwner) = "1";
    b.skillLamp[2][1][6][1] = 1;
    w.scripts.state().skillInformationRecord[2][1][6] = "kept";

    w.scripts.BuildScriptArrays(2, {}, 2);
    const auto& arrays = w.scripts.arrays();
    EXPECT_EQ(arrays[A::ZRTPersonVS].at({2, 1, 1, 1, 1}).toUtf8(), "us");
    EXPECT_EQ(arrays[A::ZRTPersonVS].at({1, 2, 1, 1, 1}).toUtf8(), "them");
    EXPECT_EQ(arrays[A::ZRTAtkingVSF].at({1, 2, 1}).toInt32(), 4);
    EXPECT_EQ(arrays[A::ZRTAtkingVSS].at({0}).toInt32(), 2);
    const auto& cards = arrays[A::ZRTPageCardNumVS];
    EXPECT_EQ(cards.at({1, 1}).toInt32(), 0);  // HPW has no script code
    EXPECT_EQ(cards.at({1, 2}).toDouble(), 3.0);
    EXPECT_EQ(cards.at({1, 3}).toInt32(), 5);
    EXPECT_EQ(cards.at({1, 5}).type(), vbs::VarType::Integer);
    EXPECT_EQ(cards.at({1, 5}).toInt32(), 2);  // the player's card is the other side's
    EXPECT_EQ(arrays[A::AtkingckVSS].at({6, 1}).toInt32(), 1);
    EXPECT_EQ(arrays[A::AtkingckVSF].at({6, 1}).toUtf8(), "kept");
    // No buff anywhere: one empty column.
    EXPECT_EQ(arrays[A::ZRTPersonBuffVSF].rawArray()->bounds[2].count, 1);
    EXPECT_TRUE(arrays[A::ZRTPersonBuffVSF].at({1, 1, 1, 1}).isEmpty());

    w.scripts.BuildScriptArrays(1, {}, 1);
    EXPECT_EQ(w.scripts.arrays()[A::ZRTPageCardNumVS].at({1, 5}).type(), vbs::VarType::Double);
    EXPECT_EQ(w.scripts.arrays()[A::ZRTPageCardNumVS].at({1, 5}).toDouble(), 1.0);
}

TEST(ScriptArrays, BuffColumnsGrowToTheLargestCollection) {
    ScriptWorld w;
    w.start(3);
    w.scripts.state().statusCollections[1][1] = {{"B1", 2, 3, ""}, {"B2", 1, 1, ""}};
    w.scripts.state().statusCollections[2][2] = {{"C1", 5, 6, ""}};
    w.scripts.BuildScriptArrays(2, {}, 1);
    const auto& f = w.scripts.arrays()[A::ZRTPersonBuffVSF];
    const auto& s = w.scripts.arrays()[A::ZRTPersonBuffVSS];
    EXPECT_EQ(f.rawArray()->bounds[2].count, 2);
    EXPECT_EQ(s.at({2, 1, 2}).toUtf8(), "B2");
    EXPECT_EQ(f.at({2, 1, 1, 2}).toInt32(), 3);
    EXPECT_EQ(s.at({1, 2, 1}).toUtf8(), "C1");
    EXPECT_TRUE(s.at({1, 2, 2}).isEmpty());
}

}  // namespace
}  // namespace quorvel::scripting::testing
