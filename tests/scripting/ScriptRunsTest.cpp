#include <gtest/gtest.h>

#include <chrono>

#include "ScriptWorld.h"
#include "scripting/ScriptIndex.h"
#include "scripting/WineObject.h"

namespace quorvel::scripting::testing {
namespace {

std::string fatalOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ScriptFatal& e) {
        return e.what();
    }
    return "";
}

TEST(ScriptRuns, EngineIndexesFollowSideRecordAndSkill) {
    EXPECT_EQ(activeEngineIndex(2, 3, 4), 24);
    EXPECT_EQ(passiveEngineIndex(2, 3, 8), 48);
    EXPECT_EQ(activeEngineIndex(1, 2, 1), 5);
    EXPECT_EQ(passiveEngineIndex(1, 1, 5), 25);
    EXPECT_EQ(statusEngineIndex(2, 3), 54);
}

TEST(ScriptRuns, BothConventionsPassTheSameArguments) {
    for (bool wine : {false, true}) {
        SCOPED_TRACE(wine ? "wine" : "normal");
        ScriptWorld w({.wineMode = wine});
        w.skill(2, 3, 4, "A4", activeScript("A4", "10", "\"\""));
        w.skill(2, 3, 8, "P8", passiveScript("P8", "10", "oNs & \"/\" & pt & \"/\" & st(1) & \"/\" & a9(0) & \"/\" & UBound(a1, 5)"));
        w.skill(1, 1, 1, "A1", activeScript("A1", "10", "TypeName(st) & \"/\" & UBound(a2, 2)"));
        w.start(3);
        w.scripts.BuildScriptArrays(2, {17, 9}, 3);
        EXPECT_EQ(w.scripts.runs().RunPassiveScript(ScriptId::passive(2, 3, 8), {17, 2}), "17/2/9/3/11");
        EXPECT_EQ(w.scripts.runs().RunAtkingScript(ScriptId::active(2, 3, 4), {17}), "");  // a list of nothing
        EXPECT_EQ(w.scripts.runs().RunAtkingScript(ScriptId::active(1, 1, 1), {17}), "Variant()/6");
    }
}

// The answer as the script returned it reads as the converted list does, whatever the script
// returned; one that has no text fails as the converted run does.
TEST(ScriptRuns, AnAnswerAsReturnedReadsAsItsText) {
    for (bool wine : {false, true}) {
        for (const char* body : {"\"EventActiveAIScore#1,1,2=\"", "3.5", "True", "Empty", "Null & \"x\"", "Array(1)"}) {
            SCOPED_TRACE(std::string(wine ? "wine " : "") + body);
            ScriptWorld w({.wineMode = wine});
            w.skill(2, 1, 1, "A1", activeScript("A1", "99", body));
            w.start(1);
            auto& runs = w.scripts.runs();
            std::string list;
            const std::string report = fatalOf([&] { list = runs.RunAtkingScript(ScriptId::active(2, 1, 1), {99}); });
            EXPECT_EQ(report.empty(), std::string(body) != "Array(1)");
            if (!report.empty()) {
                EXPECT_EQ(fatalOf([&] { runs.RunAtkingAnswer(ScriptId::active(2, 1, 1), {99}); }), report);
                continue;
            }
            const vbs::Variant answer = runs.RunAtkingAnswer(ScriptId::active(2, 1, 1), {99});
            EXPECT_TRUE(answer.deref().isString());
            EXPECT_EQ(answer.toUtf8(), list);
        }
    }
}

TEST(ScriptRuns, WineObjectGivesActiveSkillsNoPlaceAndOnlyItsTwelveNames) {
    ScriptWorld w({.wineMode = true});
    w.skill(1, 1, 1, "A1", activeScript("A1", "10") +
                               "Function probe(o)\r\n probe = o.oPersonType & \"/\" & IsEmpty(o.GetArray(\"zrtvsstagenum\")) & "
                               "\"/\" & IsArray(o.GetArray(\"ZRTVSStageNum\"))\r\nEnd Function\r\n");
    w.start(1);
    auto* object = new WineObject;
    vbs::Variant holder = vbs::Variant::object(object);
    object->oPersonType = vbs::Variant::integer(0);
    object->AddInformation("ZRTVSStageNum", w.scripts.arrays()[ScriptArrays::ZRTVSStageNum]);
    object->AddInformation("Nothing", vbs::Variant::integer(1));
    EXPECT_EQ(w.scripts.catalogue().runText(1, "probe", std::span<vbs::Variant>(&holder, 1)), "0/True/True");
}

