// The computer opponent, fast against plain: the input makes the front characters' scoring skills
// (what each reads of its arrays: nothing, the step values, fixed cells, sums, every card, the
// cards up to one of a kind, every sum, other arrays, a run count, cards through helpers of its own
// (one changing a card); what it answers at 99 and 45: valid, malformed and empty records) and a
// few random hands. Each hand is planned by the fast planner and skill scoring and by the plain
// writing-out of the algorithm, each in its own world with the same scripts.
// The cards played, their turns, the move choice, the random draws and, for the skills that count
// their runs, the number of runs must be the same: a difference aborts, so libFuzzer reports it.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "FuzzBytes.h"
#include "FuzzReach.h"
#include "OutsideRunsCheck.h"
#include "ReferencePlanner.h"
#include "ReferenceSkillScoring.h"
#include "battle/Battle.h"
#include "battle/MatchStartSteps.h"
#include "battle/HeadlessView.h"
#include "characters/PersonInfo.h"
#include "opponent/Planner.h"
#include "opponent/ScriptSkillScoring.h"
#include "platform/Dialogs.h"
#include "scripting/ScriptFatal.h"
#include "scripting/ScriptIndex.h"
#include "scripting/ScriptSystem.h"
#include "support/BattleInternals.h"

namespace {

using namespace quorvel;
using opponent::PlanInput;
using opponent::PlanMode;

const std::filesystem::path& gameFolder() {
    // Never destroyed: the exit handler, registered while it is made, would run after its destructor.
    static const std::filesystem::path& folder = *new std::filesystem::path([] {
        auto p = std::filesystem::temp_directory_path() / ("quorvel_fuzz_opponent_" + std::to_string(::getpid()));
        for (const char* folder : {"c1", "c2"}) std::filesystem::create_directories(p / "character" / folder);
        std::atexit([] { std::filesystem::remove_all(gameFolder()); });
        return p;
    }());
    return folder;
}

std::string literal(const std::string& text) { return "\"" + text + "\""; }

// A choice among `count` that is `usual` when the input has run out: so a short input already
// makes a battle in which the skills take part, and the fuzzer builds from there.
int pick(FuzzBytes& in, int count, int usual) {
    return (usual + in.ConsumeIntegralInRange(0, count - 1)) % count;
}

// A command list as a VBScript expression: a literal, or one that hangs on v, what the skill read.
std::string scoreAnswer(FuzzBytes& in) {
    static const char* const fixed[] = {
        "EventActiveAIScore#1,1=",     "",
        "EventActiveAIScore#1,1",      "EventActiveAIScore#3=",
        "EventActiveAIScore#3,5,1",    "EventActiveAIScore#1,2=",
        "EventActiveAIScore#1,7,2=",   "EventActiveAIScore#1,x=",
        "EventActiveAIScore#=",        "EventActiveAIScore#1",
        "EventActiveAIScore",          "EventActiveAIScore#1,1#2,3=",
        "X#1=EventActiveAIScore#1,1",  "EventActiveAIScore#1.5,1=",
        "EventActiveAIScore#2.5,2,1=", "EventActiveAIScore#99999,1=EventActiveAIScore#3",
        "EventActiveAIScore#0,1=",     "=EventActiveAIScore#1,2,1,1,2=EventActiveAIScore#3=",
        "eventactiveaiscore#3=",       "EventActiveAIScore#1,2,-1,0,8,15=",
    };
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return literal(in.PickValueInArray(fixed));
        case 1: {
            // A well-formed record with the cards it needs.
            std::string r = "EventActiveAIScore#1," + std::to_string(in.ConsumeIntegralInRange(1, 2));
            for (int k = in.ConsumeIntegralInRange(0, 3); k > 0; --k)
                r += "," + std::to_string(in.ConsumeIntegralInRange(-1, 9));
            return literal(r + (in.ConsumeBool() ? "=" : ""));
        }
        case 2: {
            // Anything made of the record's letters.
            static const char alphabet[] = "EventActiveAIScore#,=0123456789-. x";
            std::string r;
            for (int k = in.ConsumeIntegralInRange(0, 24); k > 0; --k)
                r += alphabet[in.ConsumeIntegralInRange<std::size_t>(0, sizeof alphabet - 2)];
            return literal(r);
        }
        default:
            // Cards asked for by what was read.
            return "\"EventActiveAIScore#1," + std::to_string(in.ConsumeIntegralInRange(1, 2)) +
                   ",\" & (Abs(Int(v)) Mod 9) & \"=\"";
    }
}

