/*
 * Tests EventCardDecks, which holds an event deck of eighteen positions for each side. A deck is
 * built from the slot texts, a card count and a Random, and can later be changed by insert. With
 * 18 cards every slot is shuffled. With 12 cards only the first six slots are shuffled, the next
 * six stay in order and the rest stay empty. An insert pushes the later cards on by one and drops
 * the eighteenth.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "eventcards/EventCardCatalog.h"
#include "eventcards/EventCardDecks.h"

namespace quorvel::eventcards {
namespace {

SlotTexts namedSlots() {
    SlotTexts slots;
    // Slot i takes choice i + 1, skipping "(無)", so every slot holds a distinct named card and a
    // deck can be checked as a permutation by name.
    for (int i = 0; i < kSlots; ++i) slots[i] = std::string(eventCardChoiceList()[i + 1]);
    return slots;
}

TEST(Decks, CountIsTwelveOnlyWhenNeitherSideFieldsMoreThanOne) {
    // Only (1, 1) gives 12; a value above 1 on either side gives 18.
    EXPECT_EQ(eventCardCountSet(1, 1), 12);
    EXPECT_EQ(eventCardCountSet(1, 3), 18);
    EXPECT_EQ(eventCardCountSet(2, 1), 18);
    EXPECT_EQ(eventCardCountSet(3, 3), 18);
}

TEST(Decks, EighteenCardsAreAUniformPermutationOfTheSlots) {
    const SlotTexts slots = namedSlots();
    Random random(5);
    EventCardDecks decks;
    std::map<std::string, int> atFirst;
    // kTrials / 18 is 200, so each card's count at the first position must fall strictly between
    // 150 and 250.
    constexpr int kTrials = 3600;
    for (int t = 0; t < kTrials; ++t) {
        decks.build(2, 18, slots, random);
        std::vector<std::string> names;
        for (int p = 1; p <= 18; ++p) {
            names.push_back(decks.at(2, p).name);
            // Each dealt position carries the picture the catalogue gives for its name.
            EXPECT_EQ(decks.at(2, p).picture, eventCardCatalogLookup(decks.at(2, p).name, kQueryPicture));
        }
        ASSERT_TRUE(std::is_permutation(names.begin(), names.end(), slots.begin()));
        ++atFirst[names[0]];
    }
    // All 18 slot cards must have come first at least once.
    ASSERT_EQ(atFirst.size(), 18u);
    for (const auto& [name, n] : atFirst) {
        EXPECT_GT(n, kTrials / 18 * 3 / 4) << name;
        EXPECT_LT(n, kTrials / 18 * 5 / 4) << name;
    }
    // Building side 2 leaves side 1's deck empty.
    EXPECT_TRUE(decks.at(1, 1).name.empty());  // the other side is untouched
}

TEST(Decks, TwelveCardsShuffleTheFirstMemberOnly) {
    const SlotTexts slots = namedSlots();
    Random random(8);
    EventCardDecks decks;
    for (int t = 0; t < 200; ++t) {
        decks.build(1, 12, slots, random);
        std::vector<std::string> first;
        for (int p = 1; p <= 6; ++p) first.push_back(decks.at(1, p).name);
        ASSERT_TRUE(std::is_permutation(first.begin(), first.end(), slots.begin()));
        // slots[p - 1] is slot p, so positions 7 to 12 keep slots 7 to 12 unshuffled.
        for (int p = 7; p <= 12; ++p) EXPECT_EQ(decks.at(1, p).name, slots[p - 1]);
        for (int p = 13; p <= 18; ++p) EXPECT_EQ(decks.at(1, p).name, "");
    }
    // A count of 0 leaves position 1 empty even though the build before had filled it.
    decks.build(1, 0, slots, random);
    EXPECT_EQ(decks.at(1, 1).name, "");
}

TEST(Decks, InsertMovesTheLaterCardsOnAndDropsTheLast) {
    const SlotTexts slots = namedSlots();
    Random random(2);
    EventCardDecks decks;
    decks.build(1, 18, slots, random);
    std::vector<std::string> before;
    for (int p = 1; p <= 18; ++p) before.push_back(decks.at(1, p).name);

    ASSERT_TRUE(decks.insert(1, 3, "聖水"));
    EXPECT_EQ(decks.at(1, 2).name, before[1]);
    EXPECT_EQ(decks.at(1, 3).name, "聖水");
    EXPECT_EQ(decks.at(1, 3).picture, "0-hpw");
    // before[p - 2] is the old position p - 1: from position 4 on, every card has moved one place
    // later, and the old eighteenth card is gone.
    for (int p = 4; p <= 18; ++p) EXPECT_EQ(decks.at(1, p).name, before[p - 2]);

    // Refused: positions outside 1..18, names outside the catalogue, no such side.
    const auto snapshot = [&] {
        std::vector<std::string> v;
        for (int side = 1; side <= 2; ++side)
            for (int p = 1; p <= 18; ++p) v.push_back(decks.at(side, p).name);
        return v;
    };
    const auto now = snapshot();
    EXPECT_FALSE(decks.insert(1, 0, "劍1"));
    EXPECT_FALSE(decks.insert(1, 19, "劍1"));
    // "(無)" is refused as a name outside the catalogue.
    EXPECT_FALSE(decks.insert(1, 1, "(無)"));
    EXPECT_FALSE(decks.insert(3, 1, "劍1"));
    EXPECT_EQ(snapshot(), now);
    // A script-only card is accepted at the last position, where nothing follows it to move.
    EXPECT_TRUE(decks.insert(2, 18, "劍5/槍5"));
    EXPECT_EQ(decks.at(2, 18).picture, "0-atks5g5");
}

}  // namespace
}  // namespace quorvel::eventcards
