/*
 * Checks how CardPlan builds, thins out, scores and picks the patterns of which cards to turn
 * over. Each test runs a plan on a hand through PlanFixture, then reads it pattern by pattern
 * through patternCount, turned, used, kindSum and score. Pattern indexes count in binary with the
 * last card as the lowest digit, and dedupe keeps the earliest pattern of each face multiset. Ties
 * at the best score cost exactly one draw from the fixture's Random. Skill scoring can rewrite
 * scores and used marks afterwards.
 */
#include "opponent/CardPlan.h"

#include <gtest/gtest.h>

#include <set>

#include "PlanFixtures.h"
#include "platform/Random.h"

namespace quorvel::opponent {
namespace {

using test::card;
using test::kSpear;
using test::kSword;

// Character k is card k's turned flag, so pattern 1 reads "001": only the last card is turned.
std::string digits(const CardPlan& plan, int i) {
    std::string text;
    for (int k = 0; k < plan.cardCount(); ++k) text += plan.turned(i, k) ? '1' : '0';
    return text;
}

// A fixture that is run again, as in the dedupe test, replaces its hand and plan but keeps drawing
// from the same Random seeded with 5.
struct PlanFixture {
    std::vector<HandCard> hand;
    std::vector<PlanCard> cards;
    CardPlan plan;
    Random random{5};

    void run(std::vector<HandCard> h, PlanMode mode, int distance = 1, int atk = 0, SkillScoring* skills = nullptr) {
        hand = std::move(h);
        cards = toPlanCards(hand);
        plan.run(cards, {2, mode, distance, atk, false}, random, skills);
    }
};

// Three cards with six distinct faces give 2^3 = 8 multisets, so no pattern is dropped.
TEST(CardPlan, SixDifferentFacesKeepEveryPatternInCountingOrder) {
    PlanFixture f;
    f.run({card(kSword, 1, "DEF", 2, 1), card("MOV", 3, kSpear, 4, 2), card("SPE", 5, "DEF", 6, 3)},
          PlanMode::Defence);
    ASSERT_EQ(f.plan.patternCount(), 8);
    EXPECT_EQ(digits(f.plan, 0), "000");
    EXPECT_EQ(digits(f.plan, 1), "001");
    EXPECT_EQ(digits(f.plan, 7), "111");
}

// In the first hand, turning card 0 shows the same faces, so "10" and "11" repeat "00" and "01",
// leaving 2 of 4. In the second hand, "01" and "10" show one multiset and "01" comes first,
// leaving 3.
TEST(CardPlan, DedupeKeepsTheFirstPatternOfEachFaceMultiset) {
    PlanFixture f;
    // A card with two equal faces is never turned.
    f.run({card(kSword, 6, kSword, 6, 1), card("DEF", 1, "MOV", 2, 2)}, PlanMode::Attack);
    ASSERT_EQ(f.plan.patternCount(), 2);
    EXPECT_EQ(digits(f.plan, 0), "00");
    EXPECT_EQ(digits(f.plan, 1), "01");

    // Two alike cards: of the patterns turning one of them, the one turning the later card stays.
    f.run({card(kSword, 2, "DEF", 3, 1), card(kSword, 2, "DEF", 3, 2)}, PlanMode::Attack);
    ASSERT_EQ(f.plan.patternCount(), 3);
    EXPECT_EQ(digits(f.plan, 0), "00");
    EXPECT_EQ(digits(f.plan, 1), "01");
    EXPECT_EQ(digits(f.plan, 2), "11");

    // Faces are alike only when their texts are: "1" and "01" differ.
    f.run({{{"DEF", "1"}, {"DEF", "01"}, 1}}, PlanMode::Defence);
    EXPECT_EQ(f.plan.patternCount(), 2);
}

// 2^14 = 16384 patterns must shrink to 64. With every value 1, the sword and defence sums equal
// the turned counts, so distinct pairs prove one pattern per multiset.
TEST(CardPlan, DedupeOfALargeHandMatchesTheMultisetCount) {
    // 14 cards over three face types: a multiset is fixed by how many cards show each face.
    std::vector<HandCard> hand;
    for (int i = 0; i < 14; ++i) hand.push_back(card(i < 7 ? kSword : "DEF", 1, "MOV", 1, i + 1));
    PlanFixture f;
    f.run(hand, PlanMode::Move);
    EXPECT_EQ(f.plan.patternCount(), 8 * 8);  // 0..7 swords turned times 0..7 defences turned
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < f.plan.patternCount(); ++i)
        EXPECT_TRUE(seen.insert({f.plan.kindSum(i, CardKind::Sword), f.plan.kindSum(i, CardKind::Defence)}).second);
}

struct ScoreCase {
    const char* name;
    PlanMode mode;
    int distance;
    int atk;
    std::vector<HandCard> hand;
    int score;          // of pattern 0, every card as it lies
    std::string used;   // used marks of pattern 0
};

// Worked scores: attack near gives 2+3 swords plus ATK 4 = 9. At distance 3 only the spear counts,
// 2+4 = 6. Defence gives 2+5 = 7 without ATK. Move gives 2+1 = 3 with no used marks.
TEST(CardPlan, BaseScorePerModeAndDistance) {
    const std::vector<ScoreCase> cases = {
        {"swords near add ATK", PlanMode::Attack, 1, 4, {card(kSword, 2, "DEF", 1, 1), card(kSword, 3, "MOV", 1, 2)}, 9, "11"},
        {"swords at middle count nothing", PlanMode::Attack, 2, 4, {card(kSword, 2, "DEF", 1, 1), card(kSword, 3, "MOV", 1, 2)}, 0, "00"},
        {"spears at middle and far", PlanMode::Attack, 3, 4, {card(kSpear, 2, "DEF", 1, 1), card(kSword, 3, "MOV", 1, 2)}, 6, "10"},
        {"defence counts DEF anywhere, no ATK", PlanMode::Defence, 3, 4, {card("DEF", 2, kSword, 1, 1), card("DEF", 5, "MOV", 1, 2)}, 7, "11"},
        {"move sums MOV and marks nothing", PlanMode::Move, 1, 4, {card("MOV", 2, kSword, 1, 1), card("MOV", 1, "DEF", 1, 2)}, 3, "00"},
        {"event kinds add nothing", PlanMode::Attack, 1, 4, {card("DRAW", 2, "BRK", 1, 1)}, 0, "0"},
    };
    for (const ScoreCase& c : cases) {
        PlanFixture f;
        f.run(c.hand, c.mode, c.distance, c.atk);
        EXPECT_EQ(f.plan.score(0), c.score) << c.name;
        std::string used;
        for (int k = 0; k < f.plan.cardCount(); ++k) used += f.plan.used(0, k) ? '1' : '0';
        EXPECT_EQ(used, c.used) << c.name;
    }
}

// Pattern 3 keeps card 0 as it lies and turns cards 1 and 2.
TEST(CardPlan, FaceSumsCountEveryCardKind) {
    PlanFixture f;
    f.run({card(kSword, 2, "MOV", 1, 1), card("SPE", 3, kSpear, 4, 2), card("DRAW", 9, "MOV", 2, 3)}, PlanMode::Move);
    // Pattern "011": sword 2, spear 4, MOV 2.
    const int i = 3;
    ASSERT_EQ(digits(f.plan, i), "011");
    EXPECT_EQ(f.plan.kindSum(i, CardKind::Sword), 2);
    EXPECT_EQ(f.plan.kindSum(i, CardKind::Spear), 4);
    EXPECT_EQ(f.plan.kindSum(i, CardKind::Move), 2);
    EXPECT_EQ(f.plan.kindSum(i, CardKind::Special), 0);
}

// In Move mode with no MOV face, all four patterns tie at 0.
TEST(CardPlan, EqualBestPatternsAreChosenByOneDrawInPatternOrder) {
    // No MOV face: every pattern scores 0 and every one is a candidate.
    const std::vector<HandCard> hand = {card(kSword, 1, "DEF", 2, 1), card("SPE", 1, kSpear, 3, 2)};
    std::set<int> chosen;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        PlanFixture f;
        f.random.reseed(seed);
        f.run(hand, PlanMode::Move);
        EXPECT_EQ(f.plan.best(), 0);
        EXPECT_EQ(f.plan.candidateCount(), 4);
        Random same(seed);
        // choose(n) returns 1..n, so subtracting 1 gives the candidate index.
        EXPECT_EQ(f.plan.chosen(), same.choose(4) - 1);
        // The next values agree only if the plan consumed exactly one draw.
        EXPECT_EQ(f.random.next(), same.next()) << "exactly one draw";
        chosen.insert(f.plan.chosen());
    }
    EXPECT_EQ(chosen.size(), 4U);

