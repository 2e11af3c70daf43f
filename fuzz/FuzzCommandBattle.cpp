// Plays a short headless three-against-three battle, the computer playing both sides, whose skill,
// buff and status scripts return the fuzzed command lists at the fuzzed events. So the lists run
// in every call class, nested in each other's events, on characters that carry buffs and actual
// statuses, with cut-ins, pictures and card moves on the headless screen.
//
// The input is read line by line: "S E LIST" gives script S its command list LIST at event E.
// S is 0 the player's active skill, 1 its passive skill, 2 and 3 the computer's, 4 the buff and
// 5 the actual status (taken modulo 6); E is a number 0..99. Other lines are ignored.
//
// A crash, a sanitizer report, a command that waits for an animation that never ends or script code
// the game runs outside every run (the scripts answer and leave objects) is a fault; a script or
// command error's report (ScriptFatal, which ends the program in the game) is
// an answer, and so is a battle that the scripts keep from ending in the time given.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "FuzzReach.h"
#include "OutsideRunsCheck.h"
#include "battle/Battle.h"
#include "battle/MatchStartSteps.h"
#include "battle/ScriptOperations.h"
#include "battle/HeadlessView.h"
#include "characters/PersonInfo.h"
#include "eventcards/EventCards.h"
#include "opponent/BattlePlanner.h"
#include "platform/Dialogs.h"
#include "scripting/ScriptFatal.h"
#include "scripting/ScriptSystem.h"

namespace {

using namespace quorvel;
namespace fs = std::filesystem;

// Virtual time the battle may take; three turns take a few minutes.
constexpr std::int64_t kBattleMs = 20LL * 60 * 1000;
constexpr int kScripts = 6;
constexpr int kLastEvent = 99;
// The stall report's own last line: a fuzzed command name may hold the same words elsewhere.
constexpr std::string_view kStall = "\n(0):the command waited for an animation that never ended";

const fs::path& gameFolder() {
    // Never destroyed: the exit handler, registered while it is made, would run after its destructor.
    static const fs::path& folder = *new fs::path([] {
        auto p = fs::temp_directory_path() / ("quorvel_fuzz_battle_" + std::to_string(::getpid()));
        fs::create_directories(p);
        std::atexit([] { fs::remove_all(gameFolder()); });
        return p;
    }());
    return folder;
}

// A VBScript string expression for any text: quotes doubled, control characters as Chr().
std::string vbsString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"')
            out += "\"\"";
        else if (c < 0x20 || c == 0x7f)
            out += "\" & Chr(" + std::to_string(c) + ") & \"";
        else
            out += static_cast<char>(c);
    }
    return out + "\"";
}

using Lists = std::array<std::map<int, std::string>, kScripts>;

Lists parse(const std::string& input) {
    Lists lists;
    std::size_t start = 0;
    while (start < input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        const std::string line = input.substr(start, end - start);
        start = end + 1;
        char* after = nullptr;
        const long script = std::strtol(line.c_str(), &after, 10);
        if (after == line.c_str() || *after != ' ') continue;
        char* listAt = nullptr;
        const long event = std::strtol(after + 1, &listAt, 10);
        if (listAt == after + 1 || *listAt != ' ' || event < 0 || event > kLastEvent) continue;
        lists[static_cast<std::size_t>(script < 0 ? -(script % kScripts) : script % kScripts)]
             [static_cast<int>(event)] += std::string(listAt + 1);
    }
    return lists;
}

// What every script answers with at odd events, and leaves in the arrays it is handed: objects
// whose default member gives the list and whose terminator runs too. The game reads and lets go of
// them inside runs.
const char* const kObjects =
    "Dim ended\r\n"
    "Class Said\r\n  Public Text\r\n  Public Default Property Get Value()\r\n    Value = Text\r\n"
    "  End Property\r\n  Sub Class_Terminate()\r\n    ended = ended + 1\r\n  End Sub\r\nEnd Class\r\n"
    "Function Say(t)\r\n  Dim o\r\n  Set o = New Said\r\n  o.Text = t\r\n  Set Say = o\r\nEnd Function\r\n"
    "Sub Leave(a, oNs)\r\n  On Error Resume Next\r\n  If oNs Mod 3 = 0 Then\r\n    a = Array(Say(\"\"), Say(ended))\r\n"
    "  ElseIf IsArray(a) Then\r\n    Set a(LBound(a)) = Say(oNs)\r\n  End If\r\nEnd Sub\r\n";

// The run function of `entry` with these parameters: it answers the event's list, as an object at
// odd events, after leaving objects in the array `left`.
std::string runFunction(const std::string& entry, const std::string& parameters, const std::string& left) {
    return "Function " + entry + "(oNs, " + parameters + ")\r\n  Leave " + left + ", oNs\r\n" +
           "  If oNs Mod 2 = 1 Then Set " + entry + " = Say(answer(oNs)) Else " + entry + " = answer(oNs)\r\n" +
           "End Function\r\n";
}