TEST(ScriptRuns, ArraysGoByReference) {
    ScriptWorld w;
    w.write("Buff/b.qvevsbf",
            "Function main(n)\r\n main = \"B\"\r\nEnd Function\r\nFunction buff(oNs, a, b, c, d, e, f)\r\n d(1) = d(1) + 1\r\n"
            " buff = d(1)\r\nEnd Function\r\n");
    w.start(1);
    w.scripts.arrays().setBuffNum(true, 4, 5);
    EXPECT_EQ(w.scripts.runs().RunBuffScript(ScriptId::ofBuff(1, 1, 1), {72, 1}), "5");
    EXPECT_EQ(w.scripts.runs().RunBuffScript(ScriptId::ofBuff(1, 1, 1), {72, 1}), "6");
}

// The event code and person type are each run's own: what a script writes into them is gone by
// the next run, while what it writes into an array stays.
TEST(ScriptRuns, WritesIntoTheCodeAndTypeGoWithTheRun) {
    ScriptWorld w;
    w.skill(1, 1, 5, "P5",
            passiveScript("P5", "10", "bump(oNs, pt, st)") +
                "Function bump(c, t, s)\r\n c = c & \"+\" : t = t & \"!\" : s(1) = s(1) & \"?\"\r\n"
                " bump = c & \"/\" & t & \"/\" & s(1)\r\nEnd Function\r\n");
    w.start(1);
    w.scripts.BuildScriptArrays(1, {17, 9}, 1);
    auto& runs = w.scripts.runs();
    EXPECT_EQ(runs.RunPassiveScript(ScriptId::passive(1, 1, 5), {17, 2}), "17+/2!/9?");
    EXPECT_EQ(runs.RunPassiveScript(ScriptId::passive(1, 1, 5), {5, 3}), "5+/3!/9??");
}

// Objects a script answers with, or leaves in the event code and in the arrays it is handed (in
// their cells, or arrays of them in their place), run script code when they are read and let go
// of: the game does both inside runs, and never runs script code outside one. What a run leaves
// in the arrays is still there for the next run to see.
TEST(ScriptRuns, ObjectsAnsweredAndLeftAreReadAndLetGoInsideRuns) {
    const std::string said =
        "Dim told, ended\r\n"
        "Class Said\r\n Public Text\r\n Public Default Property Get Value()\r\n  told = told + 1\r\n"
        "  Value = Text\r\n End Property\r\n Sub Class_Terminate()\r\n  ended = ended + 1\r\n End Sub\r\nEnd Class\r\n"
        "Function Say(t)\r\n Dim o\r\n Set o = New Said\r\n o.Text = t\r\n Set Say = o\r\nEnd Function\r\n"
        "Function Leave(a, s, c)\r\n Set a(0) = Say(\"cell\")\r\n s = Array(Say(1), Say(2))\r\n Set c = Say(\"\")\r\n"
        " Set Leave = Say(told & \"/\" & ended)\r\nEnd Function\r\n";
    const std::uint64_t outside = vbs::Engine::CallsOutsideRuns();
    {
        ScriptWorld w;
        w.skill(1, 1, 1, "A1", activeScript("A1", "10", "Leave(a9, st, oNs)") + said);
        w.skill(1, 1, 5, "P5", passiveScript("P5", "10", "Leave(a9, st, oNs)") + said);
        w.start(1);
        auto& runs = w.scripts.runs();
        w.scripts.BuildScriptArrays(1, {10, 7}, 1);
        EXPECT_EQ(runs.RunAtkingAnswer(ScriptId::active(1, 1, 1), {99}).toUtf8(), "/");  // none yet read or gone
        // Built anew, the arrays no longer hold what the first run left (a cell's object, two in
        // place of the event's arguments): it goes before the next run, after the answer and the
        // event code went with the first.
        w.scripts.BuildScriptArrays(1, {10, 7}, 1);
        EXPECT_EQ(runs.RunAtkingScript(ScriptId::active(1, 1, 1), {10}), "1/5");
        // Not built anew, they do: the next run sees it.
        EXPECT_EQ(runs.RunPassiveScript(ScriptId::passive(1, 1, 5), {10, 1}), "/");
        EXPECT_TRUE(w.scripts.arrays()[ScriptArrays::ZRTAtkingVSS].at({0}).isObject());
        EXPECT_EQ(vbs::Engine::CallsOutsideRuns(), outside);
    }
    EXPECT_EQ(vbs::Engine::CallsOutsideRuns(), outside) << "the match's end lets go of what is left without them";
}

