// Script code the game itself calls, played by quorvel-sim on a game folder a stranger could bring:
// an answer that is an object (its default member loops or fills memory), and objects with a
// looping Class_Terminate left where the game lets go of them. Each battle ends within one
// script time-out with the report a runaway run gets, or plays on.
#include <chrono>
#include <string>
#include <vector>

#include "SimGame.h"

namespace quorvel::scripting::testing {
namespace {

// What the answer's object does when the game reads or lets go of it.
enum class Object { LoopingDefault, AllocatingDefault, LoopingTerminator };

std::string classText(Object object) {
    switch (object) {
    case Object::LoopingDefault:
        return "Class Odd\r\n  Public Default Property Get Value()\r\n    Do\r\n    Loop\r\n  End Property\r\nEnd Class\r\n";
    case Object::AllocatingDefault:
        // Far past what one engine may hold, in a few steps: texts of 60 MB kept one after another,
        // the fifth past the engine's 256 MB.
        return "Dim kept(99)\r\n"
               "Class Odd\r\n  Public Default Property Get Value()\r\n    Dim i\r\n    For i = 0 To 99\r\n"
               "      kept(i) = String(30000000, \"x\")\r\n    Next\r\n    Value = \"\"\r\n  End Property\r\nEnd Class\r\n";
    case Object::LoopingTerminator:
        return "Class Odd\r\n  Public Default Property Get Value()\r\n    Value = \"\"\r\n  End Property\r\n"
               "  Sub Class_Terminate()\r\n    Do\r\n    Loop\r\n  End Sub\r\nEnd Class\r\n";
    }
    return "";
}

// An active skill that answers every question and listens to the fights and the computer's
// weighing; `odd` replaces the answer to main(n) for that n (0: none), `more` ends main and `body`
// is its atking.
std::string activeSkill(int odd, const std::string& body, const std::string& more = "") {
    return "Function main(n)\r\n"
           "  Select Case n\r\n"
           "    Case 1: main = \"A1\"\r\n"
           "    Case 2: main = \"9#99\"\r\n"
           "    Case 3: main = \"A1\"\r\n"
           "    Case 4: main = \"attack#1\"\r\n"
           "    Case 5: main = \"any#123\"\r\n"
           "    Case 6: main = \"sword#A1\"\r\n"
           "    Case 7: main = \"does things\"\r\n"
           "    Case 8: main = \"ON\"\r\n"
           "  End Select\r\n"
           "  If n = " + std::to_string(odd) + " Then Set main = New Odd\r\n" + more +
           "End Function\r\n"
           "Function atking(oNs, person, pages, tot, bf, bs, ckS, ckF, vsF, vsS, st, stage)\r\n" + body +
           "End Function\r\n";
}

// A passive skill listening to the fights, lit by its first list.
std::string passiveSkill(const std::string& body) {
    return "Function main(n)\r\n"
           "  Select Case n\r\n"
           "    Case 1: main = \"P1\"\r\n"
           "    Case 2: main = \"9#76\"\r\n"
           "    Case 3: main = \"P1\"\r\n"
           "    Case 4: main = \"does things\"\r\n"
           "  End Select\r\n"
           "End Function\r\n"
           "Function passive(oNs, person, pages, tot, bf, bs, ckS, ckF, vsF, vsS, st, pt, stage)\r\n" + body +
           "End Function\r\n";
}

// An object put into a cell of every array a passive is handed (on a row the battle leaves empty,
// nothing is put).
const char* const kEveryCell =
    "  On Error Resume Next\r\n"
    "  Set person(1, 1, 1, 1, 1) = New Odd\r\n  Set pages(1, 1) = New Odd\r\n  Set tot(1, 1) = New Odd\r\n"
    "  Set bf(1, 1, 1, 1) = New Odd\r\n  Set bs(1, 1, 1) = New Odd\r\n  Set ckS(1, 1) = New Odd\r\n"
    "  Set ckF(1, 1) = New Odd\r\n  Set vsF(1, 1, 1) = New Odd\r\n  Set vsS(0) = New Odd\r\n"
    "  Set st(1, 1, 1) = New Odd\r\n  Set stage(1) = New Odd\r\n"
    "  On Error GoTo 0\r\n"
    "  passive = \"AtkingTurnOnOff#1=\"\r\n";

struct Case {
    std::string name;
    Object object;
    // Where the object is answered: the game folder's scripts.
    std::string active;   // 甲's active skill 1, empty for none
    std::string passive;  // 甲's passive skill 5, empty for none
    std::string buff;     // Buff/odd.qvevsbf, empty for none
    std::string status;   // CharacterActualStatus/odd.qvevsc, empty for none
    // The report's start, or empty when the battle plays on.
    std::string report;
};

std::string nameOf(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::vector<Case> cases() {
    const std::string quiet = "  atking = \"\"\r\n";
    // Lights itself and its character's active skill 1, also while the character waits behind the
    // front: the battle then asks that skill's main(8).
    const std::string lights = passiveSkill("  passive = \"AtkingTurnOnOff#1=AtkingTurnOnOffAnother#1,1,1=\"\r\n");
    // A buff file answering its identifier and listening to its own start, `answer` ending main.
    const auto buffFile = [](const std::string& answer, const std::string& body) {
        return "Function main(n)\r\n  If n = 1 Then main = \"ODD\"\r\n  If n = 2 Then main = \"76\"\r\n" + answer +
               "End Function\r\nFunction buff(oNs, tot, vsF, vsS, bn, pt, stage)\r\n" + body + "End Function\r\n";
    };
    std::vector<Case> all;
    const struct {
        Object object;
        const char* name;
    } objects[] = {{Object::LoopingDefault, "LoopingDefault"}, {Object::AllocatingDefault, "AllocatingDefault"}};
    for (const auto& o : objects) {
        // main(1) and main(2) are the battle's questions, main(3) to main(7) the card back's at the
        // match start, main(8) the one asked of a character waiting behind the front.
        for (int n = 1; n <= 8; ++n) {
            const std::string where = n <= 2 || n == 8 ? "執行階段錯誤(03-2-1[" : "執行階段錯誤(03-1-4[";
            all.push_back({std::string(o.name) + "AnsweredToMain" + std::to_string(n), o.object, activeSkill(n, quiet),
                           lights, "", "", where});
        }
        all.push_back({std::string(o.name) + "AnsweredByAnActiveRun", o.object, activeSkill(0, "  Set atking = New Odd\r\n"),
                       lights, "", "", "執行階段錯誤(03-2-2[1-1])"});
        all.push_back({std::string(o.name) + "AnsweredByAPassiveRun", o.object, "",
                       passiveSkill("  Set passive = New Odd\r\n"), "", "", "執行階段錯誤(03-2-2[2-5])"});
        all.push_back({std::string(o.name) + "AnsweredToABuffsMain1", o.object, "", "",
                       buffFile("  If n = 1 Then Set main = New Odd\r\n", ""), "", "執行階段錯誤(03-1-5["});
        all.push_back({std::string(o.name) + "AnsweredToAStatusMain1", o.object, "", "", "",
                       "Function main(n)\r\n  Set main = New Odd\r\nEnd Function\r\n", "執行階段錯誤(03-1-7["});
        // The game reads no cell of the arrays a script is handed: it plays on.
        all.push_back({std::string(o.name) + "InACellOfEveryArray", o.object, "", passiveSkill(kEveryCell), "", "", ""});
    }
    // Objects whose terminator loops, let go by the game: the run's answer once read, what it put
    // into the event code, into the cells of the arrays it was handed (the buff's own among them)
    // or in place of an array once the next run's arrays are built, and into main's argument.
    const Object slow = Object::LoopingTerminator;
    all.push_back({"LoopingTerminatorOfAnActiveRunsAnswer", slow, activeSkill(0, "  Set atking = New Odd\r\n"), "", "", "",
                   "執行階段錯誤(03-2-2[1-1])"});
    all.push_back({"LoopingTerminatorOfAPassiveRunsAnswer", slow, "", passiveSkill("  Set passive = New Odd\r\n"), "", "",
                   "執行階段錯誤(03-2-2[2-5])"});
    all.push_back({"LoopingTerminatorInTheEventCode", slow, "", passiveSkill("  Set oNs = New Odd\r\n  passive = \"\"\r\n"),
                   "", "", "執行階段錯誤(03-2-2[2-5])"});
    all.push_back({"LoopingTerminatorsInACellOfEveryArray", slow, "", passiveSkill(kEveryCell), "", "",
                   "執行階段錯誤(03-2-2[2-5])"});
    all.push_back({"LoopingTerminatorsInAnArrayPutInPlaceOfAnother", slow, "",
                   passiveSkill("  Dim a(39), i\r\n  For i = 0 To 39\r\n    Set a(i) = New Odd\r\n  Next\r\n  stage = a\r\n"
                                "  passive = \"\"\r\n"),
                   "", "", "執行階段錯誤(03-2-2[2-5])"});
    all.push_back({"LoopingTerminatorInTheBuffsOwnArray", slow, "",
                   passiveSkill("  passive = \"AtkingTurnOnOff#1=PersonAddBuff#1,1,ODD,1,3=\"\r\n"),
                   buffFile("", "  Set bn(1) = New Odd\r\n  buff = \"\"\r\n"), "", "執行階段錯誤(03-2-2[3-ODD])"});
    all.push_back({"LoopingTerminatorInMainsArgument", slow, activeSkill(0, quiet, "  If n = 3 Then Set n = New Odd\r\n"), "",
                   "", "", "執行階段錯誤(03-1-4["});
    all.push_back({"LoopingTerminatorInAStatusMainsArgument", slow, "", "", "",
                   "Function main(n)\r\n  main = \"ST\"\r\n  Set n = New Odd\r\nEnd Function\r\n", "執行階段錯誤(03-1-7["});
    return all;
}

class SimHostileCalls : public ::testing::TestWithParam<Case> {};

TEST_P(SimHostileCalls, EndsWithinOneTimeOutWithTheReportOrPlaysOn) {
    const Case& c = GetParam();
    SimGame game;
    const std::string odd = classText(c.object);
    std::vector<SimGame::Skill> skills;
    if (!c.active.empty()) skills.push_back({1, "A1", odd + c.active});
    if (!c.passive.empty()) skills.push_back({5, "P1", odd + c.passive});
    game.character("甲", "a", skills);
    if (!c.buff.empty()) game.write("Buff/odd.qvevsbf", odd + c.buff);
    if (!c.status.empty()) game.write("CharacterActualStatus/odd.qvevsc", odd + c.status);
    // Three of the same character a side: the two behind the front are asked main(8). A battle
    // that hung would end by the guard's time, far past the script time-out and any battle's work
    // on a slow or busy machine. The looping objects never end, so a second of time-out ends them.
    // An object that fills memory means the memory budget: its time-out is ten minutes, out of
    // reach of its few allocations however slow the machine, so that it is the budget that ends it.
    const std::string timeOut = c.object == Object::AllocatingDefault ? "600000" : "1000";
    std::vector<std::string> args = {"900", QUORVEL_SIM, "--seed", "1", "--team", "3", "--us", "甲,甲,甲",
                                      "--com", "甲,甲,甲", "--turns", "2", "--script-time-out", timeOut,
                                      "--data", game.root().string()};
    const auto started = std::chrono::steady_clock::now();
    const SimGame::Run run = quorvel::test::runProgram("timeout", args, game.root() / "sim.err");
    // One time-out, and the battle's work around it: twenty time-outs in all are far past that
    // work under the sanitizers on a busy machine (at most 9.3 s of it measured on two cores, with
    // three busy loops a core), while a time-out for each object let go (forty in the array put in
    // place of another) is past them however fast the machine is. The object that fills memory
    // has a time-out out of reach: only the guard bounds its time.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (c.object != Object::AllocatingDefault) {
        EXPECT_LT(seconds, 20 * std::stoi(timeOut) / 1000.0);
    }
    if (c.report.empty()) {
        EXPECT_EQ(run.status, 0) << run.err;
        return;
    }
    EXPECT_EQ(run.status, 3) << run.err;
    const std::string report = quorvel::test::splitReport(run.err).report;
    EXPECT_EQ(report.rfind(c.report, 0), 0u) << report;
    const std::string error = c.object == Object::AllocatingDefault ? "(7):Out of memory\n" : "(6000):Script timed out\n";
    EXPECT_TRUE(report.size() >= error.size() && report.compare(report.size() - error.size(), error.size(), error) == 0)
        << report;
}

INSTANTIATE_TEST_SUITE_P(HostCalls, SimHostileCalls, ::testing::ValuesIn(cases()), nameOf);

}  // namespace
}  // namespace quorvel::scripting::testing