std::string totalsAnswer(FuzzBytes& in) {
    static const char* const targets[] = {"1", "2", "1", "2", "3", "0", "x", ""};
    static const char* const ops[] = {"1", "2", "3", "4", "5", "6", "7", "0", "-1", "2.5", "x"};
    static const char* const values[] = {
        "-3", "0", "1", "2", "3", "5", "12", "0.5", "1.5", "2.5", "x", "", "\" & (Int(v) Mod 7) & \""};
    std::string r = "\"";
    for (int k = in.ConsumeIntegralInRange(0, 3); k > 0; --k) {
        // One field at a time: the order in which the input is read must not be the compiler's.
        r += "EventTotalDiceChange#";
        r += in.PickValueInArray(targets);
        r += ",";
        r += in.PickValueInArray(ops);
        // Usually the three fields a change has; now and then two or four.
        const int more = pick(in, 6, 2);
        for (int f = more == 0 ? 0 : more == 1 ? 2 : 1; f > 0; --f) {
            r += ",";
            r += in.PickValueInArray(values);
        }
        r += in.ConsumeIntegralInRange(0, 4) ? "=" : "";
    }
    return r + "\"";
}

// What a skill reads into v. The cells of the cards are guarded, since a plan may hold fewer.
std::string reads(FuzzBytes& in, bool& counting) {
    static const int steps[] = {0, 1, 2, 5, 6, 7, 8, 12, 13, 14, 15, 16};
    std::string r;
    for (int k = in.ConsumeIntegralInRange(0, 3); k > 0; --k) {
        switch (in.ConsumeIntegralInRange(0, 16)) {
            case 0:
                // One step value, or all that a plan sets, each weighed apart.
                if (in.ConsumeBool())
                    r += "    v = v + S(" + std::to_string(in.PickValueInArray(steps)) + ")\r\n";
                else
                    r += "    v = v + S(1) + S(5) * 2 + S(6) * 3 + S(12) + S(13) * 5 + S(16) * 7 + S(7) + S(14)\r\n";
                break;
            case 1:
            case 2: {
                const std::string row = std::to_string(in.ConsumeIntegralInRange(1, 4));
                const std::string col = std::to_string(in.ConsumeIntegralInRange(1, 6));
                const std::string times = std::to_string(in.ConsumeIntegralInRange(1, 3));
                r += "    If UBound(C, 1) >= " + row + " Then v = v + C(" + row + ", " + col + ") * " + times + "\r\n";
                break;
            }
            case 3:
            case 4: {
                const std::string row = std::to_string(in.ConsumeIntegralInRange(1, 2));
                r += "    v = v + T(" + row + ", " + std::to_string(in.ConsumeIntegralInRange(1, 5)) + ")\r\n";
                break;
            }
            case 5:
                r += "    For i = 1 To UBound(C, 1): v = v + C(i, 1) * i + C(i, 2): Next\r\n";
                break;
            case 6:
                r += "    For Each i In T: v = v + i: Next\r\n";
                break;
            case 11:
                // A walk that stops at a card of a kind: the cells it reads hang on what it read.
                r += "    For i = 1 To UBound(C, 1)\r\n        If C(i, 1) = " + std::to_string(in.ConsumeIntegralInRange(1, 5)) +
                     " Then Exit For\r\n    Next\r\n    v = v + i * 3 + T(1, 1 + i Mod 5) + S(12 + i Mod 2)\r\n";
                break;
            case 12:
                r += "    For i = 1 To UBound(C, 1): v = v + Len(CStr(C(i, 2))) * i: Next\r\n";
                break;
            case 7:
                r += "    v = v + UBound(C, 1) + CKS(1, 1) + Len(P(1, 1, 1, 1, 1)) + st(1)\r\n";
                break;
            case 8:  // writes into its arrays
                r += "    If UBound(C, 1) >= 1 Then C(1, 2) = C(1, 2) + 3\r\n";
                break;
            case 9:
                r += "    calls = calls + 1: v = v + calls\r\n";
                counting = true;
                break;
            // Through the skill's own helpers (kHelpers): a test of a card's kind, a guarded cell, a
            // walk over the cards, and a card changed through a ByRef parameter before more reads.
            case 13:
                r += "    For i = 1 To UBound(C, 1): If IsKind(C, i, " +
                     std::to_string(in.ConsumeIntegralInRange(1, 5)) + ") Then v = v + i\r\n    Next\r\n";
                break;
            case 14:
                r += "    v = v + CellOf(C, " + std::to_string(in.ConsumeIntegralInRange(1, 4)) + ", " +
                     std::to_string(in.ConsumeIntegralInRange(1, 6)) + ")\r\n";
                break;
            case 15:
                r += "    v = v + KindsOf(C) * 2\r\n";
                break;
            case 16:
                r += "    If UBound(C, 1) >= 1 Then Bump C(1, 1)\r\n";
                break;
            default:
                r += "    v = v + " + std::to_string(in.ConsumeIntegralInRange(0, 9)) + "\r\n";
        }
    }
    return r;
}

