// The script clock in whole battles: the window's look at its events while scripts work on its
// thread is no script's time, however long it takes (the quit question, held open while the player
// thinks it over, is asked from inside one).
#include <chrono>
#include <string>
#include <thread>

#include "ScriptWorld.h"
#include "ScriptedBattle.h"
#include "scripting/RunLookIn.h"

namespace quorvel::scripting::testing {
namespace {

using namespace std::chrono_literals;

// The runs' own work below takes a twentieth of it, so a machine however busy keeps within it.
constexpr auto kTimeOut = 1000ms;
// How long the look-in holds once: past three time-outs, and past a chain's bound of six.
constexpr auto kHeld = 7 * kTimeOut;

// Busy for `seconds` of the clock, as a slow script is; Timer starts again at midnight.
const std::string kSpin =
    "Sub Spin(seconds)\r\n"
    "  Dim t: t = Timer\r\n"
    "  Do While Abs(Timer - t) < seconds: Loop\r\n"
    "End Sub\r\n";

// A passive skill lit at the deal that answers `at9` the first time its character deals damage
// (event 9) and `at76` whenever a buff is added (event 76); `done` and `count` are its own.
std::string passive(const std::string& at9, const std::string& at76) {
    return "Dim done, count\r\n"
           "Function main(n)\r\n"
           "  main = \"\"\r\n"
           "  Select Case n\r\n"
           "    Case 1: main = \"P1\"\r\n"
           "    Case 2: main = \"0#9#76\"\r\n"
           "    Case 3: main = \"P1\"\r\n"
           "  End Select\r\n"
           "End Function\r\n"
           "Function passive(oNs, person, pages, tot, bf, bs, ckS, ckF, vsF, vsS, st, pt, stage)\r\n"
           "  passive = \"\"\r\n"
           "  Select Case oNs\r\n"
           "    Case 0: passive = \"AtkingTurnOnOff#1=\"\r\n"
           "    Case 9\r\n"
           "      If Not done Then\r\n"
           "        done = True\r\n"
           "        " + at9 + "\r\n"
           "      End If\r\n"
           "    Case 76\r\n"
           "      " + at76 + "\r\n"
           "  End Select\r\n"
           "End Function\r\n" + kSpin;
}

// One whole battle with the skill on the player's side, its script time-out kTimeOut. With a
// look-in, the first one that comes once the trace has shown a line that starts with `holdAfter`
// holds for kHeld, as the window's does while the quit question waits for 否. The trace and the
// reports, and how the battle ended.
std::string play(const std::string& script, const char* holdAfter) {
    ScriptOptions options;
    options.scriptTimeout = std::chrono::duration_cast<std::chrono::milliseconds>(kTimeOut);
    ScriptedBattle b(ScriptedBattle::withAutoPlay(), 3, options);
    b.skill(1, 1, 5, "P1", script);
    std::filesystem::create_directories(b.root / "Buff");
    std::ofstream(b.root / "Buff" / "fan.qvevsbf", std::ios::binary)
        << "Function main(n)\r\n If n = 1 Then main = \"FAN\"\r\nEnd Function\r\n"
           "Function buff(oNs, tot, vsF, vsS, num, pt, stage)\r\n buff = \"\"\r\nEnd Function\r\n";
    bool armed = false, held = false;
    std::optional<RunLookIn> lookIn;
    if (holdAfter) {
        b.scripts.setTrace([&](const std::string& line) {
            b.trace += line + "\n";
            if (!held && line.find_first_not_of(' ') != std::string::npos &&
                line.substr(line.find_first_not_of(' ')).starts_with(holdAfter))
                armed = true;
        });
        lookIn.emplace(
            [&] {
                if (!armed || held) return;
                held = true;
                std::this_thread::sleep_for(kHeld);
            },
            1ms);
    }
    bool ended = false;
    std::string out;
    try {
        ended = b.play(30, 3, 2);
    } catch (const std::exception& report) {
        out += "ended by the report " + std::string(report.what()) + "\n";
    }
    out = b.trace + out;
    for (const auto& shown : b.dialogs.shown) out += "report " + shown.text + "\n";
    const battle::BattleState& s = internals(b.match.battle).state();
    out += "ended " + std::to_string(ended) + " winner " + std::to_string(s.battleWinner) + " turns " +
           std::to_string(s.turnNumber) + "\n";
    if (holdAfter && !held) out += "the look-in never held\n";
    return out;
}

// Held seven time-outs long inside a run that computes a while, inside the reading of a list of
// 3,000 commands (the window looks in every so many commands), and inside a chain of nested
// events whose runs compute a while each: the battle goes on and ends as the
// same battle does without the hold, where no look-in comes.
TEST(ScriptClockBattles, TheWindowsLookInIsNoScriptsTime) {
    struct Case {
        const char* what;
        std::string at9, at76;
        const char* holdAfter;
    };
    std::string lamps;
    for (int i = 0; i < 3000; ++i) lamps += "AtkingLineLight#1=";
    const Case cases[] = {
        {"a run", "Spin 0.05: passive = \"BattleSendMessage#after the run=\"", "", "run 9 "},
        {"a list", "passive = \"BattleSendMessage#the list=" + lamps + "BattleSendMessage#read=\"", "", "done BattleSendMessage(the list)"},
        {"a chain", "passive = \"PersonAddBuff#1,1,FAN,1,3=\"",
         "If count < 3 Then count = count + 1: Spin 0.05: passive = \"PersonAddBuff#1,1,FAN,1,3=\"", "run 76 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string script = passive(c.at9, c.at76);
        const std::string plain = play(script, nullptr);
        const std::string held = play(script, c.holdAfter);
        EXPECT_NE(plain.find("ended 1"), std::string::npos) << plain.substr(plain.size() - 200);
        EXPECT_EQ(plain.find("report "), std::string::npos);
        EXPECT_EQ(held, plain);
    }
}

// The engines keep one look-in for each thread: a second while one is set is refused, not put in
// its place, and once the first is gone another may be set.
TEST(ScriptClockBattles, OneLookInAtATime) {
    int first = 0;
    {
        const RunLookIn lookIn([&] { ++first; }, 1ms);
        EXPECT_THROW(RunLookIn([] {}, 1ms), std::logic_error);
        ScriptWorld w;
        w.skill(1, 1, 1, "A1", activeScript("A1", "9"));
        w.start(1);
        std::this_thread::sleep_for(2ms);
        w.raise(1, 9, 3);
        EXPECT_GT(first, 0) << "the first look-in stayed in place";
    }
    EXPECT_NO_THROW(RunLookIn([] {}, 1ms));
}

}  // namespace
}  // namespace quorvel::scripting::testing