TEST(ScriptRuns, AFailingRunEndsWithItsLocationCode) {
    ScriptWorld w;
    w.skill(1, 1, 6, "P6", passiveScript("P6", "10", "1 / 0"));
    w.skill(1, 1, 2, "A2", activeScript("A2", "10", "NoSuchThing(1)"));
    w.write("Buff/b.qvevsbf", "Function main(n)\r\n main = \"Burn\"\r\nEnd Function\r\n");  // no buff()
    w.write("Buff/c.qvevsbf", "Function main(n)\r\n main = \"Loop\"\r\nEnd Function\r\n"
                              "Function buff(oNs, a, b, c, d, e, f)\r\n Do\r\n Loop\r\nEnd Function\r\n");
    w.start(1);
    auto& runs = w.scripts.runs();
    EXPECT_EQ(fatalOf([&] { runs.RunPassiveScript(ScriptId::passive(1, 1, 6), {10, 1}); }),
              "執行階段錯誤(03-2-2[2-6])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(11):Division by zero");
    EXPECT_EQ(fatalOf([&] { runs.RunAtkingScript(ScriptId::active(1, 1, 2), {10}); }).rfind("執行階段錯誤(03-2-2[1-2])：", 0), 0u);
    EXPECT_EQ(fatalOf([&] { runs.RunBuffScript(ScriptId::ofBuff(1, 1, 1), {72, 1}); }).rfind("執行階段錯誤(03-2-2[3-Burn])：", 0), 0u);
    w.scripts.state().actualStatus[1][1].name = "Sleep";  // its engine holds nothing: no ActualStatus()
    EXPECT_EQ(fatalOf([&] { runs.RunActualStatusScript(ScriptId::status(1, 1), {74, 1}); }).rfind("執行階段錯誤(03-2-2[4-Sleep])：", 0), 0u);
    // A script that never returns is stopped by the engine's time-out, not waited for.
    w.scripts.catalogue().engine(buffEngineIndex(2))->SetTimeout(std::chrono::milliseconds(50));
    const std::string loop = fatalOf([&] { runs.RunBuffScript(ScriptId::ofBuff(1, 1, 2), {72, 1}); });
    EXPECT_EQ(loop.rfind("執行階段錯誤(03-2-2[3-Loop])：", 0), 0u) << loop;
}

// Scripts are data from strangers: runaway recursion, a text grown past the engine's memory
// budget and objects from outside the battle end in the run's report with the engine's error.
TEST(ScriptRuns, HostileScriptsEndInTheRunsReport) {
    struct Case {
        const char* what;
        std::string body;   // the answer of atking
        std::string extra;  // further script text
        std::string error;  // the report's last line
    };
    const std::vector<Case> cases = {
        {"endless recursion", "Deep(1)", "Function Deep(n)\r\n Deep = Deep(n + 1)\r\nEnd Function\r\n",
         "(28):Out of stack space"},
        {"huge text", "Grow()",
         "Function Grow()\r\n s = \"x\"\r\n Do\r\n  s = s & s\r\n Loop\r\nEnd Function\r\n", "(7):Out of memory"},
        {"file system object", "TypeName(CreateObject(\"Scripting.FileSystemObject\"))", "",
         "(429):ActiveX component can't create object"},
        {"shell", "TypeName(CreateObject(\"WScript.Shell\"))", "", "(429):ActiveX component can't create object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The stack and the memory limit are the point, not the clock.
        ScriptWorld w({.scriptTimeout = std::chrono::minutes(10)});
        w.skill(1, 1, 1, "A1", activeScript("A1", "10", c.body) + c.extra);
        w.start(1);
        w.scripts.catalogue().engine(activeEngineIndex(1, 1, 1))->SetMemoryLimit(1024 * 1024);
        const std::string report = fatalOf([&] { w.scripts.runs().RunAtkingScript(ScriptId::active(1, 1, 1), {10}); });
        EXPECT_EQ(report, "執行階段錯誤(03-2-2[1-1])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n" + c.error);
        EXPECT_TRUE(w.dialogs.ended);
    }
}

// An entry runs the scripts of its own kind: a caller that hands it another's is stopped before
// any script runs, in test mode too.
TEST(ScriptRuns, AnEntryRefusesAScriptOfAnotherKind) {
    ScriptWorld w({.testMode = true});
    w.skill(1, 1, 1, "A1", activeScript("A1", "10", "\"x\""));
    w.start(1);
    auto& runs = w.scripts.runs();
    EXPECT_THROW(runs.RunPassiveScript(ScriptId::active(1, 1, 1), {10, 1}), std::invalid_argument);
    EXPECT_THROW(runs.RunBuffScript(ScriptId::ofBuff(1, 1, 0), {10, 1}), std::invalid_argument);
    EXPECT_THROW(runs.RunAtkingScript(ScriptId{}, {10}), std::invalid_argument);
    EXPECT_EQ(runs.RunAtkingScript(ScriptId::active(1, 1, 1), {10}), "x");
}

TEST(ScriptRuns, TestModeLeavesErrorsUntrapped) {
    ScriptWorld w({.testMode = true});
    w.skill(1, 1, 6, "P6", passiveScript("P6", "10", "1 / 0"));
    w.start(1);
    EXPECT_THROW(w.scripts.runs().RunPassiveScript(ScriptId::passive(1, 1, 6), {10, 1}), vbs::ScriptError);
    EXPECT_FALSE(w.dialogs.ended);
}

}  // namespace
}  // namespace quorvel::scripting::testing