// The helpers the reads above call, in every skill.
const char* const kHelpers =
    "Function IsKind(cards, row, kind)\r\n    IsKind = cards(row, 1) = kind\r\nEnd Function\r\n"
    "Function CellOf(cards, row, column)\r\n    Dim v\r\n    If UBound(cards, 1) >= row Then v = cards(row, column)\r\n"
    "    CellOf = v\r\nEnd Function\r\n"
    "Function KindsOf(cards)\r\n    Dim i\r\n    For i = 1 To UBound(cards, 1)\r\n"
    "        If IsKind(cards, i, 1) Or IsKind(cards, i, 3) Then KindsOf = KindsOf + 1\r\n    Next\r\nEnd Function\r\n"
    "Sub Bump(card)\r\n    card = card + 1\r\nEnd Sub\r\n";

struct Skill {
    std::string id, text;
    bool counting = false;
};

Skill makeSkill(FuzzBytes& in, const std::string& id) {
    static const char* const codes[] = {"99#45", "99#45", "99", "45#99#10", "42", "45"};
    static const char* const phases[] = {"1", "2", "3", "1", "2", "3", "0", "x"};
    Skill skill{id, "", false};
    const std::string code = in.PickValueInArray(codes);
    const std::string phase = in.PickValueInArray(phases);
    const std::string read = reads(in, skill.counting);
    // Now and then the answers are objects whose default member gives the text: the game reads
    // them inside the runs.
    const bool boxed = in.ConsumeBool();
    const std::string answer = boxed ? "Set atking = Box(" : "atking = (";
    std::string ask = "        Select Case Abs(Int(v)) Mod " + std::to_string(in.ConsumeIntegralInRange(1, 4)) + "\r\n";
    for (int k = 0; k < 4; ++k)
        ask += "            Case " + std::to_string(k) + ": " + answer + scoreAnswer(in) + ")\r\n";
    ask += "        End Select\r\n";
    const std::string totals = totalsAnswer(in);
    // The questions in one statement: compiling the scripts is much of an input's time.
    skill.text = std::string(skill.counting ? "Dim calls\r\n"
                                              "Function counts()\r\n    counts = CStr(calls)\r\nEnd Function\r\n"
                                              "Sub restart()\r\n    calls = Empty\r\nEnd Sub\r\n"
                                            : "") +
                 (boxed ? "Class Boxed\r\n    Public Text\r\n    Public Default Property Get Value()\r\n"
                          "        Value = Text\r\n    End Property\r\n    Sub Class_Terminate()\r\n"
                          "    End Sub\r\nEnd Class\r\n"
                          "Function Box(t)\r\n    Dim o\r\n    Set o = New Boxed\r\n    o.Text = t\r\n"
                          "    Set Box = o\r\nEnd Function\r\n"
                        : "") +
                 kHelpers +
                 "Function main(n)\r\n"
                 "    main = Split(\"|" +
                 id + "|" + code + "|x|x#" + phase +
                 "|x#001|x#A11|a#b#c|\", \"|\")(n)\r\n"
                 "End Function\r\n"
                 "Function atking(oNs, P, C, T, BF, BS, CKS, CKF, HF, S, AS, st)\r\n"
                 "    Dim v, i\r\n"
                 "    v = 0\r\n"
                 "    atking = \"\"\r\n" +
                 read +
                 "    Select Case oNs\r\n"
                 "    Case 99\r\n" +
                 ask +
                 "    Case 45\r\n"
                 "        " +
                 answer + totals +
                 ")\r\n"
                 "    End Select\r\n"
                 "End Function\r\n";
    return skill;
}

