// The front character's skill scripts weighing the computer's plans.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "PlanFixtures.h"
#include "ReferencePlanner.h"
#include "ReferenceSkillScoring.h"
#include "battle/MatchStartSteps.h"
#include "opponent/BattlePlanner.h"
#include "opponent/CardPlan.h"
#include "opponent/Planner.h"
#include "opponent/ScriptSkillScoring.h"
#include "scripting/ScriptIndex.h"
#include "../scripting/ScriptWorld.h"
#include "support/BattleInternals.h"

namespace quorvel::opponent {
namespace {

using scripting::testing::ScriptWorld;
using namespace test;

// An active skill of phase `phase` listening to `codes`; its answer is `body`, VBScript run inside
// atking(oNs, P, C, T, BF, BS, CKS, CKF, HF, S, AS, st) that sets r. It counts its runs and, unless
// its questions are plain, its questions, which counts() tells.
// The skill's questions; `countQuestions` makes main count them in `mains`.
std::string skillMain(const std::string& id, int phase, const std::string& codes, bool countQuestions) {
    return "Function main(n)\r\n" +
           std::string(countQuestions ? "  mains = mains + 1\r\n" : "") +
           "  Select Case n\r\n"
           "    Case 1: main = \"" + id + "\"\r\n"
           "    Case 2: main = \"" + codes + "\"\r\n"
           "    Case 3: main = \"name\"\r\n"
           "    Case 4: main = \"phase#" + std::to_string(phase) + "\"\r\n"
           "    Case 5: main = \"far#001\"\r\n"
           "    Case 6: main = \"cards#A11\"\r\n"
           "    Case 7: main = \"a#b#c\"\r\n"
           "    Case 8: main = \"\"\r\n"
           "  End Select\r\n"
           "End Function\r\n";
}

std::string scoringSkill(const std::string& id, int phase, const std::string& codes, const std::string& body,
                         bool plainQuestions = false) {
    return "Dim calls, mains, failed\r\n" + skillMain(id, phase, codes, !plainQuestions) +
           "Function counts()\r\n"
           "  counts = CLng(calls) & \"/\" & CLng(mains)\r\n"
           "End Function\r\n"
           "Function atking(oNs, P, C, T, BF, BS, CKS, CKF, HF, S, AS, st)\r\n"
           "  Dim r, v\r\n"
           "  calls = calls + 1\r\n" +
           body +
           "  atking = r\r\n"
           "End Function\r\n";
}

std::string counts(ScriptWorld& world, int side, int skill) {
    return world.scripts.catalogue().runText(scripting::activeEngineIndex(side, 1, skill), "counts", {});
}

// Three cards: a sword 2 (or DEF 1), a sword 3 (or MOV 2), a spear 4 (or SPE 1).
std::vector<HandCard> threeCards() {
    return {card(kSword, 2, "DEF", 1, 1), card(kSword, 3, "MOV", 2, 2), card(kSpear, 4, "SPE", 1, 3)};
}

struct Scored {
    Scored() = default;
    explicit Scored(std::size_t changesRoom) : scoring(world.scripts, changesRoom) {}

    ScriptWorld world;
    ScriptSkillScoring scoring{world.scripts};
    std::vector<HandCard> hand = threeCards();
    CardPlan plan;
    Random random{3};

