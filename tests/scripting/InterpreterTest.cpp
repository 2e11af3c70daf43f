/*
 * Tests the script interpreter by running command lists in a battle world where a lit passive
 * skill is the issuer, then checking the battle messages those lists send. The tests cover the
 * list grammar, the run-time reports that end the program, the rule that skips an unlit active
 * skill, waiting commands that hold a list until the screen resumes it, finding a waiting frame by
 * command name, the call class of event codes, and the command table. Each run opens a frame, runs
 * the list at that frame's depth and closes the frame again.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ScriptWorld.h"
#include "battle/PhaseEvent.h"
#include "scripting/ScriptIndex.h"
#include "support/BattleInternals.h"

namespace quorvel::scripting::testing {
namespace {

// A world that runs lists as the lit passive skill 5 of the player's front character at code 9;
// the texts its lists send ("BattleSendMessage") are the battle messages shown.
struct ListWorld : ScriptWorld {
    // Lamp [1][1][5][1] is lit so the default issuer, passive 5 of side 1's character 1, is not
    // skipped. The messages left over from the start are cleared so `said` holds only what each
    // test's lists send.
    explicit ListWorld(ScriptOptions options = {}) : ScriptWorld(options) {
        start(3);
        internals(battle).state().skillLamp[1][1][5][1] = 1;
        view.messages.clear();
    }
    // RunCommandList is given the depth that openFrame returned, so the list runs in its own frame
    // above whatever is already open.
    void run(const std::string& list, const ScriptId& script = ScriptId::passive(1, 1, 5), int code = 9) {
        const int depth = scripts.openFrame();
        scripts.RunCommandList(list, script, code, depth);
        scripts.closeFrame();
    }
    // Returns the report text of a ScriptFatal, or an empty string when the list finishes without
    // one. Any other exception passes through to the caller.
    std::string fatal(const std::string& list) {
        try {
            run(list);
        } catch (const ScriptFatal& e) {
            return e.what();
        }
        return "";
    }
    // A reference, not a copy: it sees every message sent after the constructor cleared them.
    std::vector<std::string>& said = view.messages;
};

// Each case gets a fresh world. A command counts only once an '=' closes it, so a trailing command
// without '=' is dropped. A wrong field count (two fields, or an empty field) sends nothing but
// does not end the program. Text after a second '#' is dropped, and a lone space is kept as
// written. After each list, frame 0 holds an empty list.
TEST(Interpreter, ListGrammar) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"BattleSendMessage#hi=", {"hi"}},
        {"BattleSendMessage#hi", {}},
        {"BattleSendMessage#a=BattleSendMessage#b", {"a"}},
        {"BattleSendMessage#a=BattleSendMessage#b=", {"a", "b"}},
        {"", {}},
        {"BattleSendMessage#a,b=", {}},
        {"BattleSendMessage#=", {}},
        {"BattleSendMessage#x#ignored=", {"x"}},
        {"BattleSendMessage# =", {" "}},
    };
    for (const auto& [list, expected] : cases) {
        SCOPED_TRACE(list);
        ListWorld w;
        w.run(list);
        EXPECT_EQ(w.said, expected);
        EXPECT_FALSE(w.dialogs.ended);
        EXPECT_EQ(w.scripts.state().frames[0].list, "");
    }
}

// An unknown name ends the program. The report names the command in brackets and comes with a
// critical dialog, and commands earlier in the list have already run. Names are matched with case,
// so the lower-case spelling is unknown too. An empty command is reported as not found, with
// "empty command" in its detail.
TEST(Interpreter, MalformedCommandsEndTheProgramWithTheCommandReport) {
    ListWorld w;
    EXPECT_EQ(w.fatal("BattleSendMessage#a=BattleDeckShuffle="),
              "執行階段錯誤(04-9-Run-CommadNotFound[BattleDeckShuffle]-0)：\n指令於執行時發生錯誤。\n\n(9):Subscript out of range");
    EXPECT_EQ(w.said, std::vector<std::string>{"a"});
    EXPECT_EQ(w.dialogs.shown.back().icon, DialogIcon::Critical);
    EXPECT_EQ(w.fatal("battlesendmessage#x="),
              "執行階段錯誤(04-9-Run-CommadNotFound[battlesendmessage]-0)：\n指令於執行時發生錯誤。\n\n(0):");
    const std::string empty = w.fatal("=");
    EXPECT_EQ(empty.rfind("執行階段錯誤(04-9-Run-CommadNotFound[", 0), 0u);
    EXPECT_NE(empty.find("empty command"), std::string::npos);
}

// In test mode the two names fail differently. BattleDeckShuffle throws a plain std::runtime_error
// and leaves the dialogs open. Nope throws ScriptFatal and ends them.
TEST(Interpreter, TestModeReportsOnlyUnknownNames) {
    ListWorld w({.testMode = true});
    EXPECT_THROW(w.run("BattleDeckShuffle="), std::runtime_error);
    EXPECT_FALSE(w.dialogs.ended);
    EXPECT_THROW(w.run("Nope#1="), ScriptFatal);
    EXPECT_TRUE(w.dialogs.ended);
}

// A handler's failure is reported with the event code, the bare command name and its step (1
// here), not in the not-found form. If nothing is thrown, the test fails.
TEST(Interpreter, AFailingHandlerReportsItsNameAndStep) {
    // An operation that is not a number, at the totals event where the command is allowed.
    ListWorld w;
    const int code = battle::code(battle::PhaseEvent::FightTotals1Attacker);
    try {
        w.run("PersonTotalDiceControl#1,x,1=", ScriptId::passive(1, 1, 5), code);
        ADD_FAILURE() << "no report";
    } catch (const ScriptFatal& e) {
        EXPECT_EQ(std::string(e.what()), "執行階段錯誤(04-" + std::to_string(code) +
                                             "-PersonTotalDiceControl-1)：\n指令於執行時發生錯誤。\n\n(13):Type mismatch");
    }
}

// Active skill 1 starts unlit, so its list is skipped except for AtkingTurnOnOff, which still
// lights the lamp.
TEST(Interpreter, CommandsOfAnUnlitSkillAreSkippedExceptItsLitStateAndLamp) {
    ListWorld w;
    auto& b = internals(w.battle).state();
    w.run("BattleSendMessage#a=AtkingTurnOnOff#1=BattleSendMessage#b=", ScriptId::active(1, 1, 1));
    EXPECT_TRUE(w.said.empty());  // lit during the list: the list stays skipped
    EXPECT_EQ(b.skillLamp[1][1][1][1], 1);
    w.run("BattleSendMessage#c=", ScriptId::active(1, 1, 1));
    EXPECT_EQ(w.said, std::vector<std::string>{"c"});

    // A standby character's active skill answers to its own lit state, not the front character's.
    b.skillLamp[1][1][2][1] = 0;
    // After the front character's skill 2 is unlit and standby character 2's skill 2 is lit, the
    // standby script still runs.
    b.skillLamp[1][2][2][1] = 1;
    w.run("BattleSendMessage#standby=", ScriptId::active(1, 2, 2));
    EXPECT_EQ(w.said.back(), "standby");

    // Buff and status scripts are never skipped by the rule.
    w.run("BattleSendMessage#buff=", ScriptId::ofBuff(1, 1, 1));
    EXPECT_EQ(w.said.back(), "buff");
}

TEST(Interpreter, AWaitingCommandHoldsItsListUntilTheScreenResumesIt) {
    ListWorld w;
    auto& b = internals(w.battle).state();
    b.skillLamp[1][1][1][1] = 1;
    const int hand = b.handCount[battle::kPlayer];
    // The draw waits for its card's slide on the screen; the list goes on after it.
    w.run("AtkingDrawCards#1,1,1=BattleSendMessage#after=", ScriptId::active(1, 1, 1));
    EXPECT_EQ(b.handCount[battle::kPlayer], hand + 1);
    ASSERT_EQ(w.said, std::vector<std::string>{"after"});
    EXPECT_GT(w.view.said.back().at, 0) << "sent once the slide's time had passed";
    EXPECT_EQ(w.scripts.CommandFrameFind("AtkingDrawCards"), 0) << "no frame left waiting";
}

// A wait the clock cannot serve (its nesting is spent) ends the program; the report names only
// the command, the note before it the command's place and its list.
TEST(Interpreter, AWaitThatCannotEndIsReportedWithANote) {
    // nest recurses through pumpUntil until Scheduler::kMaxPumpDepth, and only then runs the list,
    // so the draw's wait has no pumping level left. setNotes collects the note line written before
    // the report.
    ListWorld w;
    std::vector<std::string> notes;
    w.scripts.setNotes([&](const std::string& line) { notes.push_back(line); });
    std::string report;
    std::function<bool(int)> nest = [&](int depth) {
        if (depth == Scheduler::kMaxPumpDepth)
            report = w.fatal("BattleSendMessage#a=AtkingDrawCards#1,1,1=");
        else
            w.scheduler.pumpUntil([&] { return nest(depth + 1); });
        return true;
    };
    nest(0);
    EXPECT_EQ(report,
              "執行階段錯誤(04-9-AtkingDrawCards-0)：\n指令於執行時發生錯誤。\n\n(0):the command waited for an "
              "animation that never ended");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_TRUE(
        notes[0].ends_with(": at event 9, command 2 of its list, \"AtkingDrawCards#1,1,1\", waited for an "
                           "animation that never ended; the whole list: "
                           "\"BattleSendMessage#a=AtkingDrawCards#1,1,1=\""))
        << notes[0];
}

TEST(Interpreter, TheInnermostWaitingFrameOfANameIsFound) {
    ListWorld w;
    // Opening three frames puts frames 1 to 3 above frame 0. Two of them name BattleStartDice, and
    // the higher index, 2, is returned. A name no frame holds gives 0.
    for (int i = 1; i <= 3; ++i) w.scripts.openFrame();
    w.scripts.state().frames[1].command = "BattleStartDice";
    w.scripts.state().frames[2].command = "BattleStartDice";
    EXPECT_EQ(w.scripts.CommandFrameFind("BattleStartDice"), 2);
    EXPECT_EQ(w.scripts.CommandFrameFind("AtkingGiveCards"), 0);
}

TEST(Interpreter, CallClassOfACode) {
    // The codes are listed one by one: 41 and 46–48 are reactions, while 42–45 between them are
    // queries. The neighbours 40, 49, 50, 71 and 78 fall back to Ordinary.
    for (int code : {41, 46, 47, 48, 61, 62, 72, 73, 74, 75, 76, 77}) EXPECT_EQ(ScriptSystem::CommandPhaseClass(code), CallClass::Reaction) << code;
    for (int code : {42, 43, 44, 45, 99}) EXPECT_EQ(ScriptSystem::CommandPhaseClass(code), CallClass::Query) << code;
    for (int code : {0, 9, 40, 49, 50, 71, 78}) EXPECT_EQ(ScriptSystem::CommandPhaseClass(code), CallClass::Ordinary) << code;
}

TEST(Interpreter, TheTableHoldsTheFiftyOneCommands) {
    // The first and last names pin the table's order. EventAddActualStatusData takes exactly 8
    // fields, while BuffTurnEnd takes any number.
    EXPECT_EQ(commandTable().size(), 51u);
    EXPECT_STREQ(commandTable()[0].name, "AtkingLineLight");
    EXPECT_STREQ(commandTable()[50].name, "EventPersonResurrectActionOff");
    EXPECT_EQ(findCommand("EventAddActualStatusData")->fields, 8);
    EXPECT_EQ(findCommand("BuffTurnEnd")->fields, kAnyFieldCount);
}

}  // namespace
}  // namespace quorvel::scripting::testing