// A headless 3-on-3 battle whose front characters (slot 1) have the skills of the input. It is
// made once and every input starts a match on it, as the game starts one match after another.
struct World {
    World()
        : random(7),
          view(scheduler),
          scripts(AppFolder(gameFolder()), dialogs, info, files),
          battle(scheduler, random, view, scripts, battle::GameOptions{}) {
        scripts.attach(battle, view, scheduler);
        // Failures are the expected answer to many inputs: their notes would flood the output.
        scripts.setNotes({});
    }

    void start(const std::array<std::array<std::optional<Skill>, 4>, 2>& skills) {
        for (int side = 1; side <= 2; ++side) {
            info.at(side, 1, cell::personengname) = "c" + std::to_string(side);
            for (int k = 1; k <= 4; ++k) {
                const auto& skill = skills[static_cast<std::size_t>(side - 1)][static_cast<std::size_t>(k - 1)];
                files.at(side, 1, k, 1) = skill ? skill->id : "";
                files.at(side, 1, k, 2) = skill ? skill->id + ".qvevs" : "";
                info.at(side, 1, cell::kSkillGroup, k, cell::kActiveSkillIdLayer) = skill ? skill->id : "";
            }
        }
        battle::TeamSetup teams;
        for (int i = 0; i < 3; ++i) {
            teams.us.push_back({"us" + std::to_string(i + 1), 10, 3, 2, 1});
            teams.com.push_back({"com" + std::to_string(i + 1), 10, 3, 2, 1});
        }
        battle::MatchStartSteps(battle).startMatch(teams);
        try {
            scripts.ScriptSystemInit();
        } catch (const scripting::ScriptFatal& e) {
            // The scripts are made to load: one that does not is a fault of this target.
            std::fprintf(stderr, "a made skill does not load: %s\n", e.what());
            std::abort();
        }
    }

    std::string counts(int side, int k) {
        return scripts.catalogue().runText(scripting::activeEngineIndex(side, 1, k), "counts", {});
    }

    RecordingDialogs dialogs;
    Random random;
    PersonInfo info;
    PersonSkillFiles files;
    Scheduler scheduler;
    battle::HeadlessView view;
    scripting::ScriptSystem scripts;
    battle::Battle battle;
};

