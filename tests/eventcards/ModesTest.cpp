/*
 * Tests eventCardModeApply, which rewrites a side's eighteen slot texts. It uses the mode and
 * rules flag in the side's EventCardOptions, the match's card count and each slot's digit. Most
 * checks run a mode thousands of times from a seeded Random. Every allowed card must then appear,
 * no other card may appear, and each count must lie within a quarter of the mean. The modes
 * covered are none, custom, maximum and random, each with and without the rules. A mode of 0 must
 * leave the slots as they are.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "battle/BattleState.h"
#include "eventcards/EventCardCatalog.h"
#include "eventcards/EventCardModes.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel::eventcards {
namespace {

using battle::EventCardOptions;
using battle::kComputer;
using battle::kPlayer;
using Tally = std::map<std::string, int>;

SlotTexts allDigits(const std::string& digit) {
    SlotTexts d;
    // Gives every slot the same digit, so one digit governs the whole tally.
    d.fill(digit);
    return d;
}

// How often each card ends in slot `slot` (1-based; 0 every slot) over many seeded applications
// of a mode.
Tally tally(int side, const EventCardOptions& options, int count, const SlotTexts& digits, int slot, int trials = 3000) {
    // The fixed seed makes each tally repeatable, and every application starts again from the
    // options' own cards.
    Random random(11);
    Tally seen;
    for (int t = 0; t < trials; ++t) {
        SlotTexts slots = options.cards;
        eventCardModeApply(side, options, count, digits, slots, random);
        // i is 1-based here, so slots[i - 1] is slot i.
        for (int i = 1; i <= kSlots; ++i)
            if (slot == 0 || slot == i) ++seen[slots[i - 1]];
    }
    return seen;
}

std::set<std::string> keys(const Tally& t) {
    std::set<std::string> k;
    for (const auto& [name, n] : t) k.insert(name);
    return k;
}

// Every expected card appears, none other, each within a quarter of the mean.
void expectUniformOver(const Tally& seen, const std::set<std::string>& expected, const std::string& what) {
    // Key sets are compared first, so a missing or extra card is reported apart from the count
    // bounds.
    EXPECT_EQ(keys(seen), expected) << what;
    int total = 0;
    for (const auto& [name, n] : seen) total += n;
    // The mean divides by the expected number of cards, not the number seen: three one-point cards
    // over 3000 draws give a mean of 1000 and bounds of 750 and 1250.
    const double mean = static_cast<double>(total) / static_cast<double>(expected.size());
    for (const auto& [name, n] : seen) {
        EXPECT_GT(n, mean * 0.75) << what << " " << name;
        EXPECT_LT(n, mean * 1.25) << what << " " << name;
    }
}

std::set<std::string> listCards(bool (*accept)(const EventCardEntry&)) {
    std::set<std::string> out;
    const auto& list = eventCardChoiceList();
    // Starts at 1 to skip "(無)"; the other offered names are dereferenced without a null check.
    for (int i = 1; i < kChoiceListSize; ++i)
        if (accept(*findEventCard(list[i]))) out.insert(std::string(list[i]));
    return out;
}

const std::set<std::string> kOnePoint = {"劍1", "槍1", "防1"};

EventCardOptions withMode(int mode, bool rules) {
    EventCardOptions o;
    o.mode = mode;
    o.rules = rules;
    return o;
}

TEST(Modes, NoneGivesEverySlotAOnePointCard) {
    EventCardOptions o = withMode(kModeNone, true);
    o.cards.fill("劍8");
    // The slots start as "劍8", which mode none must overwrite; the first and last slots must both
    // spread evenly over the one-point cards.
    for (int slot : {1, 18}) expectUniformOver(tally(kPlayer, o, 18, allDigits("1"), slot), kOnePoint, "none");
}

TEST(Modes, CustomKeepsTheUsersCardsAndFillsTheEmptyOnes) {
    EventCardOptions o = withMode(kModeCustom, true);
    o.cards[0] = "劍8";        // slot 1: kept in every case
    o.cards[1] = "nonsense";   // slot 2: outside the catalogue, counts as "(無)"
    o.cards[8] = "槍8";        // slot 9: kept unless 12 cards under the rules
    Random random(3);
    struct Case {
        int count;
        bool rules;
        bool lowerSlotsReplaced;
    };
    // Slot 9 keeps "槍8" with 18 cards, and with 12 cards without the rules; only 12 cards under
    // the rules replace it.
    for (const Case c : {Case{18, true, false}, Case{12, false, false}, Case{12, true, true}}) {
        o.rules = c.rules;
        SlotTexts slots = o.cards;
        eventCardModeApply(kPlayer, o, c.count, allDigits("0"), slots, random);
        EXPECT_EQ(slots[0], "劍8");
        EXPECT_TRUE(kOnePoint.count(slots[1])) << slots[1];
        EXPECT_EQ(slots[8] == "槍8", !c.lowerSlotsReplaced) << c.count << c.rules;
        // The other slots start empty and must each be filled with a one-point card.
        for (int i = 2; i < kSlots; ++i)
            if (i != 8) {
                EXPECT_TRUE(kOnePoint.count(slots[i])) << i;
            }
    }
}

TEST(Modes, MaximumUnderTheRulesTakesTheStrongestCardsOfTheSlotColour) {
    struct Case {
        int side;
        const char* digit;
        std::set<std::string> cards;
    };
    const Case cases[] = {
        {kPlayer, "0", {"劍3/槍1", "槍3/劍1", "防3/移1", "劍3/移1", "槍3/移1", "劍3/防1", "槍3/防1", "特2"}},
        {kPlayer, "1", {"劍5/槍3", "劍5/移1", "劍8"}},
        {kPlayer, "2", {"槍5/劍3", "槍5/移1", "槍8"}},
        {kPlayer, "3", {"防5/移1", "防7", "HP回復3"}},
        {kPlayer, "4", {"移3/特3", "移5"}},
        {kComputer, "5", {"機會5"}},
        {kPlayer, "6", {"詛咒術5"}},
        {kPlayer, "7", {"特3/防3", "特5"}},
        {kComputer, "7", {"特3/防3"}},
        // A slot without a colour keeps what it held.
        {kPlayer, "", {"(無)"}},
        {kComputer, "9", {"(無)"}},
    };
    const EventCardOptions o = withMode(kModeMaximum, true);
    // Slot 4 is tallied over 1200 trials for each case.
    for (const Case& c : cases)
        expectUniformOver(tally(c.side, o, 18, allDigits(c.digit), 4, 1200), c.cards, c.digit);
    // In a 12-card match the slots of members 2 and 3 end as one-point cards.
    expectUniformOver(tally(kPlayer, o, 12, allDigits("5"), 7), kOnePoint, "12 cards");
    EXPECT_EQ(keys(tally(kPlayer, o, 12, allDigits("5"), 6, 10)), std::set<std::string>{"機會5"});
}

TEST(Modes, MaximumWithoutTheRulesDrawsFromTheStrongestSet) {
    std::set<std::string> strongest = {"劍8",     "槍8",     "防7",     "移5",     "HP回復3", "機會5",   "詛咒術5", "特5",
                                       "劍5/槍3", "槍5/劍3", "防5/移1", "槍5/移1", "劍5/移1", "移3/特3", "特3/防3"};
    const EventCardOptions o = withMode(kModeMaximum, false);
    // The player's pool holds fifteen cards, whatever the slot digit or count: even slot 18 of a
    // 12-card match draws from it.
    expectUniformOver(tally(kPlayer, o, 12, allDigits("1"), 18), strongest, "player");
    // The computer's pool is the same without "特5", as with digit 7 under the rules.
    strongest.erase("特5");
    expectUniformOver(tally(kComputer, o, 18, allDigits("1"), 1), strongest, "computer");
}

TEST(Modes, RandomUnderTheRulesTakesPlainCardsAndCardsOfTheSlotColour) {
    const EventCardOptions o = withMode(kModeRandom, true);
    struct Case {
        const char* digit;
        std::size_t size;
    };
    // 22 plain cards, plus the slot colour's own.
    for (const Case c : {Case{"1", 31}, Case{"2", 31}, Case{"3", 30}, Case{"4", 28}, Case{"5", 26}, Case{"6", 26},
                         Case{"7", 27}, Case{"", 22}}) {
        // An empty digit becomes -1, which no entry has, leaving only the digit-0 cards.
        const int digit = c.digit[0] ? c.digit[0] - '0' : -1;
        std::set<std::string> expected;
        for (const auto& name : eventCardChoiceList()) {
            const EventCardEntry* e = findEventCard(name);
            if (e && (e->digit == 0 || e->digit == digit)) expected.insert(std::string(name));
        }
        ASSERT_EQ(expected.size(), c.size) << c.digit;
        // Slot 0 tallies all eighteen slots, so 400 trials give 7200 draws.
        expectUniformOver(tally(kComputer, o, 18, allDigits(c.digit), 0, 400), expected, c.digit);
    }
    // As with maximum, a replaced slot of a 12-card match gets only one-point cards.
    expectUniformOver(tally(kPlayer, o, 12, allDigits("3"), 12), kOnePoint, "12 cards");
}

TEST(Modes, RandomWithoutTheRulesDrawsAnyOfferedCard) {
    const auto all = listCards([](const EventCardEntry&) { return true; });
    ASSERT_EQ(all.size(), 67u);  // "劍5/槍5" and "聖水" are not offered
    // 600 trials over eighteen slots give 10800 draws, about 161 per card.
    expectUniformOver(tally(kPlayer, withMode(kModeRandom, false), 12, allDigits("6"), 0, 600), all, "random");
}

TEST(Modes, NoModeSelectedLeavesTheSlots) {
    // Unlike kModeNone, which fills every slot, a mode of 0 changes nothing, so slot 4's "劍8" and
    // every other slot must come back as they were.
    EventCardOptions o = withMode(0, true);
    o.cards[3] = "劍8";
    SlotTexts slots = o.cards;
    Random random(1);
    eventCardModeApply(kPlayer, o, 18, allDigits("0"), slots, random);
    EXPECT_EQ(slots, o.cards);
}

}  // namespace
}  // namespace quorvel::eventcards
