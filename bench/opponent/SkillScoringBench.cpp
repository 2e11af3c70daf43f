// Decision times of the computer opponent with the front character's skill scripts weighing
// every way of playing: hands of 5 to 14 cards in each step, without and with four scoring
// skills, at the game's plan size of 7 and with the whole hand as one plan, and the movement
// planner's worst case (every card a move card) with a move buff.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "match/Match.h"
#include "battle/HeadlessView.h"
#include "characters/PersonInfo.h"
#include "opponent/Planner.h"
#include "opponent/ScriptSkillScoring.h"
#include "platform/Dialogs.h"
#include "scripting/ScriptSystem.h"

namespace {

namespace fs = std::filesystem;
using namespace quorvel;
using namespace quorvel::opponent;

// A scoring skill as a data author writes one: it reads the pattern's sums and cards and answers
// with a bonus, a totals change weighed at 45, or nothing.
std::string scoringSkill(const std::string& id, int kind) {
    const std::string k = std::to_string(kind);
    return "Function main(n)\r\n"
           "  Select Case n\r\n"
           "    Case 1: main = \"" + id + "\"\r\n"
           "    Case 2: main = \"99#45#42\"\r\n"
           "    Case 3: main = \"skill\"\r\n"
           "    Case 4: main = \"phase#1\"\r\n"
           "    Case 5: main = \"far#001\"\r\n"
           "    Case 6: main = \"cards#A11\"\r\n"
           "    Case 7: main = \"a#b#c\"\r\n"
           "    Case 8: main = \"\"\r\n"
           "  End Select\r\n"
           "End Function\r\n"
           "Function atking(oNs, P, C, T, BF, BS, CKS, CKF, HF, S, AS, st)\r\n"
           "  atking = \"\"\r\n"
           "  Select Case oNs\r\n"
           "    Case 99\r\n"
           "      If T(1, " + k + ") >= 6 Then\r\n"
           "        atking = \"EventActiveAIScore#1,1=\"\r\n"
           "      ElseIf C(1, 1) = " + k + " And S(6) > 1 Then\r\n"
           "        atking = \"EventActiveAIScore#1,2,1=\"\r\n"
           "      End If\r\n"
           "    Case 45\r\n"
           "      atking = \"EventTotalDiceChange#1,1,2=\"\r\n"
           "  End Select\r\n"
           "End Function\r\n";
}

// The same skill, but one that walks all the cards as a data author's usually does (the sample
// frostmoon_a1 does): far away, with two swords or more in the sums, it names every sword card.
// Whatever it reads of the cards is all of them, so its answers are kept only for equal hands.
std::string walkingSkill(const std::string& id) {
    std::string script = scoringSkill(id, 1);
    const std::string from = "    Case 99\r\n";
    const std::string to = "    Case 45\r\n";
    const std::size_t at = script.find(from) + from.size();
    script.replace(at, script.find(to) - at,
                   "      If S(6) = 3 And T(1, 1) >= 2 Then\r\n"
                   "        Dim k, swords\r\n"
                   "        For k = 1 To UBound(C, 1)\r\n"
                   "          If C(k, 1) = 1 Then swords = swords & \",\" & k\r\n"
                   "        Next\r\n"
                   "        atking = \"EventActiveAIScore#1,1\" & swords & \"=\"\r\n"
                   "      End If\r\n");
    return script;
}

// The computer's front character with four scoring skills; their phases are set per case. With
// `walking`, its second skill (asked in attack plans) walks the cards.
struct SkillWorld {
    explicit SkillWorld(bool walking)
        : root(fs::temp_directory_path() / ("quorvel-aibench-" + std::to_string(getpid()) + (walking ? "-walk" : ""))),
          view(scheduler),
          match({scheduler, random, view}, {},
                {(fs::create_directories(root / "character" / "c21"), AppFolder(root)), dialogs, info, files}),
          scripts(*match.scripts()),
          fight(match.battle),
          scoring(*match.skillScoring()) {
        info.at(2, 1, cell::personengname) = "c21";
        for (int s = 1; s <= 4; ++s) {
            const std::string id = "AI" + std::to_string(s);
            files.at(2, 1, s, 1) = id;
            files.at(2, 1, s, 2) = id + ".qvevs";
            info.at(2, 1, cell::kSkillGroup, s, cell::kActiveSkillIdLayer) = id;
            std::ofstream(root / "character" / "c21" / (id + ".qvevs"), std::ios::binary)
                << (walking && s == 2 ? walkingSkill(id) : scoringSkill(id, s));
        }
        battle::TeamSetup teams;
        for (int i = 0; i < 3; ++i) {
            teams.us.push_back({"us", 10, 3, 2, 1});
            teams.com.push_back({"com", 10, 3, 2, 1});
        }
        match.start(teams);
    }
    ~SkillWorld() { fs::remove_all(root); }