PlanInput makeInput(FuzzBytes& in) {
    static const char* const kinds[] = {"ATK-劍", "ATK-槍", "DEF", "MOV", "SPE", "MOV", "DRAW", ""};
    static const char* const values[] = {"2", "1", "0", "3", "4", "1", "2", "6", "-1", "-2", "01", "2x", "", "12"};
    static const opponent::MoveStatus statuses[] = {
        {"BUFFN00301", 1}, {"BUFFN00301", 2}, {"BUFFN00302", 1}, {"BUFFN00801", 0}, {"BUFFN00501", 0}};
    static const int planSizes[] = {7, 1, 2, 3, 4, 5, 6, 14};
    PlanInput input;
    input.side = pick(in, 2, 1) + 1;
    // The move step, with its look ahead, half the time.
    input.mode = static_cast<PlanMode>(in.PickValueInArray({3, 1, 2, 3}));
    input.distance = in.ConsumeIntegralInRange(1, 3);
    input.lastFight = in.ConsumeBool();
    input.frontAtk = pick(in, 9, 6) - 2;
    input.frontHp = in.ConsumeIntegralInRange(1, 3);
    input.planSize = in.PickValueInArray(planSizes);
    for (int k = in.ConsumeIntegralInRange(0, 2); k > 0; --k)
        input.frontStatuses.push_back(in.PickValueInArray(statuses));
    // The plain algorithm builds every array afresh for each ask (some 0.3 ms here), and the move
    // step's look ahead asks about 2 * 3^n ways of n cards: large hands come now and then, and not
    // in the move step, so that most inputs take milliseconds and none takes seconds.
    static const int handSizes[] = {4, 3, 2, 1, 3, 4, 5, 0, 2, 3, 6, 4, 2, 5, 3, 7};
    int cards = in.PickValueInArray(handSizes);
    if (input.mode == PlanMode::Move) cards = std::min(cards, 5);
    for (int i = cards; i > 0; --i) {
        opponent::HandCard card;
        card.up = {in.PickValueInArray(kinds), in.PickValueInArray(values)};
        card.down = {in.PickValueInArray(kinds), in.PickValueInArray(values)};
        card.row = 10 + static_cast<int>(input.hand.size());
        input.hand.push_back(card);
    }
    return input;
}

std::string describe(const opponent::Decision& d) {
    std::string s = "move " + std::to_string(d.moveChoice) + " plays";
    for (const auto& o : d.play) s += " " + std::to_string(o.row) + (o.turnFirst ? "t" : "");
    return s;
}

[[noreturn]] void differ(const std::string& what) {
    std::fprintf(stderr, "fast and plain planners differ: %s\n", what.c_str());
    std::abort();
}

}  // namespace

