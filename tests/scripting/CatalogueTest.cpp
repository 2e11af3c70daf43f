/*
 * Tests the catalogue that loads skill, buff and status scripts when a match starts: which files
 * are found and in what order, which engines are filled, how load failures are reported, the
 * memory budget the match's scripts share, the size and procedure limits, paths that leave the
 * game folder, wine mode, and when main's answers are reused. Each test builds a ScriptWorld,
 * writes files under its root or registers skills, calls start, and then inspects the catalogue or
 * the fatal report. A fatal report arrives as a ScriptFatal whose text must equal the last dialog
 * shown; startFails checks this.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "ScriptWorld.h"
#include "scripting/ScriptIndex.h"
#include "scripting/ScriptLimits.h"
#include "vbscript/Program.h"

namespace quorvel::scripting::testing {
namespace {

// A minimal buff whose main answers its identifier when asked with 1 and the events it listens to
// ("72") when asked with 2.
std::string buffScript(const std::string& id) {
    return "Function main(n)\r\n  If n = 1 Then main = \"" + id + "\"\r\n  If n = 2 Then main = \"72\"\r\nEnd Function\r\n";
}

// Runs f and returns the text of the ScriptFatal it throws, or "" when it throws none; any other
// exception passes through.
std::string fatalOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ScriptFatal& e) {
        return e.what();
    }
    return "";
}

// Starts the world and answers the fatal report it ended with ("" when none).
std::string startFails(ScriptWorld& w) {
    try {
        w.start(1);
    } catch (const ScriptFatal& e) {
        // A fatal report must also have ended the dialogs, with the same text shown last.
        EXPECT_TRUE(w.dialogs.ended);
        EXPECT_EQ(w.dialogs.shown.back().text, e.what());
        return e.what();
    }
    return "";
}

TEST(ScriptCatalogue, WalksBuffAndStatusFoldersTopFolderFirstWithExactExtensions) {
    ScriptWorld w;
    w.write("Buff/b.qvevsbf", buffScript("B"));
    w.write("Buff/a.qvevsbf", buffScript("A"));
    w.write("Buff/qvevsbf", buffScript("WHOLE"));           // the whole name is its extension
    w.write("Buff/upper.QVEVSBF", buffScript("NO"));        // case differs: not a buff
    w.write("Buff/sub.qvevsbf/deep.qvevsbf", buffScript("DIR"));  // a folder named like a script is walked
    w.write("Buff/sub.qvevsbf/x/deeper.qvevsbf", buffScript("DEEPER"));
    w.write("Buff/z/c.qvevsbf", buffScript("C"));
    w.write("CharacterActualStatus/s1.qvevsc", "Function main(n)\r\n main = \"S1\"\r\nEnd Function\r\n");
    w.write("CharacterActualStatus/s2.qvevsc", "Function main(n)\r\n main = \"S2\"\r\nEnd Function\r\n");
    w.start(1);
    const auto& names = w.scripts.catalogue().buffNames();
    // Slot 0 holds "". Then come the top folder's files in name order (a, b, qvevsbf), then the
    // next level (sub.qvevsbf/deep, z/c), then the level below that (sub.qvevsbf/x/deeper);
    // upper.QVEVSBF is skipped.
    EXPECT_EQ(names, (std::vector<std::string>{"", "A", "B", "WHOLE", "DIR", "C", "DEEPER"}));
    // The six buffs add engines beyond kStatusEnginesEnd; the two status files add none.
    EXPECT_EQ(w.scripts.catalogue().count(), 6 + kStatusEnginesEnd);
    EXPECT_EQ(w.scripts.catalogue().actualStatusNames(), (std::vector<std::string>{"", "S1", "S2"}));
    // The scratch engine is empty again, like every status engine before a status is added.
    for (int e = kPassiveEnginesEnd + 1; e <= kStatusEnginesEnd; ++e) EXPECT_EQ(w.scripts.catalogue().engine(e), nullptr);
}

// A link back up the folder tree is followed once: every script is found once, however the
// links fan out.
TEST(ScriptCatalogue, LinksBackUpTheBuffFolderListItOnce) {
    ScriptWorld w;
    w.write("Buff/a.qvevsbf", buffScript("A"));
    w.write("Buff/sub/b.qvevsbf", buffScript("B"));
    // Both links point back to Buff from inside sub, and side leads to sub again, so several paths
    // reach the same files.
    std::filesystem::create_directory_symlink(w.root / "Buff", w.root / "Buff" / "sub" / "up");
    std::filesystem::create_directory_symlink(w.root / "Buff", w.root / "Buff" / "sub" / "again");
    std::filesystem::create_directory_symlink(w.root / "Buff" / "sub", w.root / "Buff" / "side");
    w.start(1);
    EXPECT_EQ(w.scripts.catalogue().buffNames(), (std::vector<std::string>{"", "A", "B"}));
}

TEST(ScriptCatalogue, NoBuffFolderKnowsNoBuff) {
    ScriptWorld w;
    w.start(1);
    // With no Buff folder, only the "" placeholder is listed, and no engine is added beyond the
    // status engines.
    EXPECT_EQ(w.scripts.catalogue().buffNames().size(), 1u);
    EXPECT_EQ(w.scripts.catalogue().count(), kStatusEnginesEnd);
    EXPECT_FALSE(w.dialogs.ended);
}

TEST(ScriptCatalogue, CardBackAnswersFillTheSkillCells) {
    ScriptWorld w;
    w.skill(1, 1, 1, "A1", activeScript("A1", "10"));
    w.skill(2, 1, 6, "P6", passiveScript("P6", "46"));
    w.skill(1, 1, 2, "", "");  // an empty identifier: nothing loaded, nothing asked
    w.start(1);
    // The answers of a skill's main land in layers of the skill group, e.g. the piece "far#001" is
    // split into layer 3 "far" and layer 9 "001".
    auto at = [&](int side, int skill, int layer) { return w.info.at(side, 1, cell::kSkillGroup, skill, layer); };
    EXPECT_EQ(at(1, 1, 1), "name A1");
    EXPECT_EQ(at(1, 1, 2), "phase");
    EXPECT_EQ(at(1, 1, 8), "1");
    EXPECT_EQ(at(1, 1, 3), "far");
    EXPECT_EQ(at(1, 1, 9), "001");
    EXPECT_EQ(at(1, 1, 4), "cards");
    EXPECT_EQ(at(1, 1, 10), "A11");
    EXPECT_EQ(at(1, 1, 5), "abc");
    EXPECT_EQ(at(2, 6, 1), "name P6");
    EXPECT_EQ(at(2, 6, 2), "xy");
    // The skill with the empty identifier gets no engine; the passive skill does.
    EXPECT_EQ(w.scripts.catalogue().engine(activeEngineIndex(1, 1, 2)), nullptr);
    EXPECT_NE(w.scripts.catalogue().engine(passiveEngineIndex(2, 1, 6)), nullptr);
}

TEST(ScriptCatalogue, LoadingFailuresEndWithTheirLocationCode) {
    struct Case {
        const char* what;
        int skill;
        std::string script;    // "<none>": no file at all; "<folder>": a folder in its place
        std::string expected;  // "<file>" stands for the script file's path
    };
    const std::string noPiece = activeScript("A1", "10");
    // A working script whose "far#001" is cut to "far", so the answer that is split at '#' has
    // only one piece.
    const std::string fiveWithoutHash = [&] {
        std::string s = noPiece;
        // 7 is the length of "far#001".
        s.replace(s.find("far#001"), 7, "far");
        return s;
    }();
    const std::vector<Case> cases = {
        {"missing file", 1, "<none>",
         "執行階段錯誤(03-1-3[X])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(53):File not found: <file>: not a "
         "readable file"},
        {"a folder in the file's place", 2, "<folder>",
         "執行階段錯誤(03-1-3[X])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(53):File not found: <file>: "},
        {"missing passive file", 6, "<none>", "執行階段錯誤(03-1-3[X])："},
        {"does not compile", 1, "Function main(n\r\n", "執行階段錯誤(03-1-3[X])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(1006):"},
        {"empty file", 2, "", "執行階段錯誤(03-1-4[1,2])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(35):"},
        {"main(5) without #", 1, fiveWithoutHash,
         "執行階段錯誤(03-1-4[1,1])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(9):Subscript out of range"},
        {"main fails", 3, "Function main(n)\r\n main = 1 / 0\r\nEnd Function\r\n",
         "執行階段錯誤(03-1-4[1,3])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(11):Division by zero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptWorld w;
        w.skill(1, 1, c.skill, "X", c.script);
        // Skills of side 1 position 1 live under character/c11, named by their identifier with
        // .qvevs.
        const std::filesystem::path file = w.root / "character/c11/X.qvevs";
        // skill() has already written the file, so it is removed here for the missing and folder
        // cases.
        if (c.script == "<none>" || c.script == "<folder>") std::filesystem::remove(file);
        if (c.script == "<folder>") std::filesystem::create_directory(file);
        std::string expected = c.expected;
        if (const auto at = expected.find("<file>"); at != std::string::npos) expected.replace(at, 6, file.string());
        const std::string report = startFails(w);
        // Only the expected prefix is compared, because some reports go on after it.
        EXPECT_EQ(report.substr(0, expected.size()), expected) << report;
    }
}

TEST(ScriptCatalogue, BuffAndStatusFailuresNameTheirFile) {
    ScriptWorld w;
    w.write("Buff/bad.qvevsbf", "Function main(n)\r\n main = Undefined()\r\nEnd Function\r\n");
    const std::string report = startFails(w);
    // An rfind at 0 that returns 0 is a starts-with test. Buff failures put the buff file's path
    // in the location, and status failures use 03-1-7.
    EXPECT_EQ(report.rfind("執行階段錯誤(03-1-5[" + (w.root / "Buff/bad.qvevsbf").string() + "])", 0), 0u) << report;

    ScriptWorld s;
    s.write("CharacterActualStatus/bad.qvevsc", "Function main(n\r\n");
    const std::string status = startFails(s);
    EXPECT_EQ(status.rfind("執行階段錯誤(03-1-7[", 0), 0u) << status;
}

// Each script keeps what is well inside its engine's own limit; together they pass the match's.
TEST(ScriptCatalogue, TheMatchsScriptsShareOneMemoryBudget) {
    const std::string keep = "Dim keep\r\nkeep = Space(750000)\r\n";  // 1.5 MB
    {
        // Budget 4 MB: A1 and P5 each keep 1.5 MB, 3 MB between them.
        ScriptWorld w({.scriptMemory = 4 * 1024 * 1024});
        const std::string a1 = keep + activeScript("A1", "10");
        const std::string p5 = keep + passiveScript("P5", "10");
        // A2 holds nothing while loading; running Take assigns a third 1.5 MB to its own keep.
        const std::string a2 = activeScript("A2", "10", "Take()") +
                               "Function Take()\r\n Take = \"\"\r\n keep = Space(750000)\r\nEnd Function\r\n";
        w.skill(1, 1, 1, "A1", a1);
        w.skill(2, 1, 5, "P5", p5);
        w.skill(1, 1, 2, "A2", a2);
        w.start(1);
        const auto& catalogue = w.scripts.catalogue();
        // The code of each file is counted once, apart from the engines that hold it.
        std::size_t held = 0;
        // Each file's compiled code is added once, and each filled engine adds the memory it has
        // in use.
        for (const std::string& text : {a1, p5, a2}) held += vbs::Program::Compile(text)->MemoryBytes();
        std::size_t engines = 0;
        for (int e = 1; e <= catalogue.count(); ++e) {
            if (!catalogue.engine(e)) continue;
            held += catalogue.engine(e)->MemoryInUse();
            ++engines;
        }
        // Each engine draws what it holds and a little slack.
        EXPECT_GE(catalogue.memoryBudget().used(), held);
        // The budget may exceed what is held by at most an eighth of it plus the minimum slack of
        // each engine.
        EXPECT_LE(catalogue.memoryBudget().used(), held + held / 8 + engines * vbs::MemoryAccount::kMinSlack);
        // 3 MB kept plus 1.5 MB more is 4.5 MB, past the 4 MB budget, so running A2 ends with out
        // of memory at location 03-2-2[1-2].
        EXPECT_EQ(fatalOf([&] { w.scripts.runs().RunAtkingScript(ScriptId::active(1, 1, 2), {10}); }),
                  "執行階段錯誤(03-2-2[1-2])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(7):Out of memory");
    }
    // A skill and two buffs each keep 1.5 MB; the third 1.5 MB arrives with b, the second buff
    // loaded, so the report counts 1 skill script and 1 of the 2 buff files.
    ScriptWorld w({.scriptMemory = 4 * 1024 * 1024});
    w.skill(1, 1, 1, "A1", keep + activeScript("A1", "10"));
    w.write("Buff/a.qvevsbf", keep + buffScript("A"));
    w.write("Buff/b.qvevsbf", keep + buffScript("B"));
    EXPECT_EQ(startFails(w), "執行階段錯誤(03-1-3[" + (w.root / "Buff/b.qvevsbf").string() +
                                 "])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(7):Out of memory: the match's scripts "
                                 "together used up their budget of 4 MB, with 1 skill script and 1 of the 2 buff files "
                                 "loaded; fewer or smaller scripts fit in one match");
}

// Ordinary buffs, each well within every limit, spend the match's budget by their number: the
// report says so, and how many were loaded before the file it stopped at.
TEST(ScriptCatalogue, ManyBuffsThatSpendTheMatchsBudgetAreToldAsSuch) {
    // A 1 MB budget spread over 400 small buffs.
    ScriptWorld w({.scriptMemory = 1024 * 1024});
    w.skill(1, 1, 1, "A1", activeScript("A1", "10"));
    constexpr int kBuffs = 400;
    for (int k = 1; k <= kBuffs; ++k) {
        const std::string n = std::to_string(1000 + k);  // name order is number order
        w.write("Buff/b" + n + ".qvevsbf", buffScript("B" + n));
    }
    std::vector<std::string> notes;
    // Notes are the lines the catalogue writes for the author, collected here to count them.
    w.scripts.setNotes([&](const std::string& line) { notes.push_back(line); });
    const std::string report = startFails(w);
    // The author's note does not blame the file's text.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find(": cannot be loaded: Out of memory"), std::string::npos) << notes[0];
    // The prefix ends in "b1", so the next three characters are the rest of the failing file's
    // number; b1123 gives 123.
    const std::string prefix = "執行階段錯誤(03-1-3[" + (w.root / "Buff/b1").string();
    ASSERT_EQ(report.rfind(prefix, 0), 0u) << report;
    const int stoppedAt = std::stoi(report.substr(prefix.size(), 3));
    // At least one buff was loaded before the budget ran out.
    EXPECT_GT(stoppedAt, 1);
    EXPECT_EQ(report.substr(report.find("])：")),
              "])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(7):Out of memory: the match's scripts together used up "
              "their budget of 1 MB, with 1 skill script and " +
                  std::to_string(stoppedAt - 1) + " of the " + std::to_string(kBuffs) +
                  " buff files loaded; fewer or smaller scripts fit in one match");
}

TEST(ScriptCatalogue, AScriptFilePastWhatLoadingMayCostIsRefusedNamingIt) {
    std::string procedures;
    // The loop runs from 0 through kMaxScriptProcedures, one Sub more than the limit;
    // activeScript's own procedures bring the total in the first procedure case to 1003.
    for (std::size_t i = 0; i <= kMaxScriptProcedures; ++i)
        procedures += "Sub S" + std::to_string(i) + "\r\nEnd Sub\r\n";
    // A run of apostrophes is a single VBScript comment, so the file grows past
    // kMaxScriptFileBytes while its code stays the same.
    const std::string tooLong = activeScript("X", "10") + std::string(kMaxScriptFileBytes, '\'');
    struct Case {
        const char* what;
        std::string file;  // under the game folder
        std::string text;
        std::string location;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"skill too long", "character/c11/X.qvevs", tooLong, "3[X]",
         "is " + std::to_string(tooLong.size()) + " bytes long, more than the 1048576 a script file may be"},
        {"skill of too many procedures", "character/c11/X.qvevs", procedures + activeScript("X", "10"), "3[X]",
         "defines 1003 procedures, more than the 1000 a script file may"},
        {"buff too long", "Buff/big.qvevsbf", tooLong, "", "bytes long"},
        {"status of too many procedures", "CharacterActualStatus/big.qvevsc", procedures, "", "procedures, more than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptWorld w;
        w.skill(1, 1, 1, "X", activeScript("X", "10"));
        w.write(c.file, c.text);
        const std::string report = startFails(w);
        const std::string path = (w.root / c.file).string();
        // The buff and status cases leave location empty and check only the message.
        if (!c.location.empty()) {
            EXPECT_EQ(report.rfind("執行階段錯誤(03-1-" + c.location + ")：", 0), 0u) << report;
        }
        EXPECT_NE(report.find("(7):Out of memory: " + path + " "), std::string::npos) << report;
        EXPECT_NE(report.find(c.error), std::string::npos) << report;
    }
}

TEST(ScriptCatalogue, AScriptPathThatLeavesTheGameFolderIsRefusedWithItsReason) {
    ScriptWorld w;
    w.skill(1, 1, 1, "A1", activeScript("A1", "10"));
    // The skill's file path cell is overwritten with a path whose ".." steps climb above the
    // character folder.
    w.files.at(1, 1, 1, 2) = "..\\..\\..\\evil.qvevs";
    const std::string report = startFails(w);
    EXPECT_EQ(report.rfind("執行階段錯誤(03-1-3[A1])：", 0), 0u) << report;
    EXPECT_NE(report.find("(75):Path/File access error: character\\"), std::string::npos) << report;
    EXPECT_NE(report.find("\\..\\..\\..\\evil.qvevs leaves the game's folder: its \"..\" steps climb above it"),
              std::string::npos)
        << report;
}

TEST(ScriptCatalogue, WineModeAddsTheEntryFunctionOfEachKind) {
    ScriptWorld w({.wineMode = true});
    w.skill(1, 1, 1, "A1", activeScript("A1", "10", "\"t#\" & oNs & \"=\""));
    // The buff's run values {72, 2} give "B2", so the second value reaches the buff function's e
    // parameter.
    w.write("Buff/b.qvevsbf", buffScript("B") + "Function buff(oNs, a, b, c, d, e, f)\r\n buff = \"B\" & e\r\nEnd Function\r\n");
    w.start(1);
    EXPECT_EQ(ScriptCatalogue::wineEntryText(1).rfind("Function WineEntryPoint(wineObj)\r\nWineEntryPoint = atking(wineObj.oNs, ", 0), 0u);
    // 14 is the length of "\r\nEnd Function", so the entry text of kind 56 ends exactly there.
    EXPECT_EQ(ScriptCatalogue::wineEntryText(56).substr(ScriptCatalogue::wineEntryText(56).size() - 14), "\r\nEnd Function");
    // The active skill is entered through atking with code 17, answering "t#17=".
    EXPECT_EQ(w.scripts.runs().RunAtkingScript(ScriptId::active(1, 1, 1), {17}), "t#17=");
    EXPECT_EQ(w.scripts.runs().RunBuffScript(ScriptId::ofBuff(1, 1, 1), {72, 2}), "B2");
}

// What main answers is kept only while asking again could not answer otherwise: a main whose code
// is replaced, reloaded, added to or redefined by a run is asked afresh, one that reads a
// script-level variable or random numbers is asked every time, and one that fails fails every time.
TEST(ScriptCatalogue, MainIsAskedAgainWhereverItsAnswerCouldDiffer) {
    ScriptWorld w;
    w.start(1);
    ScriptCatalogue& c = w.scripts.catalogue();
    const int e = kPassiveEnginesEnd + 1;  // a status engine, empty until a status is given
    const auto listening = [&] {
        const ScriptCatalogue::Listening asked = c.askListening(e);
        return std::make_pair(asked.identifier, asked.events);
    };
    using Heard = std::pair<std::string, std::vector<double>>;
    // Builds a main that answers id when asked with 1 and events when asked with 2.
    const auto main = [](const std::string& id, const std::string& events) {
        return "Function main(n)\r\n If n = 1 Then main = \"" + id + "\"\r\n If n = 2 Then main = \"" + events +
               "\"\r\nEnd Function\r\n";
    };

    c.addCode(e, main("A", "9#53"));
    EXPECT_EQ(listening(), (Heard{"A", {9, 53}}));
    // The second asking must give the same answer, kept from the first.
    EXPECT_EQ(listening(), (Heard{"A", {9, 53}}));
    c.resetEngine(e);
    c.addCode(e, main("B", "50#x#4.5e1#"));  // each piece read the game's way, an empty one too
    // 50 reads as 50, x as 0, 4.5e1 as 45, and the empty piece after the last '#' as 0.
    EXPECT_EQ(listening(), (Heard{"B", {50, 0, 45, 0}}));
    // Adding code redefines main, so the kept answer is dropped and C is heard.
    c.addCode(e, main("C", "1"));
    EXPECT_EQ(listening(), (Heard{"C", {1}}));
    c.addCode(e, "Sub Swap()\r\n ExecuteGlobal \"Function main(n): main = \"\"D\"\": End Function\"\r\nEnd Sub\r\n");
    // Adding Swap alone does not change main, so C is still the answer.
    EXPECT_EQ(c.askMainKept(e, 1), "C");
    // Running Swap redefines main through ExecuteGlobal, and the next asking hears D.
    c.runText(e, "Swap", {});
    EXPECT_EQ(c.askMainKept(e, 1), "D");

    c.resetEngine(e);
    // main reads and raises the script-level k, so each asking runs it again: K1, then K2.
    c.addCode(e, "Dim k\r\nFunction main(n)\r\n k = k + 1\r\n main = \"K\" & k\r\nEnd Function\r\n");
    EXPECT_EQ(c.askMainKept(e, 1), "K1");
    EXPECT_EQ(c.askMainKept(e, 1), "K2");
    c.resetEngine(e);
    c.addCode(e, "Function main(n)\r\n main = CStr(Int(Rnd() * 1000000))\r\nEnd Function\r\n");
    std::set<std::string> draws;
    // Four draws from Rnd that were all the same would show a kept answer.
    for (int k = 0; k < 4; ++k) draws.insert(c.askMainKept(e, 2));
    EXPECT_GT(draws.size(), 1u);

    c.resetEngine(e);
    // Asked with 1, main divides by zero; asked with 2, it answers 1 / (2 - 1) = 1.
    c.addCode(e, "Function main(n)\r\n main = 1 / (n - 1)\r\nEnd Function\r\n");
    for (int k = 0; k < 2; ++k) EXPECT_THROW(c.askMainKept(e, 1), vbs::ScriptError);
    EXPECT_EQ(c.askMainKept(e, 2), "1");
    // A successful asking with 2 does not let asking with 1 reuse an answer; it still throws.
    EXPECT_THROW(c.askMainKept(e, 1), vbs::ScriptError);
}

}  // namespace
}  // namespace quorvel::scripting::testing