    void run(PlanMode mode, int distance = 1, bool lookahead = false) {
        const auto cards = toPlanCards(hand);
        scoring.startDecision();
        plan.run(cards, {2, mode, distance, 4, lookahead}, random, &scoring);
    }
    int patternOf(const std::string& turns) const {
        for (int i = 0; i < plan.patternCount(); ++i) {
            std::string t;
            for (int k = 0; k < plan.cardCount(); ++k) t += plan.turned(i, k) ? '1' : '0';
            if (t == turns) return i;
        }
        return -1;
    }
};

// What a record does to the pattern it answers for: the script answers by the pattern it sees.
TEST(SkillScoring, RecordsChangeScoresAndMarks) {
    Scored s;
    s.world.skill(2, 1, 1, "S1", scoringSkill("S1", 1, "99#45", R"(
  Select Case C(1, 1) & C(2, 1) & C(3, 1)
    Case "115": r = "EventActiveAIScore#1,1"
    Case "135": r = "EventActiveAIScore#1,1,3,9="
    Case "215": r = "EventActiveAIScore#3="
    Case "235": r = "EventActiveAIScore#1,7,3="
    Case "114": r = "EventActiveAIScore#1,2,3="
    Case "234": If oNs = 45 Then r = "EventTotalDiceChange#1,1,3=EventTotalDiceChange#2,3,2=" Else r = "EventActiveAIScore#1,2"
  End Select
)"));
    s.world.start();
    s.run(PlanMode::Attack);
    ASSERT_EQ(s.plan.patternCount(), 8);
    // Base at distance 1: the swords in use plus ATK 4.
    EXPECT_EQ(s.plan.score(s.patternOf("000")), 2 + 3 + 4 + 10);
    EXPECT_FALSE(s.plan.used(s.patternOf("000"), 2));
    EXPECT_EQ(s.plan.score(s.patternOf("010")), 2 + 4 + 10);
    EXPECT_TRUE(s.plan.used(s.patternOf("010"), 2));  // card 3 asked for; 9 is no card
    EXPECT_EQ(s.plan.score(s.patternOf("100")), -100);
    EXPECT_EQ(s.plan.score(s.patternOf("110")), 0);
    EXPECT_FALSE(s.plan.used(s.patternOf("110"), 2));  // b = 7: no effect at all
    EXPECT_EQ(s.plan.score(s.patternOf("001")), 2 + 3 + 4);  // 45 answered nothing
    EXPECT_TRUE(s.plan.used(s.patternOf("001"), 2));
    EXPECT_EQ(s.plan.score(s.patternOf("111")), 1);  // 0 + 3, then "*" aimed at the other side divides: 3 \ 2
    EXPECT_EQ(s.plan.chosen(), s.patternOf("000"));
}

// Which skills are asked: on, of the plan's phase and listening to the question; a skill whose
// lamp is off is asked all the same. Each is asked once per pattern, its trigger too.
TEST(SkillScoring, AsksTheEligibleSkillsOncePerPattern) {
    Scored s;
    const std::string answer = "  r = \"EventActiveAIScore#1,1\"\r\n";
    s.world.skill(2, 1, 1, "A1", scoringSkill("A1", 1, "99", answer));
    s.world.skill(2, 1, 2, "A2", scoringSkill("A2", 2, "99", answer));   // defence only
    s.world.skill(2, 1, 3, "A3", scoringSkill("A3", 1, "42", answer));   // not listening
    s.world.skill(2, 1, 4, "A4", scoringSkill("A4", 1, "99", answer));   // switched off below
    s.world.start();
    s.world.scripts.state().skillDisabled[2][1][4] = 1;
    internals(s.world.battle).state().skillLamp[2][1][1][1] = 0;
    const std::string before[] = {counts(s.world, 2, 1), counts(s.world, 2, 2), counts(s.world, 2, 3), counts(s.world, 2, 4)};
    EXPECT_TRUE(s.scoring.asks({2, PlanMode::Attack, 1, 4, false}));
    EXPECT_FALSE(s.scoring.asks({2, PlanMode::Move, 1, 4, false}));

    s.run(PlanMode::Attack);
    const int patterns = s.plan.patternCount();
    auto runs = [&](int skill, const std::string& from) {
        // counts() reports runs "/" questions since the match start, which asked questions too.
        const std::string now = counts(s.world, 2, skill);
        const auto slash = now.find('/'), was = from.find('/');
        return std::to_string(std::stoi(now.substr(0, slash)) - std::stoi(from.substr(0, was))) + "/" +
               std::to_string(std::stoi(now.substr(slash + 1)) - std::stoi(from.substr(was + 1)));
    };
    EXPECT_EQ(runs(1, before[0]), std::to_string(patterns) + "/" + std::to_string(2 * patterns));
    EXPECT_EQ(runs(2, before[1]), "0/0");
    EXPECT_EQ(runs(3, before[2]), "0/" + std::to_string(2 * patterns));
    EXPECT_EQ(runs(4, before[3]), "0/0");
    EXPECT_EQ(s.plan.score(s.patternOf("000")), 2 + 3 + 4 + 10);
    EXPECT_EQ(s.world.scripts.state().depth(), 0);
}

// A skill whose questions count themselves is asked at every pattern, also when its engine
// answered plainly in an earlier decision: what is known of its main() goes with the code.
TEST(SkillScoring, QuestionsAreAskedAgainOnceTheCodeChanges) {
    Scored s;
    s.world.skill(2, 1, 1, "A1", scoringSkill("A1", 1, "99", "  r = \"EventActiveAIScore#1,1\"\r\n", true));
    s.world.start();
    s.run(PlanMode::Attack);
    const int patterns = s.plan.patternCount();
    ASSERT_GT(patterns, 1);
    EXPECT_EQ(counts(s.world, 2, 1), std::to_string(patterns) + "/0");

    s.world.scripts.catalogue().addCode(scripting::activeEngineIndex(2, 1, 1), skillMain("A1", 1, "99", true));
    s.run(PlanMode::Attack);
    EXPECT_EQ(counts(s.world, 2, 1), std::to_string(2 * patterns) + "/" + std::to_string(2 * patterns));
}

// The arrays a run sees: the pattern's cards and sums, the plan's step, and during the movement
// planner's look ahead no fight; what a run writes into them no later run sees. The script
// reports the checks that failed as the score (an own "@" change sets it in an attack plan).
TEST(SkillScoring, RunsSeeThePatternAndNotEachOthersWrites) {
    Scored s;
    s.world.skill(2, 1, 1, "S1", scoringSkill("S1", 1, "99#45", R"(
  If oNs = 45 Then
    r = "EventTotalDiceChange#1,6," & failed
  Else
    failed = 0
    If UBound(C, 1) <> 3 Or C(1, 5) <> 1 Or C(3, 6) <> 1 Then failed = failed + 1
    If T(1, 5) <> 4 Or C(3, 1) <> 5 Or C(3, 2) <> 4 Or C(3, 3) <> 4 Then failed = failed + 2
    If S(0) <> 1 Or S(1) <> 3 Or S(2) <> 0 Or S(6) <> 3 Or S(12) <> 3 Or S(13) <> 1 Then failed = failed + 4
    If UBound(st) <> 1 Or st(1) <> 0 Then failed = failed + 8
    If S(16) <> 1 Or S(5) <> 0 Or TypeName(S(7)) <> "Integer" Then failed = failed + 16
    If P(1, 1, 1, 1, 1) <> "us1" Then failed = failed + 32
    If T(1, 1) <> C(1, 2) * Abs(C(1, 1) = 1) + C(2, 2) * Abs(C(2, 1) = 1) Then failed = failed + 64
    If C(1, 2) <> 2 And C(1, 2) <> 1 Then failed = failed + 128
    P(1, 1, 1, 1, 1) = "changed": C(3, 2) = 99: C(1, 2) = 99: T(1, 5) = 99: S(0) = 99
    r = "EventActiveAIScore#1,2"
  End If
)"));
    s.world.start();
    s.world.info.at(1, 1, 1, 1, 1) = "us1";  // the script of side 2 sees side 1 as the other
    s.world.info.at(2, 1, 1, 1, 1) = "us1";
    s.run(PlanMode::Attack, 3, true);
    for (int i = 0; i < s.plan.patternCount(); ++i) {
        if (s.plan.turned(i, 2)) continue;  // the checks expect the spear as it lies
        EXPECT_EQ(s.plan.score(i), 0) << "pattern " << i;
    }
}

// How the rounds of a comparison are dealt, whether the skills count their runs (they all
// define counts()), the fast scoring's room for kept changes, and where to tell its runs.
struct Rounds {
    int count = 300;
    bool countedRuns = true;
    int mostCards = 6;
    int largestPlan = 4;
    std::size_t changesRoom = ScriptSkillScoring::kChangesRoom;
    std::size_t* runs = nullptr;
    std::size_t* mostChangesKept = nullptr;
};

// Hundreds of random hands planned by the fast planner and scoring and by the plain ones, each
// in its own world with the same skills: the same plays, moves and draws, and with counting
// skills every script run and question the same number of times.
void expectPlainChoices(ScriptWorld& fastWorld, ScriptWorld& plainWorld, Rounds rounds = {}) {
    ScriptSkillScoring scoring(fastWorld.scripts, rounds.changesRoom);
    const reference::Scoring plainScoring = reference::skillScoring(plainWorld.scripts);

    const std::string kinds[] = {kSword, kSpear, "DEF", "MOV", "SPE", "DRAW", "MOV"};
    Random dealer(77);
    for (int round = 0; round < rounds.count; ++round) {
        PlanInput input;
        input.side = dealer.choose(2);
        input.mode = static_cast<PlanMode>(dealer.choose(3));
        input.distance = dealer.choose(3);
        input.lastFight = dealer.choose(2) == 2;
        input.frontAtk = dealer.choose(6) - 2;
        input.frontHp = dealer.choose(3);
        input.planSize = dealer.choose(rounds.largestPlan - 1) + 1;
        const int n = dealer.choose(rounds.mostCards + 1) - 1;
        for (int i = 0; i < n; ++i)
            input.hand.push_back(card(kinds[dealer.choose(7) - 1], dealer.choose(5) - 2, kinds[dealer.choose(7) - 1],
                                      dealer.choose(5) - 2, 10 + i));
        if (dealer.choose(3) == 1) input.frontStatuses.push_back({"BUFFN00301", dealer.choose(2)});
        const int off = dealer.choose(6);  // now and then a skill is switched off
        for (ScriptWorld* w : {&fastWorld, &plainWorld})
            for (int k = 1; k <= 4; ++k) w->scripts.state().skillDisabled[input.side][1][k] = k == off ? 1 : 0;
        const int initiative = dealer.choose(2);
        internals(fastWorld.battle).state().initiative = initiative;
        internals(plainWorld.battle).state().initiative = initiative;

        Random fast(round), plain(round);
        Planner planner(fast, &scoring);
        reference::DecisionTrace trace;
        const Decision got = planner.decide(input);
        const Decision want = reference::decide(input, plain, plainScoring, &trace);
        ASSERT_EQ(got.play, want.play) << "round " << round;
        ASSERT_EQ(got.moveChoice, want.moveChoice) << "round " << round;
        ASSERT_EQ(fast.next(), plain.next()) << "round " << round << ": draws differ";
        // What the choice rests on, which it often hides.
        ASSERT_EQ(planner.lastPlan().best(), trace.lastBest) << "round " << round;
        std::vector<std::array<int, 2>> lookahead;
        for (const MoveOption& option : planner.movePlanner().options()) lookahead.push_back({option.nearScore, option.farScore});
        ASSERT_EQ(lookahead, trace.lookahead) << "round " << round;
        ASSERT_EQ(planner.movePlanner().stayDefence(), trace.stayDefence) << "round " << round;
        for (int side = 1; side <= 2 && rounds.countedRuns; ++side)
            for (int k = 1; k <= 4; ++k)
                ASSERT_EQ(counts(fastWorld, side, k), counts(plainWorld, side, k)) << "round " << round << " skill " << side << k;
    }
    if (rounds.runs) *rounds.runs = scoring.runs();
    if (rounds.mostChangesKept) *rounds.mostChangesKept = scoring.mostChangesKept();
}


// A plain writing-out of the planner and the scoring against the fast ones, on hundreds of
// random hands and with skills whose answers hang on what they see and on how often they ran:
// the same plays, moves and draws, and every script run and question the same number of times.
TEST(SkillScoring, ChoosesAsThePlainAlgorithmDoes) {
    const std::string body = R"(
  If oNs = 45 Then
    r = "EventTotalDiceChange#1," & (calls Mod 4) & "," & (C(1, 2) + 1) & "=EventTotalDiceChange#2,3,2="
  Else
    v = C(1, 1) * 3 + C(1, 2) + T(1, 3) + S(6) + S(12) + S(16) + S(5) + UBound(C, 1) + calls + Len(P(1, 1, 1, 1, 1)) + KEY
    P(1, 1, 1, 1, 1) = P(1, 1, 1, 1, 1) & "x"
    If C(1, 1) = 4 Then C(1, 2) = C(1, 2) + 7
    Select Case v Mod 10
      Case 0: r = "EventActiveAIScore#3="
      Case 1: r = "EventActiveAIScore#1,1="
      Case 2: r = "EventActiveAIScore#1,1,2,9="
      Case 3: r = "EventActiveAIScore#1,2," & UBound(C, 1) & "="
      Case 4: r = "X#1=EventActiveAIScore#1,7,2=EventActiveAIScore#1,1"
      Case 5: r = "EventActiveAIScore#1,x=EventActiveAIScore#1,2,1"
      Case 6: r = ""
      Case 7: r = "EventActiveAIScore#1,1,1,3"
      Case 8: r = "EventActiveAIScore#1,2,2="
      Case 9: r = "EventActiveAIScore#1,1,4"
    End Select
  End If
)";
    // Phases of the four skills on each side's front character; one of side 2 does not listen.
    const int phases[3][5] = {{}, {0, 1, 2, 3, 1}, {0, 3, 1, 2, 2}};
    auto setUp = [&](ScriptWorld& w) {
        for (int side = 1; side <= 2; ++side)
            for (int k = 1; k <= 4; ++k) {
                const std::string id = "K" + std::to_string(side) + std::to_string(k);
                std::string b = body;
                b.replace(b.find("KEY"), 3, std::to_string(k));
                // Half the skills answer their questions without counting them: those are asked
                // once a decision.
                w.skill(side, 1, k, id, scoringSkill(id, phases[side][k], side == 2 && k == 4 ? "42" : "99#45", b, k % 2 == 1));
            }
        w.start();
    };
    ScriptWorld fastWorld, plainWorld;
    setUp(fastWorld);
    setUp(plainWorld);
    expectPlainChoices(fastWorld, plainWorld);
}

// A skill asked at 99 and 45: at 45 it answers `totals`; at 99 it computes v with `read` and
// picks its record by (v + k) Mod `modulus`, from the usual four (and any `moreCases`).
std::string readingSkill(const std::string& id, int phase, const std::string& totals, const std::string& read, int k,
                         int modulus, const std::string& moreCases = "") {
    return skillMain(id, phase, "99#45", false) +
           "Function counts()\r\n"
           "  counts = \"\"\r\n"
           "End Function\r\n"
           "Function atking(oNs, P, C, T, BF, BS, CKS, CKF, HF, S, AS, st)\r\n"
           "  Dim r, v, i\r\n"
           "  If oNs = 45 Then\r\n"
           "    r = " + totals + "\r\n"
           "  Else\r\n"
           "  " + read + "\r\n"
           "    Select Case (v + " + std::to_string(k) + ") Mod " + std::to_string(modulus) + "\r\n"
           "      Case 0: r = \"EventActiveAIScore#3=\"\r\n"
           "      Case 1: r = \"EventActiveAIScore#1,1,2=\"\r\n"
           "      Case 2, 3: r = \"EventActiveAIScore#1,2,1=\"\r\n"
           "      Case 4: r = \"EventActiveAIScore#1,1=\"\r\n" +
           moreCases +
           "    End Select\r\n"
           "  End If\r\n"
           "  atking = r\r\n"
           "End Function\r\n";
}

// Skills whose "atking" reads only its arrays are asked once for each set of values they read:
// their answers, kept across the patterns and the look ahead's plans, choose as the plain runs do.
// One skill reads fixed cells, one walks the cards, one reads the sums whole and one writes into
// the cards (it is run every time, and the kept skill after it must not see its writes).
TEST(SkillScoring, KeptAnswersChooseAsThePlainAlgorithmDoes) {
    const std::string reads[] = {
        "v = C(1, 1) * 3 + C(1, 2) + T(1, 3) + S(6) + S(12) + S(16) + S(5)",
        "v = S(6) + C(1, 1) * 2: C(1, 1) = 4: C(1, 2) = C(1, 2) + 7",
        "v = S(6) + S(13)\r\n  For i = 1 To UBound(C, 1): v = v + C(i, 2) * i + C(i, 1): Next",
        "v = Len(Join(Array(T(2, 1), T(1, 4)), \"-\")) + S(1) + S(6)\r\n  For Each i In T: v = v + i: Next",
    };
    // The writer runs between two kept skills of the same plans.
    const int phases[3][5] = {{}, {0, 1, 1, 1, 2}, {0, 3, 3, 3, 2}};
    auto setUp = [&](ScriptWorld& w) {
        for (int side = 1; side <= 2; ++side)
            for (int k = 1; k <= 4; ++k) {
                const std::string id = "S" + std::to_string(side) + std::to_string(k);
                const std::string totals =
                    "\"EventTotalDiceChange#1,\" & (C(1, 2) Mod 4) & \",\" & (T(1, 3) + " + std::to_string(k) + ") & \"=\"";
                w.skill(side, 1, k, id, readingSkill(id, phases[side][k], totals, reads[k - 1], k, 6));
            }
        w.start();
    };
    ScriptWorld fastWorld, plainWorld;
    setUp(fastWorld);
    setUp(plainWorld);
    for (int k : {1, 3, 4})
        ASSERT_TRUE(fastWorld.scripts.catalogue().engine(scripting::activeEngineIndex(2, 1, k))->ArgumentsRead("atking"));
    ASSERT_FALSE(fastWorld.scripts.catalogue().engine(scripting::activeEngineIndex(2, 1, 2))->ArgumentsRead("atking"));
    expectPlainChoices(fastWorld, plainWorld);
}

// The movement planner's look ahead with skills whose answers are all kept: each of its plans is
// weighed as its patterns are walked, and must choose, draw and run as the plain algorithm does.
// The attack and defence skills read fixed cells and sums (one all the sums) and answer with
// every kind of record, some of them totals changes that read the pattern too.
TEST(SkillScoring, KeptAnswersInTheLookAheadChooseAsThePlainAlgorithmDoes) {
    const std::string reads[] = {
        "v = C(1, 1) * 3 + C(1, 2) + T(1, 3) + S(6)",
        "v = C(1, 3) + C(1, 2) * 2 + T(1, 1) + T(1, 5) + S(6)",
        "v = S(6) + C(1, 4)\r\n  For Each i In T: v = v + i: Next",
        "v = T(1, 2) + C(1, 3) + S(13)",
    };
    // Skill 1 plans the move step; 2 and 3 the look ahead's attacks, 4 its defence.
    const int phases[5] = {0, 3, 1, 1, 2};
    auto setUp = [&](ScriptWorld& w) {
        for (int side = 1; side <= 2; ++side)
            for (int k = 1; k <= 4; ++k) {
                const std::string id = "L" + std::to_string(side) + std::to_string(k);
                const std::string totals =
                    "\"EventTotalDiceChange#\" & (1 + C(1, 2) Mod 2) & \",\" & (1 + T(1, 1) Mod 6) & \",\" & (C(1, 1) - 2) & \"=\"";
                w.skill(side, 1, k, id,
                        readingSkill(id, phases[k], totals, reads[k - 1], k, 7,
                                     "      Case 5: r = \"EventActiveAIScore#1,x=EventActiveAIScore#1,7\"\r\n"));
            }
        w.start();
    };
    ScriptWorld fastWorld, plainWorld;
    setUp(fastWorld);
    setUp(plainWorld);
    for (int k = 1; k <= 4; ++k)
        ASSERT_TRUE(fastWorld.scripts.catalogue().engine(scripting::activeEngineIndex(2, 1, k))->ArgumentsRead("atking"));
    expectPlainChoices(fastWorld, plainWorld);
}

// Kept answers whose totals hold more changes than a decision has room for keep their records
// alone, and are weighed by running their totals again. Each change is weighed all the same: with
// room for every answer's changes, for a few or for none, the fast planner chooses as the plain
// algorithm does, the less room the more runs, and no decision keeps more changes than its room
// (with room to spare, they take several times the small room). Skill 1 reads fixed cells in
// the move step; 2 walks the cards and 3 reads every sum in the look ahead's attacks; 4 reads
// cells in defence.
TEST(SkillScoring, KeptAnswersPastTheRoomForTheirChangesChooseAsThePlainAlgorithmDoes) {
    const std::string reads[] = {
        "v = C(1, 1) * 3 + C(1, 2) + T(1, 3) + S(6)",
        "v = S(6) + S(13)\r\n  For i = 1 To UBound(C, 1): v = v + C(i, 2) * i + C(i, 1): Next",
        "v = S(6) + C(1, 4)\r\n  For Each i In T: v = v + i: Next",
        "v = T(1, 2) + C(1, 3) + S(13)",
    };
    const int phases[5] = {0, 3, 1, 1, 2};
    // Forty changes that add one, then one that hangs on the pattern.
    const std::string totals = R"(Replace(Space(40), " ", "EventTotalDiceChange#1,1,1=") & "EventTotalDiceChange#" & )"
                               R"((1 + C(1, 2) Mod 2) & "," & (1 + T(1, 1) Mod 6) & "," & (C(1, 1) - 2) & "=")";
    auto setUp = [&](ScriptWorld& w) {
        for (int side = 1; side <= 2; ++side)
            for (int k = 1; k <= 4; ++k) {
                const std::string id = "R" + std::to_string(side) + std::to_string(k);
                w.skill(side, 1, k, id, readingSkill(id, phases[k], totals, reads[k - 1], k, 5));
            }
        w.start();
    };
    const std::size_t rooms[] = {ScriptSkillScoring::kChangesRoom, 4 * 41 * sizeof(TotalsChange), 0};
    std::vector<std::size_t> runs, kept;
    for (const std::size_t room : rooms) {
        SCOPED_TRACE("room " + std::to_string(room));
        ScriptWorld fastWorld, plainWorld;
        setUp(fastWorld);
        setUp(plainWorld);
        for (int k = 1; k <= 4; ++k)
            ASSERT_TRUE(fastWorld.scripts.catalogue().engine(scripting::activeEngineIndex(2, 1, k))->ArgumentsRead("atking"));
        runs.push_back(0);
        kept.push_back(0);
        expectPlainChoices(fastWorld, plainWorld, {150, false, 6, 4, room, &runs.back(), &kept.back()});
        EXPECT_LE(kept.back(), room);
    }
    EXPECT_GT(kept[0], 4 * rooms[1]);
    EXPECT_LT(runs[0], runs[1]);
    EXPECT_LT(runs[1], runs[2]);
}

// An active skill written as a character author writes one (the sample characters' shape): its
// questions in main, and in atking the statements that answer the computer's question (`at99`)
// and the totals event (`at45`). `head` goes before the functions.
std::string authorSkill(const std::string& id, int phase, const std::string& at99, const std::string& at45,
                        const std::string& head = "") {
    return "Option Explicit\r\n" + head +
           "Function main(n)\r\n"
           "    main = \"\"\r\n"
           "    Select Case n\r\n"
           "        Case 1: main = \"" + id + "\"\r\n"
           "        Case 2: main = \"99#45\"\r\n"
           "        Case 3: main = \"試技\"\r\n"
           "        Case 4: main = \"測試#" + std::to_string(phase) + "\"\r\n"
           "        Case 5: main = \"全#111\"\r\n"
           "        Case 6: main = \"劍1#A11\"\r\n"
           "        Case 7: main = \"a#b#c\"\r\n"
           "        Case 8: main = \"\"\r\n"
           "    End Select\r\n"
           "End Function\r\n"
           "Function atking(oNs, ZRTPersonVS, ZRTPageCardNumVS, AtkingPagetotVS, ZRTPersonBuffVSF, ZRTPersonBuffVSS, "
           "AtkingckVSS, AtkingckVSF, ZRTAtkingVSF, ZRTAtkingVSS, ZRTActualStatusVS, ZRTVSStageNum)\r\n"
           "    Dim k, v\r\n"
           "    atking = \"\"\r\n"
           "    Select Case oNs\r\n"
           "        Case 99\r\n" + at99 + "\r\n"
           "        Case 45\r\n" + at45 + "\r\n"
           "    End Select\r\n"
           "End Function\r\n";
}

// What the fast scoring treats apart: a skill that reads nothing of the pattern, only the step
// values, fixed cells, the sums, every card or every sum; answers nothing or malformed records;
// or keeps a count of its runs. Each shape is given to every skill of both front characters
// (attack, defence, move step, and a second defence skill), and the fast planner must choose,
// draw, and for the counting shape run, as the plain algorithm does: in single plans, in windows
// and in the movement planner's look ahead.
TEST(SkillScoring, EverySkillShapeChoosesAsThePlainAlgorithmDoes) {
    struct Shape {
        const char* name;
        std::string at99, at45, head = "";
    };
    const Shape shapes[] = {
        {"raises every pattern", R"(atking = "EventActiveAIScore#1,1=")", ""},
        {"rules every pattern out", R"(atking = "EventActiveAIScore#3")", ""},
        {"answers nothing", R"(atking = "")", R"(atking = "EventTotalDiceChange#1,1,5=")"},
        {"weighs fixed totals", R"(atking = "EventActiveAIScore#1,2,1=")",
         R"(atking = "EventTotalDiceChange#1,1,2=EventTotalDiceChange#2,3,2=")"},
        {"reads the step values", R"(
            If ZRTAtkingVSS(6) = 1 Then
                atking = "EventActiveAIScore#1,1,2="
            ElseIf ZRTAtkingVSS(13) = 2 And ZRTAtkingVSS(16) = 1 Then
                atking = "EventActiveAIScore#3="
            Else
                atking = "EventActiveAIScore#1,2="
            End If)",
         R"(atking = "EventTotalDiceChange#1,6," & (ZRTAtkingVSS(6) + ZRTAtkingVSS(5)) & "=")"},
        {"reads fixed cells", R"(
            If ZRTPageCardNumVS(1, 1) = 1 Then
                atking = "EventActiveAIScore#1,1,1="
            ElseIf UBound(ZRTPageCardNumVS, 1) >= 3 Then
                If ZRTPageCardNumVS(3, 2) >= 2 Then atking = "EventActiveAIScore#3=" Else atking = "EventActiveAIScore#1,2,3="
            End If)",
         R"(atking = "EventTotalDiceChange#2,2," & ZRTPageCardNumVS(1, 2) & "=")"},
        {"reads sums", R"(
            If AtkingPagetotVS(1, 1) + AtkingPagetotVS(1, 5) >= 4 Then
                atking = "EventActiveAIScore#1,1="
            ElseIf AtkingPagetotVS(1, 2) = 0 Then
                atking = "EventActiveAIScore#1,2,2="
            End If)",
         R"(atking = "EventTotalDiceChange#1,3," & (AtkingPagetotVS(1, 3) + 1) & "=")"},
        {"walks every card", R"(
            v = ""
            For k = 1 To UBound(ZRTPageCardNumVS, 1)
                If ZRTPageCardNumVS(k, 1) = 1 Or ZRTPageCardNumVS(k, 1) = 3 Then v = v & "," & k
            Next
            If Len(v) >= 4 Then atking = "EventActiveAIScore#1,1" & v & "=")",
         ""},
        {"walks the cards until one answers", R"(
            For k = 1 To UBound(ZRTPageCardNumVS, 1)
                If ZRTPageCardNumVS(k, 1) = 3 Or CStr(ZRTPageCardNumVS(k, 2)) = "3" Then Exit For
            Next
            If k <= UBound(ZRTPageCardNumVS, 1) Then
                If ZRTPageCardNumVS(k, 2) >= 2 Then atking = "EventActiveAIScore#1,1," & k & "=" Else atking = "EventActiveAIScore#3="
            ElseIf ZRTAtkingVSS(6) + ZRTAtkingVSS(12 + k Mod 2) >= AtkingPagetotVS(1, 1 + k Mod 5) Then
                atking = "EventActiveAIScore#1,2="
            End If)",
         R"(atking = "EventTotalDiceChange#1,1," & AtkingPagetotVS(1, 1 + ZRTAtkingVSS(6) Mod 5) & "=")"},
        {"reads every sum", R"(
            v = 0
            For Each k In AtkingPagetotVS
                v = v + k
            Next
            Select Case v Mod 3
                Case 0: atking = "EventActiveAIScore#1,1="
                Case 1: atking = "EventActiveAIScore#1,2="
            End Select)",
         R"(atking = "EventTotalDiceChange#1,4," & (AtkingPagetotVS(1, 2) Mod 3) & "=")"},
        {"answers malformed records", R"(
            Select Case (AtkingPagetotVS(1, 1) + AtkingPagetotVS(1, 3)) Mod 7
                Case 0: atking = "EventActiveAIScore#1,x="
                Case 1: atking = "EventActiveAIScore#=EventActiveAIScore#1,1="
                Case 2: atking = "EventActiveAIScore#1"
                Case 3: atking = "EventActiveAIScore=EventActiveAIScore#1,2"
                Case 4: atking = "EventActiveAIScore#1,1.5="
                Case 5: atking = "EventActiveAIScore#99999,1=EventActiveAIScore#3"
                Case 6: atking = "#1,1=EventActiveAIScore#1,7,1="
            End Select)",
         R"(atking = "EventTotalDiceChange#1,1=EventTotalDiceChange#x,1,2=EventTotalDiceChange#1,5,0=EventTotalDiceChange#1,1,3,4=EventTotalDiceChange#2,6,1=")"},
        {"counts its runs", R"(
            calls = calls + 1
            If (calls + ZRTPageCardNumVS(1, 2)) Mod 3 = 0 Then atking = "EventActiveAIScore#1,1,1=")",
         R"(atking = "EventTotalDiceChange#1,1," & (calls Mod 4) & "=")",
         "Dim calls\r\nFunction counts()\r\n    counts = CStr(calls)\r\nEnd Function\r\n"},
    };
    const int phases[5] = {0, 1, 2, 3, 2};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        auto setUp = [&](ScriptWorld& w) {
            for (int side = 1; side <= 2; ++side)
                for (int k = 1; k <= 4; ++k) {
                    const std::string id = "F" + std::to_string(side) + std::to_string(k);
                    w.skill(side, 1, k, id, authorSkill(id, phases[k], shape.at99, shape.at45, shape.head));
                }
            w.start();
        };
        ScriptWorld fastWorld, plainWorld;
        setUp(fastWorld);
        setUp(plainWorld);
        // Every shape but the counting one is self-contained: its answers may be kept.
        const bool counting = !shape.head.empty();
        ASSERT_EQ(fastWorld.scripts.catalogue().engine(scripting::activeEngineIndex(2, 1, 1))->ArgumentsRead("atking").has_value(),
                  !counting);
        expectPlainChoices(fastWorld, plainWorld, {120, counting, 8, 7});
    }
}

// Whole battles as the game plays them, both sides planned with their front characters' skills,
// whose answers do not look at the pattern: always the same record, one chosen by the step values
// alone, ruling every way out, or nothing. Each battle runs to its end page.
TEST(SkillScoring, WholeBattlesWithSkillsThatReadNothingOfThePattern) {
    const std::string answers[] = {
        R"(atking = "EventActiveAIScore#1,1=")",
        R"(If ZRTAtkingVSS(6) = 1 Then atking = "EventActiveAIScore#1,1=" Else atking = "EventActiveAIScore#3")",
        R"(atking = "EventActiveAIScore#3")",
        R"(atking = "")",
    };
    for (const std::string& answer : answers) {
        for (const int members : {1, 3}) {
            SCOPED_TRACE(answer + " " + std::to_string(members));
            battle::GameOptions game;
            game.autoPlay = true;
            game.turnLimitOn = true;  // a side that rules every way out plays nothing
            game.turnLimit = 12;
            ScriptWorld w({}, game);
            for (int side = 1; side <= 2; ++side)
                for (int slot = 1; slot <= members; ++slot)
                    for (int k = 1; k <= 3; ++k) {
                        const std::string id = "W" + std::to_string(side) + std::to_string(slot) + std::to_string(k);
                        w.skill(side, slot, k, id, authorSkill(id, k, answer, ""));
                    }
            w.start(members);
            ScriptSkillScoring scoring(w.scripts);
            BattlePlanner planner(w.random, &scoring);
            w.battle.setPlanner(&planner);
            battle::MatchStartSteps(w.battle).startFirstTurn();
            EXPECT_TRUE(w.scheduler.runUntil([&] { return w.battle.endPageShown(); }, 4LL * 60 * 60 * 1000));
        }
    }
}

std::string sampleScript(const std::string& character, const std::string& file) {
    std::ifstream in(std::filesystem::path(QUORVEL_SOURCE_DIR) / "data" / "character" / character / file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The sample characters' scoring skills change what the computer plays: the same hand, planned
// with and without the skill.
TEST(SkillScoring, SampleSkillsChangeTheChoice) {
    // Far away the spears count; the moon arrow wants its swords, and plays its best one.
    ScriptWorld world;
    world.skill(2, 1, 1, "FM_A1", sampleScript("frostmoon", "frostmoon_a1.qvevs"));
    world.start();
    ScriptSkillScoring scoring(world.scripts);
    PlanInput input;
    input.mode = PlanMode::Attack;
    input.distance = 3;
    input.frontAtk = 4;
    input.hand = {card(kSword, 3, kSpear, 1, 1), card(kSword, 2, kSpear, 1, 2), card(kSpear, 2, "DEF", 1, 3)};
    Random r1(5), r2(5);
    const std::vector<CardOrder> without{{1, true}, {2, true}, {3, false}};
    const std::vector<CardOrder> with{{1, false}, {2, true}, {3, false}};
    EXPECT_EQ(Planner(r1).decide(input).play, without);
    EXPECT_EQ(Planner(r2, &scoring).decide(input).play, with);
}

// The whirlwind wall's extra defence die is weighed through its totals change.
TEST(SkillScoring, SampleSkillWeighsItsTotalsChange) {
    Scored s;
    s.world.skill(2, 1, 1, "AS_A2", sampleScript("azurestorm", "azurestorm_a2.qvevs"));
    s.world.start();
    s.hand = {card("DEF", 2, "MOV", 2, 1), card("SPE", 1, "DEF", 1, 2)};
    s.run(PlanMode::Defence, 2);
    EXPECT_EQ(s.plan.score(s.patternOf("00")), 2 + 1);
    EXPECT_EQ(s.plan.score(s.patternOf("01")), 3 + 1);
    EXPECT_EQ(s.plan.score(s.patternOf("10")), 0);
}

// Every totals change a skill answers is weighed, in order, however many there are and whether
// the decision keeps them or runs the totals again: a thousand that add one, then one that
// multiplies by the third card's value (which the ways of playing turn every other time).
TEST(SkillScoring, EveryTotalsChangeIsWeighed) {
    std::size_t runs[2] = {};
    for (const std::size_t room : {ScriptSkillScoring::kChangesRoom, std::size_t{0}}) {
        SCOPED_TRACE("room " + std::to_string(room));
        Scored s(room);
        s.world.skill(2, 1, 1, "T1",
                      authorSkill("T1", 1, R"(atking = "EventActiveAIScore#1,2=")",
                                  R"(atking = Replace(Space(1000), " ", "EventTotalDiceChange#1,1,1=") & )"
                                  R"("EventTotalDiceChange#1,3," & ZRTPageCardNumVS(3, 2) & "=")"));
        s.world.start();
        s.run(PlanMode::Attack);
        EXPECT_EQ(s.plan.score(s.patternOf("000")), (2 + 3 + 4 + 1000) * 4);
        EXPECT_EQ(s.plan.score(s.patternOf("001")), (2 + 3 + 4 + 1000) * 1);  // the spear turned to SPE 1
        EXPECT_EQ(s.plan.score(s.patternOf("100")), (3 + 4 + 1000) * 4);      // the first card turned to DEF 1
        runs[room == 0 ? 1 : 0] = s.scoring.runs();
    }
    EXPECT_GT(runs[1], runs[0]) << "without room the totals are run again";
}

// The sample characters' skills as the game ships them, both front characters with all of theirs
// (frostmoon's a1 walks every card far away): the fast planner chooses and draws as the plain
// algorithm does, on larger hands and plans too.
TEST(SkillScoring, SampleSkillsChooseAsThePlainAlgorithmDoes) {
    auto setUp = [](ScriptWorld& w) {
        for (int s = 1; s <= 4; ++s) {
            const std::string n = std::to_string(s);
            w.skill(2, 1, s, "FM_A" + n, sampleScript("frostmoon", "frostmoon_a" + n + ".qvevs"));
            if (s <= 3) w.skill(1, 1, s, "AS_A" + n, sampleScript("azurestorm", "azurestorm_a" + n + ".qvevs"));
        }
        w.start();
    };
    ScriptWorld fastWorld, plainWorld;
    setUp(fastWorld);
    setUp(plainWorld);
    expectPlainChoices(fastWorld, plainWorld, {200, false, 9, 7});
}

// A skill that walks every card is run again only where what it read changes. The moon arrow
// reads the distance and the sword sum (VBScript's And reads both sides); far away with two
// swords or more it goes on to read every card's kind. So near, it runs once for each sword sum
// the ways of playing show; far, at most once for each sword sum below two and each sum and kinds
// above.
TEST(SkillScoring, AWalkingSkillRunsOncePerSetOfCellsItRead) {
    ScriptWorld world;
    world.skill(2, 1, 1, "FM_A1", sampleScript("frostmoon", "frostmoon_a1.qvevs"));
    world.start();
    ScriptSkillScoring scoring(world.scripts);
    PlanInput input;
    input.mode = PlanMode::Attack;
    input.frontAtk = 4;
    // Three cards are swords either way up (2 or 1); the others turn to another kind.
    for (int i = 0; i < 10; ++i) input.hand.push_back(card(i % 3 ? kSword : kSpear, 2, i % 2 ? "DEF" : kSword, 1, i + 1));
    input.planSize = 10;

    std::set<int> sums;
    std::set<std::pair<int, std::string>> walks;
    for (std::uint32_t turns = 0; turns < 1024; ++turns) {
        int swords = 0;
        std::string kinds;
        for (int k = 0; k < 10; ++k) {
            const HandCard& c = input.hand[static_cast<std::size_t>(k)];
            const CardFace& face = (turns >> k) & 1U ? c.down : c.up;
            if (face.kind == kSword) swords += std::stoi(face.value);
            kinds += face.kind == kSword ? 'S' : 'o';
        }
        sums.insert(swords);
        if (swords >= 2) walks.insert({swords, kinds});
        else walks.insert({swords, ""});
    }
    Random random(5);
    input.distance = 1;
    Planner(random, &scoring).decide(input);
    EXPECT_EQ(scoring.runs(), sums.size());
    input.distance = 3;
    const std::size_t near = scoring.runs();
    Planner(random, &scoring).decide(input);
    // The plan keeps one way of each set of faces, so some of these never come to be asked.
    const std::size_t far = scoring.runs() - near;
    EXPECT_LE(far, walks.size());
    EXPECT_GT(far, walks.size() / 2);
    EXPECT_LT(walks.size(), 1024U);
}

}  // namespace
}  // namespace quorvel::opponent
