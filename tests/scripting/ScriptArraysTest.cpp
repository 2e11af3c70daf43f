/*
 * Checks ScriptArrays, the arrays a skill script is handed, as BuildScriptArrays fills them from
 * the battle state, the character info and the script state for one side. The tests set
 * ScriptWorld's info and state, build for a side, and read single elements back: event arguments,
 * the step, records, cards, lamps and buff columns as that side sees them. Two tests go further: a
 * script writes into its arrays and the next run must not see it, and 300 random changes check
 * that rebuilding a kept set of arrays always equals building a new one. BuildScriptArrays runs
 * before each script run, as in the battle.
 */
#include <gtest/gtest.h>

#include <random>

#include "ScriptWorld.h"
#include "scripting/ScriptIndex.h"
#include "scripting/ScriptRuns.h"
#include "support/BattleInternals.h"

namespace quorvel::scripting::testing {
namespace {

using A = ScriptArrays;

// Reads rawArray without checking, so it is only given arrays; empty items show as "_", so a
// missing element still keeps its place in the list.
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
    // The first argument is the event code and is dropped. For code 2 the two pairs of numbers
    // trade places for side 2 (5,3,1,2 reads 3,5,2,1); for 41 a side given as -1 reads 1 for side
    // 1 and 2 for side 2; codes 17 and 47 read the same on both sides; no arguments at all gives a
    // single 0.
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
    // Codes 76 and 77 end in this name, so it is set before the cases run.
    w.scripts.state().eventStatusName = "BX";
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
    // With initiative 1, the same phase reads differently for each side: phase 1 gives element 12
    // as 3 for side 1 but 4 for side 2, and phase 5 gives zeros.
    const std::vector<Case> cases = {
        {3, 1, "2,0,0"}, {1, 1, "3,1,1"}, {1, 2, "4,2,2"}, {2, 2, "3,1,2"},
        {4, 1, "1,0,0"}, {6, 2, "1,0,0"}, {5, 1, "0,0,0"},
    };
    ScriptWorld w;
    w.start(1);
    internals(w.battle).state().initiative = 1;
    for (const auto& c : cases) {
        internals(w.battle).state().battlePhase = c.phase;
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
    auto& b = internals(w.battle).state();
    // Side 2's slots 2 and 3 trade places, and its slot 3 gets HP 4.
    b.slotOrder[2][2] = 3;
    b.slotOrder[2][3] = 2;
    b.hp[2][3] = 4;
    b.cards[1].upper = {battle::FaceKind::Hpw, 3};
    b.cards[1].lower.kind = battle::FaceKind::Spear;
    b.cards[1].owner = 1;
    b.skillLamp[2][1][6][1] = 1;
    w.scripts.state().skillInformationRecord[2][1][6] = vbs::Variant::fromUtf8("kept");

    // Seen from side 2, that side is first index 1 and side 1 is index 2: "us" (side 1, slot 1)
    // lands at {2,1,…}, and "them" (side 2, slot 3, now in place 2) at {1,2,…}, with its HP 4 at
    // {1,2,1}.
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
    // Lamp and information record of side 2, slot 1, skill 6 both land at {6,1}.
    EXPECT_EQ(arrays[A::AtkingckVSS].at({6, 1}).toInt32(), 1);
    EXPECT_EQ(arrays[A::AtkingckVSF].at({6, 1}).toUtf8(), "kept");
    // No buff anywhere: one empty column.
    EXPECT_EQ(arrays[A::ZRTPersonBuffVSF].rawArray()->bounds[2].count, 1);
    EXPECT_TRUE(arrays[A::ZRTPersonBuffVSF].at({1, 1, 1, 1}).isEmpty());

    // From side 1 the same card's owner reads 1 and comes as a Double, where side 2's mirrored
    // owner came as an Integer.
    w.scripts.BuildScriptArrays(1, {}, 1);
    EXPECT_EQ(w.scripts.arrays()[A::ZRTPageCardNumVS].at({1, 5}).type(), vbs::VarType::Double);
    EXPECT_EQ(w.scripts.arrays()[A::ZRTPageCardNumVS].at({1, 5}).toDouble(), 1.0);
}

TEST(ScriptArrays, BuffColumnsGrowToTheLargestCollection) {
    ScriptWorld w;
    w.start(3);
    // Side 1, slot 1 holds two buffs and side 2, slot 2 one, so every slot gets two buff columns.
    w.scripts.state().statusCollections[1][1] = {{"B1", 2, 3, ""}, {"B2", 1, 1, ""}};
    w.scripts.state().statusCollections[2][2] = {{"C1", 5, 6, ""}};
    w.scripts.BuildScriptArrays(2, {}, 1);
    const auto& f = w.scripts.arrays()[A::ZRTPersonBuffVSF];
    const auto& s = w.scripts.arrays()[A::ZRTPersonBuffVSS];
    EXPECT_EQ(f.rawArray()->bounds[2].count, 2);
    EXPECT_EQ(s.at({2, 1, 2}).toUtf8(), "B2");
    EXPECT_EQ(f.at({2, 1, 1, 2}).toInt32(), 3);
    // C1 of side 2, slot 2 sits in own-side place 2; its second column stays empty because that
    // collection is shorter.
    EXPECT_EQ(s.at({1, 2, 1}).toUtf8(), "C1");
    EXPECT_TRUE(s.at({1, 2, 2}).isEmpty());
}

// Bounds, then each element's type and text: what a script can tell of an array.
std::string describe(const vbs::Variant& array) {
    // The type goes in as its number, so a 1 held as an Integer and a 1 held as a Double differ.
    if (!array.isArray()) return "not an array";
    std::string out;
    for (const auto& b : array.rawArray()->bounds) out += std::to_string(b.lower) + "+" + std::to_string(b.count) + " ";
    for (const auto& item : array.rawArray()->items)
        out += std::to_string(static_cast<int>(item.type())) + ":" + (item.isEmpty() ? "" : item.toUtf8()) + ";";
    return out;
}

// An author's skill that writes into every array it is handed at event 10, keeps a copy of the
// card array at 12, and at 11 and 13 says what it sees.
const char* const kWritingSkill =
    "Dim kept\r\n"
    "Function atking(oNs, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, st)\r\n"
    "  Select Case oNs\r\n"
    "    Case 10\r\n"
    "      a1(1, 1, 1, 1, 1) = \"mine\" : a2(1, 2) = 99 : a3(1, 1) = 42 : a5(1, 1, 1) = \"gone\"\r\n"
    "      a6(1, 1) = 7 : a7(1, 1) = \"seen\" : a8(1, 1, 1) = 1234 : a9(9) = 77 : a10(1, 1, 1) = \"odd\"\r\n"
    "      st(1) = 55 : ReDim a4(3)\r\n"
    "    Case 11\r\n"
    "      atking = a1(1, 1, 1, 1, 1) & \",\" & a2(1, 2) & \",\" & a3(1, 1) & \",\" & a5(1, 1, 1) & \",\" & a6(1, 1) & \",\" & _\r\n"
    "               a7(1, 1) & \",\" & a8(1, 1, 1) & \",\" & a9(9) & \",\" & a10(1, 1, 1) & \",\" & st(1) & \",\" & UBound(a4, 3)\r\n"
    "    Case 12\r\n"
    "      kept = a2\r\n"
    "    Case 13\r\n"
    "      atking = kept(1, 2) & \",\" & a2(1, 2)\r\n"
    "  End Select\r\n"
    "End Function\r\n";

TEST(ScriptArrays, WhatARunWritesIntoItsArraysStaysWithThatRun) {
    ScriptWorld w;
    std::string script = activeScript("A1", "10");
    // Keeps the header that activeScript writes and cuts its atking function, so the writing
    // skill's atking takes its place.
    script.erase(script.find("Function atking"));
    w.skill(1, 1, 1, "A1", script + kWritingSkill);
    w.info.at(1, 1, cell::personname) = "us";
    w.start(3);
    auto& b = internals(w.battle).state();
    b.cards[1].upper.value = 3;
    b.turnNumber = 4;
    w.scripts.state().actualStatus[1][1].name = "Calm";
    w.scripts.state().skillInformationRecord[1][1][1] = vbs::Variant::fromUtf8("rec");
    auto run = [&](int phase) {
        w.scripts.BuildScriptArrays(1, {}, 1);
        return w.scripts.runs().RunAtkingScript(ScriptId::active(1, 1, 1), {phase});
    };
    const std::string untouched = run(11);
    // Each value comes from the world set above: the name "us", the card value 3, the record
    // "rec", the turn number 4 and the status "Calm". Case 10 writes over the same places and
    // ReDims a4, so an equal answer afterwards shows that none of those writes stayed.
    EXPECT_EQ(untouched, "us,3,0,,0,rec,10,4,Calm,0,1");
    run(10);
    EXPECT_EQ(run(11), untouched);
    // Both sides' runs take turns, as in a battle.
    w.scripts.BuildScriptArrays(2, {}, 1);
    EXPECT_EQ(run(11), untouched);

    // A copy the script keeps is its own: the battle's changes reach the arrays, not the copy.
    run(12);
    b.cards[1].upper.value = 5;
    EXPECT_EQ(run(13), "3,5");
}

TEST(ScriptArrays, KeptArraysAlwaysMatchAFreshBuild) {
    ScriptWorld w;
    w.start(3);
    auto& b = internals(w.battle).state();
    auto& sc = w.scripts.state();
    std::mt19937 random(29);
    // A number from 0 to n - 1, drawn from the seeded generator, so every run of the test makes
    // the same 300 steps.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::vector<std::string> texts = {"", "1", "2", "3x", "DEF", "MOV", "ATK-劍", "HPW", "名前", "-4.5"};
    auto text = [&] { return texts[static_cast<std::size_t>(pick(static_cast<int>(texts.size())))]; };
    const std::string folder = "C:\\game\\";
    ScriptArrays kept;
    std::vector<vbs::Variant> held;  // copies that others keep, as the opponent's snapshot does
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        // Each step makes one kind of change: info cells, cleared slots, card faces and owners,
        // the number of card rows, slot order, buffs, statuses with records and HP, or writes into
        // the kept arrays.
        switch (pick(8)) {
        case 0:
            for (int k = pick(40); k >= 0; --k) w.info.at(1 + pick(2), 1 + pick(3), 1 + pick(4), 1 + pick(30), 1 + pick(11)) = text();
            break;
        case 1:
            if (pick(6) == 0) w.info.clearSlot(1 + pick(2), 1 + pick(3));
            else  // more changes than the record lists
                for (int k = 0; k < 8000; ++k) (void)w.info.at(1, 1, 1, 1, 1);
            break;
        case 2:
            for (int k = pick(10); k >= 0; --k) {
                // Rows 1 to cardRows.last, both ends included.
                battle::CardRecord& card = b.cards[1 + pick(b.cardRows.last + 1)];
                const auto kind = static_cast<battle::FaceKind>(pick(10));
                const int value = pick(5) - 1;
                switch (pick(6)) {
                    case 0: card.upper.kind = kind; break;
                    case 1: card.upper.value = value; break;
                    case 2: card.lower.kind = kind; break;
                    case 3: card.lower.value = value; break;
                    case 4: card.owner = pick(3); break;
                    default: card.place = static_cast<battle::CardPlace>(pick(6)); break;
                }
            }
            break;
        case 3:
            // Moves the last row by -2 to +2 and never lets it fall below 0.
            b.cardRows.last = std::max(b.cardRows.last + pick(5) - 2, 0);
            break;
        case 4: {
            const int side = 1 + pick(2);
            std::array<int, 3> order{1, 2, 3};
            std::shuffle(order.begin(), order.end(), random);
            b.teamState[side].frontSlot = order[0];
            b.slotOrder[side][2] = order[1];
            // One time in four the third place is left empty as 0.
            b.slotOrder[side][3] = pick(4) == 0 ? 0 : order[2];
            break;
        }
        case 5: {
            auto& buffs = sc.statusCollections[1 + pick(2)][1 + pick(3)];
            buffs.resize(static_cast<std::size_t>(pick(4)));
            for (auto& buff : buffs) buff = {text(), pick(9), pick(9), ""};
            break;
        }
        case 6:
            {
                const std::string given = text();
                ActualStatus& status = sc.actualStatus[1 + pick(2)][1 + pick(3)];
                (pick(2) ? status.name : status.text) = given;
            }
            sc.skillInformationRecord[1 + pick(2)][1 + pick(3)][1 + pick(8)] = vbs::Variant::fromUtf8(text());
            b.hp[1 + pick(2)][1 + pick(3)] = pick(20);
            break;
        case 7:
            // A run writing into what it was handed, and someone keeping a copy.
            kept[ScriptArrays::ZRTPersonVS].at({1, 1, 1, 1, 1}) = vbs::Variant::integer(5);
            // Written only while a card row exists.
            if (b.cardRows.last > 0) kept[ScriptArrays::ZRTPageCardNumVS].at({1, 1}) = vbs::Variant::fromUtf8("x");
            held = {kept[ScriptArrays::ZRTPersonVS], kept[ScriptArrays::ZRTPageCardNumVS], kept[ScriptArrays::ZRTActualStatusVS]};
            break;
        }
        const int side = 1 + pick(2);
        // Either no event arguments, or event 76 naming side 0, 1 or 2.
        const std::vector<int> args = pick(2) ? std::vector<int>{} : std::vector<int>{76, pick(3), 1, 0};
        const ScriptArrays::Sources from{b, internals(w.battle).totals(), w.info, sc, folder};
        const int pos = 1 + pick(3);
        // kept is rebuilt over what earlier steps left in it, and fresh starts from nothing, each
        // from the same sources, side and position.
        kept.build(from, side, args, args.empty(), pos);
        ScriptArrays fresh;
        fresh.build(from, side, args, args.empty(), pos);
        for (int n = 0; n < ScriptArrays::kCount; ++n) {
            const auto name = static_cast<ScriptArrays::Name>(n);
            if (name == ScriptArrays::ZRTVSBuffNum) continue;
            ASSERT_EQ(describe(kept[name]), describe(fresh[name])) << ScriptArrays::name(name);
        }
    }
}

}  // namespace
}  // namespace quorvel::scripting::testing