// The script's answers to main(n) and the body of its run function, which answers the fuzzed
// list of the event. Script 1 also gives buffs and actual statuses to both sides on its first run.
std::string script(int which, const std::string& id, const std::map<int, std::string>& lists) {
    std::string codes = which == 1 ? "0" : "";
    std::string cases;
    for (const auto& [event, list] : lists) {
        codes += (codes.empty() ? "" : "#") + std::to_string(event);
        cases += "    Case " + std::to_string(event) + ": r = r & " + vbsString(list) + "\r\n";
    }
    std::string text = std::string(kObjects) + "Dim given\r\nFunction main(n)\r\n  main = \"\"\r\n  Select Case n\r\n";
    text += "    Case 1: main = \"" + id + "\"\r\n";
    text += "    Case 2: main = \"" + codes + "\"\r\n";
    text += "    Case 3: main = \"" + id + "\"\r\n";
    text +=
        which == 4 ? "    Case 4: main = \"\\gif\\system\\status\\seal.png\"\r\n" : "    Case 4: main = \"p#1\"\r\n";
    text += "    Case 5: main = \"d#001\"\r\n    Case 6: main = \"c#A21\"\r\n    Case 7: main = \"a#b#c\"\r\n";
    text += "    Case 8: main = \"ON\"\r\n  End Select\r\nEnd Function\r\n";
    text += "Function answer(oNs)\r\n  Dim r\r\n  r = \"\"\r\n";
    if (which == 1)
        text +=
            "  If oNs = 0 And Not given Then\r\n    given = True\r\n"
            "    r = \"PersonAddBuff#1,1,FZB,2,3=PersonAddBuff#2,2,FZB,1,2=PersonAddActualStatus#1,2,FZS,3="
            "PersonAddActualStatus#2,1,FZS,2=\"\r\n  End If\r\n";
    text += "  Select Case oNs\r\n" + cases + "  End Select\r\n  answer = r\r\nEnd Function\r\n";
    switch (which) {
        case 0:
        case 2:
            return text + runFunction("atking", "a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11", "a11");
        case 1:
        case 3:
            return text + runFunction("passive", "a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12", "a9");
        case 4:
            return text + runFunction("buff", "a1, a2, a3, a4, a5, a6", "a4");
        default:
            return text + runFunction("ActualStatus", "a1, a2, a3, a4, a5, a6, a7, a8, a9", "a9");
    }
}

void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Lists lists = parse(std::string(reinterpret_cast<const char*>(data), size));
    if (std::any_of(lists.begin(), lists.end(), [](const auto& events) { return !events.empty(); })) fuzzReached();
    // Checked once the battle is gone too: its end lets go of what the scripts left.
    const OutsideRunsCheck check("the game");
    const fs::path& root = gameFolder();
    // Each side's three characters share one folder and its two skills.
    const std::array<const char*, 4> ids = {"FA1", "FP1", "FA2", "FP2"};
    for (int which = 0; which < 4; ++which)
        write(root / "character" / ("c" + std::to_string(which / 2 + 1)) / (std::string(ids[which]) + ".qvevs"),
              script(which, ids[which], lists[static_cast<std::size_t>(which)]));
    write(root / "Buff" / "fzb.qvevsbf", script(4, "FZB", lists[4]));
    write(root / "CharacterActualStatus" / "fzs.qvevsc", script(5, "FZS", lists[5]));

    RecordingDialogs dialogs;
    PersonInfo info;
    PersonSkillFiles files;
    battle::TeamSetup teams;
    for (int side = 1; side <= 2; ++side) {
        for (int slot = 1; slot <= 3; ++slot) {
            info.at(side, slot, cell::personengname) = "c" + std::to_string(side);
            for (int number : {1, 5}) {
                const std::string id = ids[static_cast<std::size_t>((side - 1) * 2 + (number == 5))];
                files.at(side, slot, number, 1) = id;
                files.at(side, slot, number, 2) = id + ".qvevs";
                info.at(side, slot, cell::kSkillGroup, number, number == 1 ? cell::kActiveSkillIdLayer : cell::kPassiveSkillIdLayer) =
                    id;
            }
            (side == 1 ? teams.us : teams.com).push_back({"c" + std::to_string(slot), 4 + slot, 2, 1, 1});
        }
    }
    battle::GameOptions game;
    game.autoPlay = true;
    game.turnLimitOn = true;
    game.turnLimit = 3;
    // Wired as the headless match is, but for the match's skill scoring: the computer plans without
    // asking the skills, so the fuzzed lists run at the events of play only.
    Scheduler scheduler;
    Random random(size);
    battle::HeadlessView view(scheduler);
    opponent::BattlePlanner planner(random);
    scripting::ScriptSystem scripts(AppFolder(root), dialogs, info, files);
    battle::Battle battle(scheduler, random, view, scripts, game);
    eventcards::EventCards eventCards(battle, {scheduler, random, scripts});
    battle.setPlanner(&planner);
    eventCards.attach();
    scripts.attach(battle, view, scheduler);
    // Failures are the expected answer to many inputs: their notes would flood the output.
    scripts.setNotes({});
    scripts.setEventCards(&eventCards);
    try {
        battle::MatchStartSteps(battle).startMatch(teams);
        eventCards.matchStart({});  // no slot-colour digits: any colour
        battle::MatchStartSteps(battle).startFirstTurn();
        scripts.ScriptSystemInit();
        battle::ScriptOperations ops(battle);
        for (int side = 1; side <= 2; ++side)
            for (int slot = 1; slot <= 3; ++slot)
                for (int number : {1, 5})
                    if (!ops.setSkillLampLayer(side, slot, number, 1, 1).ok()) std::abort();
        scheduler.runUntil([&] { return battle.endPageShown(); }, kBattleMs);
    } catch (const scripting::ScriptFatal& e) {
        if (std::string_view(e.what()).ends_with(kStall)) {
            std::fprintf(stderr, "%s\n", e.what());
            std::abort();
        }
    }
    return 0;
}