    // A single best pattern takes no draw.
    PlanFixture f;
    f.random.reseed(9);
    f.run({card(kSword, 1, "DEF", 2, 1)}, PlanMode::Attack, 1, 3);
    EXPECT_EQ(f.plan.chosen(), 0);
    EXPECT_EQ(f.plan.best(), 4);
    Random same(9);
    EXPECT_EQ(f.random.next(), same.next());
}

// When every pattern scores -100, the test expects no choice, best() of 0 and nothing appended.
TEST(CardPlan, SkillsCanRuleOutEveryPatternOrMarkCards) {
    test::ScriptedSkills veto([](CardPlan& plan, const PlanRequest&) {
        for (int i = 0; i < plan.patternCount(); ++i) plan.setScore(i, -100);
    });
    PlanFixture f;
    f.run({card(kSword, 1, "DEF", 2, 1)}, PlanMode::Attack, 1, 3, &veto);
    EXPECT_EQ(f.plan.chosen(), CardPlan::kNoChoice);
    EXPECT_EQ(f.plan.best(), 0);
    std::vector<CardOrder> out;
    f.plan.appendChosen(true, out);
    EXPECT_TRUE(out.empty());

    // Some patterns at 0, others below: the ones at 0 are the candidates.
    test::ScriptedSkills mixed([](CardPlan& plan, const PlanRequest&) {
        for (int i = 0; i < plan.patternCount(); ++i) plan.setScore(i, i == 1 ? 0 : -5);
        plan.markUsed(1, 0);
    });
    f.run({card(kSword, 1, "DEF", 2, 7)}, PlanMode::Defence, 1, 0, &mixed);
    EXPECT_EQ(f.plan.chosen(), 1);
    out.clear();
    f.plan.appendChosen(false, out);
    // Pattern 1 turns the only card, so its order is row 7 with the turned flag set.
    EXPECT_EQ(out, (std::vector<CardOrder>{{7, true}}));
}

}  // namespace
}  // namespace quorvel::opponent
