/*
 * Tests how a raised phase event chooses and runs scripts. For each side the order is statuses,
 * buffs, passives and then actives. The tests also cover which scripts listen to a code, given
 * their code list, lit lamp, switched-off flag and the raise mode, and which event arguments
 * nested events see. Further tests check the choice among buff files sharing an identifier, the
 * frame depth limit, and buff removal checks that stay with one character. The helpers build
 * Basic-style sources whose main(1) gives the identifier and main(2) the '#'-separated codes;
 * ScriptWorld::runs reads the resulting runs from the trace.
 */
#include <gtest/gtest.h>

#include "ScriptWorld.h"
#include "scripting/ScriptIndex.h"
#include "support/BattleInternals.h"

namespace quorvel::scripting::testing {
namespace {

// The status function returns an empty list, so a status script shows up only as a run in the
// trace and sends nothing.
std::string statusScript(const std::string& name, const std::string& codes) {
    return "Function main(n)\r\n If n = 1 Then main = \"" + name + "\"\r\n If n = 2 Then main = \"" + codes +
           "\"\r\nEnd Function\r\nFunction ActualStatus(oNs, a1, a2, a3, a4, a5, a6, a7, pt, st)\r\n ActualStatus = \"\"\r\nEnd Function\r\n";
}
// The buff function sends `tag`, so the trace can tell apart two files that share one identifier.
std::string buffScript(const std::string& id, const std::string& codes, const std::string& tag = "") {
    return "Function main(n)\r\n If n = 1 Then main = \"" + id + "\"\r\n If n = 2 Then main = \"" + codes +
           "\"\r\nEnd Function\r\nFunction buff(oNs, a1, a2, a3, bn, pt, st)\r\n buff = \"BattleSendMessage#" + tag +
           "=\"\r\nEnd Function\r\n";
}

// Skills are registered out of order (A2 before A1, P6 before P5), yet the runs come out sorted.
// Side 2 raised the event, so its scripts run first, then side 1's. Within a side the order is
// status, buff, passives, actives.
TEST(PhaseEvents, ScriptsRunSideBySideInTheFixedOrder) {
    ScriptWorld w;
    w.write("CharacterActualStatus/s.qvevsc", statusScript("Sleep", "9"));
    w.write("Buff/b.qvevsbf", buffScript("Shield", "9"));
    for (int side = 1; side <= 2; ++side) {
        const std::string t = std::to_string(side);
        w.skill(side, 1, 2, "A2-" + t, activeScript("A2-" + t, "9"));
        w.skill(side, 1, 1, "A1-" + t, activeScript("A1-" + t, "9"));
        w.skill(side, 3, 6, "P6-" + t, passiveScript("P6-" + t, "9"));
        w.skill(side, 1, 5, "P5-" + t, passiveScript("P5-" + t, "9"));
    }
    w.start(3);
    auto& b = internals(w.battle).state();
    // For both sides, actives 1 and 2 are lit, character 2 gets a Sleep status with its engine
    // code, and character 1 holds one Shield buff.
    for (int side = 1; side <= 2; ++side) {
        b.skillLamp[side][1][1][1] = b.skillLamp[side][1][2][1] = 1;
        w.scripts.state().actualStatus[side][2].name = "Sleep";
        w.scripts.catalogue().addCode(statusEngineIndex(side, 2), statusScript("Sleep", "9"));
        w.scripts.state().statusCollections[side][1] = {{"Shield", 1, 1, ""}};
    }
    w.raise(2, 9, 1);
    const std::vector<std::string> expected = {
        "run 9 side 2 status Sleep",    "run 9 side 2 buff Shield",     "run 9 side 2 passive P5-2",
        "run 9 side 2 passive P6-2",    "run 9 side 2 active A1-2",     "run 9 side 2 active A2-2",
        "run 9 side 1 status Sleep",    "run 9 side 1 buff Shield",     "run 9 side 1 passive P5-1",
        "run 9 side 1 passive P6-1",    "run 9 side 1 active A1-1",     "run 9 side 1 active A2-1",
    };
    EXPECT_EQ(w.runs(), expected);
    EXPECT_EQ(w.scripts.state().depth(), 0);
    EXPECT_TRUE(w.scripts.state().eventArguments.empty());

    w.trace.clear();
    // Mode 2 runs only the first six expected entries, which are the raising side's (2) scripts.
    w.raise(2, 9, 2);
    EXPECT_EQ(w.runs(), std::vector<std::string>(expected.begin(), expected.begin() + 6));
}

// An event raised without arguments inside another's run (a revival's 49) sees the list in force:
// the outer event's, until an event raised inside that run has run. The outer event's later
// scripts see its own list whatever ran inside.
TEST(PhaseEvents, EventsRaisedInsideARunSeeTheListInForce) {
    ScriptWorld w;
    // Reviver answers code 71 with two revivals. Ear listens to 71 and 49 and sends the code, a
    // colon and its st list joined by spaces.
    w.skill(1, 1, 1, "Reviver", activeScript("Reviver", "71", "\"PersonResurrect#1,2=PersonResurrect#1,3=\""));
    w.skill(2, 1, 5, "Ear",
            passiveScript("Ear", "71#49", "\"BattleSendMessage#\" & oNs & \":\" & Join(st, \" \") & \"=\""));
    w.start(3);
    auto& b = internals(w.battle).state();
    b.skillLamp[1][1][1][1] = b.skillLamp[2][1][5][1] = 1;
    b.hp[1][2] = b.hp[1][3] = 0;
    // The raise passes {71, 5, 6, 1, 2}. The first revival's 49 sees the outer list, the second
    // sees "0", and Ear's own 71 run afterwards sees the outer list again. Both fallen characters
    // end at 1 hp.
    w.raise(1, 71, 1, {71, 5, 6, 1, 2});
    std::vector<std::string> said;
    for (const auto& s : w.view.said) said.push_back(s.text);
    EXPECT_EQ(said, (std::vector<std::string>{"49:6 5 2 1", "49:0", "71:6 5 2 1"}));
    EXPECT_EQ(b.hp[1][2], 1);
    EXPECT_EQ(b.hp[1][3], 1);
    EXPECT_TRUE(w.scripts.state().eventArguments.empty());
}

TEST(PhaseEvents, TriggerRules) {
    struct Case {
        const char* what;
        int code;
        int mode;
        std::function<void(ScriptWorld&)> arrange;
        bool runs;
    };
    // lit, off and both build arrange steps for side 1's character 1. lit sets the lamp, off sets
    // skillDisabled, and both applies two steps in order.
    auto lit = [](int skill) {
        return [skill](ScriptWorld& w) { internals(w.battle).state().skillLamp[1][1][skill][1] = 1; };
    };
    auto off = [](int skill) { return [skill](ScriptWorld& w) { w.scripts.state().skillDisabled[1][1][skill] = 1; }; };
    auto both = [](auto f, auto g) { return [f, g](ScriptWorld& w) { f(w); g(w); }; };
    auto nothing = [](ScriptWorld&) {};
    // For the active skill listening to "10#48": mode 1 needs the lamp lit, while mode 3 also runs
    // an unlit skill unless it is switched off. A lit skill runs even when switched off. A code
    // outside the list never runs it.
    const std::vector<Case> cases = {
        {"unlit active, mode 1", 10, 1, nothing, false},
        {"lit active, mode 1", 10, 1, lit(1), true},
        {"unlit active, mode 3", 10, 3, nothing, true},
        {"switched-off active, mode 3", 10, 3, off(1), false},
        {"switched-off lit active, mode 1", 10, 1, both(lit(1), off(1)), true},
        {"second code of the list", 48, 1, lit(1), true},
        {"unlisted code", 47, 1, lit(1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptWorld w;
        w.skill(1, 1, 1, "A1", activeScript("A1", "10#48"));
        w.start(1);
        c.arrange(w);
        w.raise(1, c.code, c.mode);
        EXPECT_EQ(w.runs().size(), c.runs ? 1u : 0u);
    }

    // A passive runs unlit in mode 1. Switching it off stops it, unless it is also lit.
    const std::vector<Case> passives = {
        {"passive", 10, 1, nothing, true},
        {"switched-off passive", 10, 1, off(5), false},
        {"switched-off lit passive", 10, 1, both(off(5), lit(5)), true},
    };
    for (const auto& c : passives) {
        SCOPED_TRACE(c.what);
        ScriptWorld w;
        w.skill(1, 1, 5, "P5", passiveScript("P5", "10"));
        w.start(1);
        c.arrange(w);
        w.raise(1, c.code, c.mode);
        EXPECT_EQ(w.runs().size(), c.runs ? 1u : 0u);
    }
}

TEST(PhaseEvents, WhoListensToACode) {
    ScriptWorld w;
    w.skill(1, 1, 1, "A1", activeScript("A1", "46#48"));
    w.skill(1, 1, 2, "A2", activeScript("A2", "5##"));
    w.skill(1, 1, 3, "A3", activeScript("Other", "10"));  // answers another identifier
    w.skill(1, 2, 1, "S1", activeScript("S1", "10#42", "\"\"", "ON"));
    w.skill(1, 3, 1, "S3", activeScript("S3", "10", "\"\"", "on"));
    w.start(3);
    auto& s = w.scripts;
    // Codes are matched as whole pieces of the list, so "46#48" answers 46 and 48 but not 4.
    EXPECT_TRUE(s.IsScriptTriggered(ScriptId::active(1, 1, 1), 46, "A1"));
    EXPECT_TRUE(s.IsScriptTriggered(ScriptId::active(1, 1, 1), 48, "A1"));
    EXPECT_FALSE(s.IsScriptTriggered(ScriptId::active(1, 1, 1), 4, "A1"));
    EXPECT_TRUE(s.IsScriptTriggered(ScriptId::active(1, 1, 2), 0, "A2"));  // an empty piece reads as code 0
    // A3's script answers the identifier "Other", so it does not answer when asked as "A3".
    EXPECT_FALSE(s.IsScriptTriggered(ScriptId::active(1, 1, 3), 10, "A3"));
    // Standby characters: only with "ON", exactly, and never while cards change.
    EXPECT_TRUE(s.IsScriptTriggered(ScriptId::active(1, 2, 1), 10, "S1"));
    // Even with "ON", the standby character's script does not answer code 42, although code 42 is
    // in its list.
    EXPECT_FALSE(s.IsScriptTriggered(ScriptId::active(1, 2, 1), 42, "S1"));
    EXPECT_FALSE(s.IsScriptTriggered(ScriptId::active(1, 3, 1), 10, "S3"));
    // A fallen standby character listens to nothing; a fallen front character still does.
    internals(w.battle).state().hp[1][2] = 0;
    EXPECT_FALSE(s.IsScriptTriggered(ScriptId::active(1, 2, 1), 10, "S1"));
    internals(w.battle).state().hp[1][1] = 0;
    EXPECT_TRUE(s.IsScriptTriggered(ScriptId::active(1, 1, 1), 46, "A1"));
}

TEST(PhaseEvents, TheFirstBuffFileOfAnIdentifierRuns) {
    ScriptWorld w;
    // Both files declare Twin, and only one buff run is traced. The trace holds the first file's
    // message, so the file written first is the one that ran.
    w.write("Buff/a.qvevsbf", buffScript("Twin", "9", "first"));
    w.write("Buff/b.qvevsbf", buffScript("Twin", "9", "second"));
    w.start(1);
    w.scripts.state().statusCollections[1][1] = {{"Twin", 1, 1, ""}};
    w.raise(1, 9, 2);
    ASSERT_EQ(w.runs().size(), 1u);
    const auto skipped = std::find_if(w.trace.begin(), w.trace.end(),
                                      [](const std::string& l) { return l.find("BattleSendMessage(first)") != std::string::npos; });
    EXPECT_NE(skipped, w.trace.end());
}

TEST(PhaseEvents, ScriptsRunInFramesUpToDepthTen) {
    ScriptWorld w;
    w.skill(1, 1, 5, "P5", passiveScript("P5", "9"));
    w.start(1);
    // With 8 or 9 frames already open the passive runs, but with 10 open the raise runs nothing.
    // In every case the depth afterwards equals the frames opened, so the raise leaves no frame
    // behind. The frames are closed before the next round.
    for (int open = 8; open <= 10; ++open) {
        SCOPED_TRACE(open);
        w.trace.clear();
        for (int i = 0; i < open; ++i) w.scripts.openFrame();
        w.raise(1, 9, 1);
        EXPECT_EQ(w.runs().size(), open < 10 ? 1u : 0u);
        EXPECT_EQ(w.scripts.frameDepth(), open);
        for (int i = 0; i < open; ++i) w.scripts.closeFrame();
    }
}

// The removal check of a character asks its own buffs only: not those of the character at the
// same place on the other side, nor its teammates'.
TEST(PhaseEvents, BuffChecksAskOnlyTheCharactersOwnBuffs) {
    struct Case {
        const char* what;
        std::vector<Buff> held;
        std::vector<std::string> runs;
    };
    const std::vector<Case> cases = {
        {"without buffs, nothing runs", {}, {}},
        {"its own buffs, in order", {{"Plain", 1, 1, ""}, {"Other", 1, 1, ""}},
         {"run 73 side 1 buff Plain", "run 73 side 1 buff Other"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptWorld w;
        // A file exists for every identifier, so a buff asked for by mistake would appear in the
        // runs.
        for (const char* id : {"Plain", "Other", "Theirs", "Mate"})
            w.write(std::string("Buff/") + id + ".qvevsbf", buffScript(id, "73"));
        w.start(3);
        auto& held = w.scripts.state().statusCollections;
        held[1][1] = c.held;
        held[1][2] = {{"Mate", 1, 1, ""}};
        held[2][1] = held[2][2] = {{"Theirs", 1, 1, ""}};
        // Only held[1][1] is checked: the teammate's Mate and the other side's Theirs never run.
        w.scripts.BuffRemoveCheckAll(1, 1);
        EXPECT_EQ(w.runs(), c.runs);
        // One keep flag per held buff. Depth returns to 0 and no frame is left waiting on a draw.
        EXPECT_EQ(w.scripts.state().buffKeepFlags.size(), c.held.size());
        EXPECT_EQ(w.scripts.state().depth(), 0);
        EXPECT_EQ(w.scripts.CommandFrameFind("AtkingDrawCards"), 0);
    }
}

}  // namespace
}  // namespace quorvel::scripting::testing
