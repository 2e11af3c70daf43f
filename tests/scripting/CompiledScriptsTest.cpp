// The window plays match after match in one process and compiles each script file once: what a
// match's scripts do and report must be what they would be if it compiled them itself.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "ScriptWorld.h"
#include "scripting/CompiledScripts.h"
#include "scripting/ScriptIndex.h"

namespace quorvel::scripting::testing {
namespace {

// Counts its runs in a script variable; `extra` follows the count.
std::string counting(const std::string& extra = "") {
    return "Function Count()\r\n runs = runs + 1\r\n Count = runs" + extra + "\r\nEnd Function\r\n";
}

// A buff whose Count counts from 100.
std::string countingBuff(const std::string& id, const std::string& extra = "") {
    return "Dim runs\r\nruns = 100\r\nFunction main(n)\r\n If n = 1 Then main = \"" + id + "\"\r\nEnd Function\r\n" +
           counting(extra);
}

std::string countOf(ScriptWorld& w, int engine) { return w.scripts.catalogue().runText(engine, "Count", {}); }

// Starts the match and answers its report ("" when it started) and the author's notes before it.
struct Start {
    std::string report;
    std::vector<std::string> notes;
    bool operator==(const Start&) const = default;
};
Start startOf(ScriptWorld& w) {
    Start start;
    w.scripts.setNotes([&](const std::string& line) { start.notes.push_back(line); });
    try {
        w.start(1);
    } catch (const ScriptFatal& e) {
        start.report = e.what();
    }
    return start;
}

TEST(CompiledScripts, EachMatchAndEachEngineKeepTheirOwnScriptVariables) {
    const auto compiled = std::make_shared<CompiledScripts>();
    ScriptWorld first({.compiledScripts = compiled});
    first.write("Buff/keep.qvevsbf", countingBuff("KEEP"));
    // Both sides' front characters have the skill of one file: two engines, one compiled text.
    first.skill(1, 1, 1, "A1", "Dim runs\r\n" + activeScript("A1", "10") + counting());
    first.info.at(2, 1, cell::personengname) = "c11";
    first.files.at(2, 1, 1, 1) = "A1";
    first.files.at(2, 1, 1, 2) = "A1.qvevs";
    first.info.at(2, 1, cell::kSkillGroup, 1, cell::kActiveSkillIdLayer) = "A1";
    first.start(1);
    EXPECT_EQ(countOf(first, buffEngineIndex(1)), "101");
    EXPECT_EQ(countOf(first, buffEngineIndex(1)), "102");
    EXPECT_EQ(countOf(first, activeEngineIndex(1, 1, 1)), "1");
    EXPECT_EQ(countOf(first, activeEngineIndex(1, 1, 1)), "2");
    EXPECT_EQ(countOf(first, activeEngineIndex(2, 1, 1)), "1");

    ScriptWorld second(first, {.compiledScripts = compiled});
    second.start(1);
    EXPECT_EQ(countOf(second, buffEngineIndex(1)), "101");
    // The first match's engines are untouched by the second's runs.
    EXPECT_EQ(countOf(first, buffEngineIndex(1)), "103");
}

TEST(CompiledScripts, AFileChangedBetweenMatchesIsCompiledAgain) {
    const auto compiled = std::make_shared<CompiledScripts>();
    ScriptWorld first({.compiledScripts = compiled});
    const auto path = first.root / "Buff/keep.qvevsbf";
    first.write("Buff/keep.qvevsbf", countingBuff("KEEP", " & \"a\""));
    // Saved well before the match reads it.
    const auto written = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(path, written);
    first.start(1);
    EXPECT_EQ(countOf(first, buffEngineIndex(1)), "101a");

    // The same size and time: the compiled code stands for the file.
    first.write("Buff/keep.qvevsbf", countingBuff("KEEP", " & \"b\""));
    std::filesystem::last_write_time(path, written);
    ScriptWorld second(first, {.compiledScripts = compiled});
    second.start(1);
    EXPECT_EQ(countOf(second, buffEngineIndex(1)), "101a");

    // An edit of the same size, saved later.
    std::filesystem::last_write_time(path, written + std::chrono::seconds(1));
    ScriptWorld third(first, {.compiledScripts = compiled});
    third.start(1);
    EXPECT_EQ(countOf(third, buffEngineIndex(1)), "101b");
    EXPECT_EQ(third.scripts.catalogue().buffNames()[1], "KEEP");

    // A longer text.
    first.write("Buff/keep.qvevsbf", countingBuff("KEPT", " & \"cc\""));
    std::filesystem::last_write_time(path, written + std::chrono::seconds(1));
    ScriptWorld fourth(first, {.compiledScripts = compiled});
    fourth.start(1);
    EXPECT_EQ(countOf(fourth, buffEngineIndex(1)), "101cc");
    EXPECT_EQ(fourth.scripts.catalogue().buffNames()[1], "KEPT");
}

// On a file system that keeps modification times to the 2 s, an edit of the same length saved
// just after a match read the file keeps the time it was read with: the next match still runs
// the edit.
TEST(CompiledScripts, AnEditSavedWithinATimeTickOfTheReadIsCompiledAgain) {
    const auto compiled = std::make_shared<CompiledScripts>();
    ScriptWorld first({.compiledScripts = compiled});
    const auto path = first.root / "Buff/keep.qvevsbf";
    first.write("Buff/keep.qvevsbf", countingBuff("KEEP", " & \"a\""));
    first.start(1);
    EXPECT_EQ(countOf(first, buffEngineIndex(1)), "101a");
    const auto written = std::filesystem::last_write_time(path);

    first.write("Buff/keep.qvevsbf", countingBuff("KEEP", " & \"b\""));
    std::filesystem::last_write_time(path, written);
    ScriptWorld second(first, {.compiledScripts = compiled});
    second.start(1);
    EXPECT_EQ(countOf(second, buffEngineIndex(1)), "101b");
}

// Every match start reports a file that cannot load as the first did, and as a match that
// compiles its scripts itself reports it.
TEST(CompiledScripts, EveryMatchStartReportsWhatCannotLoadAlike) {
    struct Case {
        const char* what;
        std::size_t budget;
        std::function<void(ScriptWorld&)> write;
    };
    const Case cases[] = {
        {"a buff that does not compile", kMatchScriptMemoryBytes,
         [](ScriptWorld& w) {
             w.write("Buff/a.qvevsbf", countingBuff("A"));
             w.write("Buff/b.qvevsbf", "Function main(n)\r\n main = (1\r\nEnd Function\r\n");
         }},
        {"a status that does not compile", kMatchScriptMemoryBytes,
         [](ScriptWorld& w) { w.write("CharacterActualStatus/s.qvevsc", "Function main(n\r\n"); }},
        {"a buff whose top level fails", kMatchScriptMemoryBytes,
         [](ScriptWorld& w) { w.write("Buff/a.qvevsbf", "x = 1 / 0\r\n" + countingBuff("A")); }},
        {"buffs past the match's budget", 1024 * 1024,
         [](ScriptWorld& w) {
             for (int k = 1000; k < 1400; ++k)
                 w.write("Buff/b" + std::to_string(k) + ".qvevsbf", countingBuff("B" + std::to_string(k)));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto compiled = std::make_shared<CompiledScripts>();
        ScriptWorld first({.scriptMemory = c.budget, .compiledScripts = compiled});
        c.write(first);
        const Start once = startOf(first);
        ASSERT_FALSE(once.report.empty());
        ScriptWorld again(first, {.scriptMemory = c.budget, .compiledScripts = compiled});
        EXPECT_EQ(startOf(again), once);
        ScriptWorld own(first, {.scriptMemory = c.budget});
        EXPECT_EQ(startOf(own), once);
    }
}

}  // namespace
}  // namespace quorvel::scripting::testing
