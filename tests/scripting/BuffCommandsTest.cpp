/*
 * Tests the buff commands that skill lists and buff events issue: adding, refreshing, counting
 * down and removing buffs, which events each raises and in what order, and which buffs remain.
 * Each test builds a fresh StatusWorld, writes buff scripts into its Buff folder through
 * buffScript, seats characters and then either fills a collection directly or runs a list with act
 * or raise. Results are read back through happened (the events raised, in order), buffIds (each
 * held buff as name=value/count, the count being the number that event 50 lowers), the view's
 * icons and the dialogs' ended flag. In happened, an entry "code name" is an event put to a buff's
 * script and "code:text" is the announcement that follows it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "StatusWorld.h"
#include "support/BattleInternals.h"

namespace quorvel::scripting::testing {
namespace {

using Strings = std::vector<std::string>;

// Buffs of the catalogue: Guard counts down at event 50; Keep refuses every removal it is asked
// about; Plain and Other do nothing of their own.
void writeBuffs(StatusWorld& w) {
    // Guard listens to events 50, 72 and 73, but its answer is non-empty only at 50, where
    // BuffTurnEnd lowers its own count.
    w.write("Buff/guard.qvevsbf", buffScript("Guard", "50#72#73", "IIfText(oNs = 50, \"BuffTurnEnd#=\")"));
    // The two IIfText pieces are joined with &, so at any one event at most one of them answers:
    // the refusal at 73 and the count-down at 50.
    w.write("Buff/keep.qvevsbf", buffScript("Keep", "50#72#73", "IIfText(oNs = 73, \"EventRemoveBuffActionOff#1=\") & IIfText(oNs = 50, \"BuffTurnEnd#=\")"));
    // Plain and Other listen only to 73 and are given no answer text, so they are asked before a
    // removal and never refuse it.
    w.write("Buff/plain.qvevsbf", buffScript("Plain", "73"));
    w.write("Buff/other.qvevsbf", buffScript("Other", "73"));
}

// Each case seats one character on side 1, gives it exactly the buffs in held, runs the list or
// event 50, then compares the events raised and the buffs left.
TEST(BuffCommands, EventOrdersAndWhatStays) {
    struct Case {
        const char* what;
        std::vector<Buff> held;
        std::string list;  // the skill's list at event 9; empty: event 50 is raised instead
        Strings happened;
        Strings after;
    };
    // Worked case two: Guard sits second of three at 1/1. Adding GUARD 5/4 matches it regardless
    // of letter case and updates it in place to 5/4, but no script is found under GUARD, so event
    // 72 is not raised and only 76:GUARD is announced.
    const std::vector<Case> cases = {
        {"a new buff", {}, "PersonAddBuff#1,1,Guard,3,2=", {"72 Guard", "76:Guard"}, {"Guard=3/2"}},
        {"a refresh keeps the place; another case of letters is the same buff but finds no script",
         {{"Plain", 1, 1, ""}, {"Guard", 1, 1, "i"}, {"Other", 1, 1, ""}},
         "PersonAddBuff#1,1,GUARD,5,4=",
         {"76:GUARD"},
         {"Plain=1/1", "Guard=5/4", "Other=1/1"}},
        {"a count that stays above 0 raises nothing", {{"Guard", 2, 2, ""}}, "", {"50 Guard"}, {"Guard=2/1"}},
        {"the count runs out: asked, removed, announced", {{"Guard", 2, 1, ""}}, "", {"50 Guard", "73 Guard", "77:Guard"}, {}},
        {"a buff that counts out cannot keep itself", {{"Keep", 2, 1, ""}}, "", {"50 Keep", "73 Keep", "77:Keep"}, {}},
        {"removing all asks each in order and keeps the one that refuses",
         {{"Plain", 1, 1, ""}, {"Keep", 1, 5, ""}, {"Other", 1, 1, ""}},
         "PersonRemoveBuffAll#1,1=",
         {"73 Plain", "73 Keep", "73 Other", "77:"},
         {"Keep=1/5"}},
        {"removing all when every buff keeps itself still announces", {{"Keep", 1, 5, ""}}, "PersonRemoveBuffAll#1,1=",
         {"73 Keep", "77:"}, {"Keep=1/5"}},
        {"removing one that refuses", {{"Keep", 1, 5, ""}}, "PersonRemoveBuffSelect#1,1,Keep=", {"73 Keep", "77:Keep"}, {"Keep=1/5"}},
        {"removing one", {{"Plain", 1, 1, ""}, {"Other", 1, 1, ""}}, "PersonRemoveBuffSelect#1,1,Other=",
         {"73 Other", "77:Other"}, {"Plain=1/1"}},
        {"removing one named in other letters: its script is not asked", {{"Other", 1, 1, ""}},
         "PersonRemoveBuffSelect#1,1,OTHER=", {"77:OTHER"}, {}},
    };
    // Every case gets a new world, so no buff, script state or trace carries over from the
    // previous case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StatusWorld w;
        writeBuffs(w);
        w.seat(1);
        // Collections are indexed by side and then position, and assigning the whole vector makes
        // held exactly what the character holds.
        w.scripts.state().statusCollections[1][1] = c.held;
        if (c.list.empty()) w.raise(1, 50, 1);
        else w.act(c.list);
        Strings happened = w.happened();
        EXPECT_EQ(happened, c.happened);
        EXPECT_EQ(w.buffIds(), c.after);
        // Depth 0 means every frame opened while running the list or the event has been closed
        // again.
        EXPECT_EQ(w.scripts.state().depth(), 0);
        // None of these cases may end the program with a fatal report.
        EXPECT_FALSE(w.dialogs.ended);
    }
}

TEST(BuffCommands, ANewBuffTakesItsIconAndTheCardsShowIt) {
    StatusWorld w;
    w.write("Buff/guard.qvevsbf", buffScript("Guard", "72", "\"\"", "\\gif\\Buff\\guard.png"));
    w.write("Buff/away.qvevsbf", buffScript("Away", "72", "\"\"", "..\\..\\etc\\passwd"));
    w.seat(3);
    // Three adds in one list: Guard 3/2 and Away 1/1 to side 1 position 1, and Guard 1/9 to side 2
    // position 2.
    w.act("PersonAddBuff#1,1,Guard,3,2=PersonAddBuff#1,1,Away,1,1=PersonAddBuff#2,2,Guard,1,9=");
    const auto& mine = w.scripts.state().statusCollections[1][1];
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0].imagePath, "gif\\Buff\\guard.png");
    // Kept as written: the screen refuses what would leave the game's folder, and names it.
    EXPECT_EQ(mine[1].imagePath, "..\\..\\etc\\passwd");
    // The view's icons are keyed by side and slot.
    const auto& icons = w.view.statuses.at({1, 1});
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].value, 3);
    EXPECT_EQ(icons[0].total, 2);
    // Every character of the side is redrawn.
    EXPECT_TRUE(w.view.statuses.at({1, 3}).empty());
    // Side 2 position 2 is turned into a slot through slotAt, so the computer's icons are looked
    // up by that slot and not by the position.
    const int comSlot = internals(w.battle).state().slotAt(2, 2);
    EXPECT_EQ(w.view.statuses.at({2, comSlot}).size(), 1u);
}

// Each command must change nothing: no event, the same buffs before and after, and no end of the
// program.
TEST(BuffCommands, RefusedWithoutEffect) {
    struct Case {
        const char* what;
        std::string list;
        int members;
        std::function<void(StatusWorld&)> arrange;
    };
    const std::vector<Case> cases = {
        {"a fallen target", "PersonAddBuff#1,1,Guard,1,1=", 3,
         [](StatusWorld& w) { internals(w.battle).state().hp[1][1] = 0; }},
        {"a name no buff script has", "PersonAddBuff#1,1,Nobody,1,1=", 3, nullptr},
        {"a position where the side has nobody", "PersonAddBuff#1,2,Guard,1,1=", 1, nullptr},
        {"a count-down from a skill", "BuffTurnEnd#=", 3, nullptr},
        {"a keep from a skill", "EventRemoveBuffActionOff#1=", 3, nullptr},
        {"removing from a fallen target", "PersonRemoveBuffAll#1,1=", 3,
         [](StatusWorld& w) {
             // The target is given a buff first, so the unchanged collection shows that the
             // removal itself was refused.
             w.scripts.state().statusCollections[1][1] = {{"Plain", 1, 1, ""}};
             internals(w.battle).state().hp[1][1] = 0;
         }},
        {"removing what the target does not hold", "PersonRemoveBuffSelect#1,1,Other=", 3, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StatusWorld w;
        writeBuffs(w);
        w.seat(c.members);
        if (c.arrange) c.arrange(w);
        // The snapshot is taken after arrange, so the comparison covers only what the list does.
        const auto before = w.buffIds();
        w.act(c.list);
        EXPECT_EQ(w.happened(), Strings{});
        EXPECT_EQ(w.buffIds(), before);
        EXPECT_FALSE(w.dialogs.ended);
    }
}

// Guard answers a buff add at event 50, and Stone answers one at event 74; neither add may take
// effect.
TEST(BuffCommands, ABuffMayNotAddBuffsNorAnyoneDuringTheBuffAndStatusEvents) {
    StatusWorld w;
    w.write("Buff/guard.qvevsbf", buffScript("Guard", "50", "\"PersonAddBuff#1,1,Plain,1,1=\""));
    w.write("Buff/plain.qvevsbf", buffScript("Plain", "72"));
    w.write("CharacterActualStatus/s.qvevsc", statusScript("Stone", "74", "\"PersonAddBuff#1,1,Plain,1,1=\""));
    w.seat(1);
    w.scripts.state().statusCollections[1][1] = {{"Guard", 1, 3, ""}};
    w.raise(1, 50, 1);
    w.act("PersonAddActualStatus#1,1,Stone,1=");
    EXPECT_EQ(w.buffIds(), Strings{"Guard=1/3"});
    // The status itself is still given, even though its event's add was refused.
    EXPECT_EQ(w.scripts.state().actualStatus[1][1].name, "Stone");
}

// Each list carries one bad number: a count of 0, position 4, side 3, or position 0. Every one
// ends the program through ScriptFatal.
TEST(BuffCommands, BadCountsPositionsAndSidesEndTheProgram) {
    for (const std::string list : {"PersonAddBuff#1,1,Guard,1,0=", "PersonAddBuff#1,4,Guard,1,1=",
                                   "PersonAddBuff#3,1,Guard,1,1=", "PersonRemoveBuffAll#1,0="}) {
        SCOPED_TRACE(list);
        StatusWorld w;
        writeBuffs(w);
        w.seat(1);
        EXPECT_THROW(w.act(list), ScriptFatal);
        EXPECT_TRUE(w.dialogs.ended);
        // The last report names the command, taken as the part of the list before '#'.
        EXPECT_NE(w.dialogs.shown.back().text.find(list.substr(0, list.find('#'))), std::string::npos);
        // The program ends before anything is added.
        EXPECT_TRUE(w.buffIds().empty());
    }
    // A count below 1 is the command's own report: no error number, no description.
    StatusWorld w;
    writeBuffs(w);
    w.seat(1);
    EXPECT_THROW(w.act("PersonAddBuff#1,1,Guard,1,0="), ScriptFatal);
    EXPECT_EQ(w.dialogs.shown.back().text, "執行階段錯誤(04-9-PersonAddBuff-1)：\n指令於執行時發生錯誤。\n\n(0):");
}

TEST(BuffCommands, RemovalGoesByIdentifierWhenTheScriptsAskedChangeTheCollection) {
    // While the first buff is asked, the damage it deals sets off a skill that removes it: the
    // keep flags taken before the asking no longer match the places.
    StatusWorld w;
    // The script-level flag asked makes Plain answer the damage command only the first time it is
    // asked; later askings answer nothing.
    w.write("Buff/plain.qvevsbf", buffScript("Plain", "73", "IIfText(FirstAsking(), \"PersonBloodControl#1,1,1,1=\")") +
                                      "Dim asked\r\nFunction FirstAsking()\r\n  FirstAsking = Not asked\r\n"
                                      "  asked = True\r\nEnd Function\r\n");
    w.write("Buff/keep.qvevsbf", buffScript("Keep", "73", "\"EventRemoveBuffActionOff#1=\""));
    w.write("Buff/other.qvevsbf", buffScript("Other", "73"));
    // Side 1's passive skill 6 listens to event 46 and answers with a removal of Plain, so the
    // damage sets off a removal in the middle of the remove-all.
    w.skill(1, 1, 6, "Rm", passiveScript("Rm", "46", "\"PersonRemoveBuffSelect#1,1,Plain=\""));
    w.seat(1);
    // Lighting skill 6 lets its passive script run.
    internals(w.battle).state().skillLamp[1][1][6][1] = 1;
    w.scripts.state().statusCollections[1][1] = {{"Plain", 1, 1, ""}, {"Keep", 1, 1, ""}, {"Other", 1, 1, ""}};
    w.act("PersonRemoveBuffAll#1,1=");
    EXPECT_FALSE(w.dialogs.ended);
    EXPECT_NE(std::find_if(w.trace.begin(), w.trace.end(),
                           [](const std::string& l) { return l.find("done PersonRemoveBuffSelect(1,1,Plain)") != std::string::npos; }),
              w.trace.end())
        << "Plain was removed while it was asked";
    // Plain goes through the nested removal, Other through the remove-all, and Keep stays. Going
    // by place, the flags would have lined up with the wrong buffs once Plain left.
    EXPECT_EQ(w.buffIds(), Strings{"Keep=1/1"});
}

TEST(BuffCommands, HolyWaterReleasesWhatTheScriptsGiveUp) {
    StatusWorld w;
    writeBuffs(w);
    w.seat(3);
    // Front position 2 is brought forward; runUntil waits until the front slot is no longer 1.
    internals(w.battle).changeFront(1, 2, [] {});
    w.scheduler.runUntil([&] { return internals(w.battle).state().frontSlot(1) != 1; });
    const int front = internals(w.battle).state().frontSlot(1);
    w.scripts.state().statusCollections[1][front] = {{"Plain", 1, 1, ""}, {"Keep", 2, 2, ""}, {"Other", 1, 1, ""}};
    // Position 1 also holds Plain, so the test can show that only the front character's buffs are
    // released.
    w.scripts.state().statusCollections[1][1] = {{"Plain", 1, 1, ""}};
    w.trace.clear();
    // The release is reached through the PhaseEvents interface that the scripts object implements.
    static_cast<battle::PhaseEvents&>(w.scripts).releaseStatuses(1, 1);
    // Each front buff is asked with event 73 in order, and no 77 announcement follows.
    EXPECT_EQ(w.happened(), (Strings{"73 Plain", "73 Keep", "73 Other"}));
    EXPECT_EQ(w.buffIds(1, front), Strings{"Keep=2/2"});
    EXPECT_EQ(w.buffIds(1, 1), Strings{"Plain=1/1"});  // only the front character's
    ASSERT_EQ(w.view.statuses.at({1, front}).size(), 1u);
    // What the move planner reads.
    const auto held = static_cast<const battle::PhaseEvents&>(w.scripts).buffsOf(1, front);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].identifier, "Keep");
    EXPECT_EQ(held[0].value, 2);
}

}  // namespace
}  // namespace quorvel::scripting::testing