    // The phase codes of the four skills (0: the skill is asked in no plan).
    void phases(int a, int b, int c, int d) {
        const int p[] = {a, b, c, d};
        for (int s = 1; s <= 4; ++s) info.at(2, 1, cell::kSkillGroup, s, 8) = std::to_string(p[s - 1]);
    }

    fs::path root;
    RecordingDialogs dialogs;
    Random random{1};
    PersonInfo info;
    PersonSkillFiles files;
    Scheduler scheduler;
    battle::HeadlessView view;
    Match match;
    scripting::ScriptSystem& scripts;
    battle::Battle& fight;
    ScriptSkillScoring& scoring;
};

SkillWorld& world(bool walking = false) {
    static SkillWorld plain(false);
    if (!walking) return plain;
    static SkillWorld walks(true);
    return walks;
}

const char* const kKinds[] = {"ATK-劍", "DEF", "MOV", "SPE", "ATK-槍"};

std::vector<HandCard> distinctHand(int n) {
    std::vector<HandCard> hand;
    for (int i = 0; i < n; ++i)
        hand.push_back({{kKinds[i % 5], std::to_string(i + 1)}, {kKinds[(i + 2) % 5], std::to_string(i + 20)}, i + 1});
    return hand;
}

// mode, cards, scoring skills (0 or 4), plan size (0: the game's 7, else the whole hand), and
// whether one of the skills walks the cards.
void decide(benchmark::State& state) {
    const auto mode = static_cast<PlanMode>(state.range(0));
    const int n = static_cast<int>(state.range(1));
    const bool skills = state.range(2) == 4;
    SkillWorld& w = world(state.range(4) == 1);
    const int m = static_cast<int>(mode);
    // In the move step the look ahead asks the attack and defence skills too.
    if (mode == PlanMode::Move) w.phases(3, 1, 1, 2);
    else w.phases(m, m, m, m);
    PlanInput input;
    input.mode = mode;
    input.distance = 2;
    input.frontAtk = 3;
    input.hand = distinctHand(n);
    input.planSize = state.range(3) == 0 ? 7 : n;
    Random random(7);
    Planner planner(random, skills ? &w.scoring : nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(planner.decide(input));
}
BENCHMARK(decide)
    ->ArgNames({"mode", "cards", "skills", "whole", "walk"})
    ->ArgsProduct({{1, 2, 3}, {5, 7, 10, 14}, {0, 4}, {0}, {0}})
    ->ArgsProduct({{1, 2, 3}, {10, 14}, {4}, {1}, {0}})
    ->ArgsProduct({{1, 3}, {14}, {4}, {0, 1}, {1}})
    ->Unit(benchmark::kMillisecond);

// Every card a move card with a move buff: every subset of them is a way to move, each looked
// ahead near and far with the skills asked. skills: 0 no scorer, 1 a scorer whose character has
// no skill of any phase (it asks nothing), 4 four scoring skills; whole: the hand is one plan;
// walk: one of the four walks the cards.
void moveWorstCase(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int skills = static_cast<int>(state.range(1));
    SkillWorld& w = world(state.range(3) == 1);
    if (skills == 4) w.phases(3, 1, 1, 2);
    else w.phases(0, 0, 0, 0);
    PlanInput input;
    input.mode = PlanMode::Move;
    input.distance = 2;
    input.frontAtk = 3;
    input.frontStatuses = {{"BUFFN00301", 1}};
    for (int i = 0; i < n; ++i)
        input.hand.push_back({{"MOV", std::to_string(i + 1)}, {i % 2 ? "ATK-劍" : "ATK-槍", std::to_string(i + 1)}, i + 1});
    input.planSize = state.range(2) == 1 ? n : 7;
    Random random(7);
    Planner planner(random, skills > 0 ? &w.scoring : nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(planner.decide(input));
}
BENCHMARK(moveWorstCase)
    ->ArgNames({"cards", "skills", "whole", "walk"})
    ->ArgsProduct({{7, 14}, {0, 4}, {0}, {0}})
    ->ArgsProduct({{14}, {0, 1, 4}, {1}, {0}})
    ->ArgsProduct({{7, 14}, {4}, {0}, {1}})
    ->ArgsProduct({{10, 12, 14}, {4}, {1}, {1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