// An input with new skills compiles them afresh in both worlds. With the sanitizer's default
// quarantine no freed page is used again for a long time, and the page faults of fresh ones would
// set the pace; a smaller one still catches a use of what was freed lately.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzBytes in(data, size);
    // Both planners read the answers inside the runs: script code outside every run is a fault.
    const OutsideRunsCheck check("the planners");
    std::array<std::array<std::optional<Skill>, 4>, 2> skills;
    for (int side = 1; side <= 2; ++side)
        for (int k = 1; k <= 4; ++k) {
            // Each skill is there half the time; a short input gives the computer all four and the
            // player none.
            if (pick(in, 4, side == 2 ? 0 : 2) >= 2) continue;
            skills[static_cast<std::size_t>(side - 1)][static_cast<std::size_t>(k - 1)] =
                makeSkill(in, "Z" + std::to_string(side) + std::to_string(k));
        }
    // The skills are read from the end of the input, which most mutations leave alone. When they
    // are those of the last input, the worlds keep their compiled scripts: the plans change nothing
    // of the battle, so only the counts of runs go back to what a fresh match has.
    static World fastWorld, plainWorld;
    static std::string loaded;
    std::string texts;
    for (const auto& side : skills)
        for (const auto& skill : side) texts += (skill ? skill->text : "-") + '\0';
    if (texts != loaded) {
        loaded.clear();
        for (int side = 1; side <= 2; ++side)
            for (const auto& skill : skills[static_cast<std::size_t>(side - 1)])
                if (skill)
                    std::ofstream(gameFolder() / "character" / ("c" + std::to_string(side)) / (skill->id + ".qvevs"),
                                  std::ios::binary)
                        << skill->text;
        fastWorld.start(skills);
        plainWorld.start(skills);
        loaded = texts;
    } else {
        for (int side = 1; side <= 2; ++side)
            for (int k = 1; k <= 4; ++k)
                if (const auto& skill = skills[static_cast<std::size_t>(side - 1)][static_cast<std::size_t>(k - 1)];
                    skill && skill->counting)
                    for (World* w : {&fastWorld, &plainWorld})
                        w->scripts.catalogue().runText(scripting::activeEngineIndex(side, 1, k), "restart", {});
    }
    // Room for the changes of a few kept answers a decision: the rest are weighed by running their
    // totals again, so both ways are held to the plain planner in every input.
    opponent::ScriptSkillScoring scoring(fastWorld.scripts, 8 * sizeof(opponent::TotalsChange));
    const opponent::reference::Scoring plainScoring = opponent::reference::skillScoring(plainWorld.scripts);

    for (int round = in.ConsumeIntegralInRange(1, 3); round > 0; --round) {
        const int initiative = in.ConsumeIntegralInRange(1, 2);
        const int off = in.ConsumeIntegralInRange(0, 6);  // now and then a skill is switched off
        for (World* w : {&fastWorld, &plainWorld}) {
            battle::internals(w->battle).state().initiative = initiative;
            for (int side = 1; side <= 2; ++side)
                for (int k = 1; k <= 4; ++k) w->scripts.state().skillDisabled[side][1][k] = k == off ? 1 : 0;
        }
        const PlanInput input = makeInput(in);
        const std::uint64_t seed = in.ConsumeIntegral<std::uint32_t>();
        Random fast(seed), plain(seed);
        std::string fastError, plainError;
        opponent::Decision got, want;
        opponent::Planner planner(fast, &scoring);
        opponent::reference::DecisionTrace plainTrace;
        try {
            got = planner.decide(input);
        } catch (const scripting::ScriptFatal& e) {
            fastError = e.what();
        }
        try {
            want = opponent::reference::decide(input, plain, plainScoring, &plainTrace);
        } catch (const scripting::ScriptFatal& e) {
            plainError = e.what();
        }
        if (fastError != plainError) differ("errors \"" + fastError + "\" and \"" + plainError + "\"");
        if (!fastError.empty()) {
            loaded.clear();  // a failed run may leave the scripts' state as it was: the next input starts afresh
            break;
        }
        if (!(got.play == want.play) || got.moveChoice != want.moveChoice)
            differ(describe(got) + " against " + describe(want));
        if (fast.next() != plain.next()) differ("the random draws");
        // What the choices rest on, which a choice often hides: the last plan's best score and the
        // move step's look ahead.
        if (planner.lastPlan().best() != plainTrace.lastBest)
            differ("best scores " + std::to_string(planner.lastPlan().best()) + " and " +
                   std::to_string(plainTrace.lastBest));
        const auto& options = planner.movePlanner().options();
        if (options.size() != plainTrace.lookahead.size()) differ("the number of ways to move");
        for (std::size_t r = 0; r < options.size(); ++r)
            if (options[r].nearScore != plainTrace.lookahead[r][0] || options[r].farScore != plainTrace.lookahead[r][1])
                differ("the look ahead of way " + std::to_string(r + 1));
        if (planner.movePlanner().stayDefence() != plainTrace.stayDefence) differ("the look ahead of staying");
        // Any bytes make a battle; the input reached the planners' work once both weighed a hand
        // with the acting side's skills.
        const auto& acting = skills[static_cast<std::size_t>(input.side - 1)];
        if (!input.hand.empty() && std::any_of(acting.begin(), acting.end(), [](const auto& s) { return s.has_value(); }))
            fuzzReached();
        for (int side = 1; side <= 2; ++side)
            for (int k = 1; k <= 4; ++k) {
                const auto& skill = skills[static_cast<std::size_t>(side - 1)][static_cast<std::size_t>(k - 1)];
                if (skill && skill->counting && fastWorld.counts(side, k) != plainWorld.counts(side, k))
                    differ("the runs of skill " + skill->id + ": " + fastWorld.counts(side, k) + " and " +
                           plainWorld.counts(side, k));
            }
    }
    return 0;
}
