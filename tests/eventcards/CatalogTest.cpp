/*
 * Checks the event-card catalogue and the three ways code reads it. Every catalogue row must be
 * well formed, with a picture file under data/card. The offered choice list must follow a fixed
 * order and name only catalogue cards. eventCardCatalogLookup must answer its digit, picture and
 * faces queries for known names and give fixed answers for anything else. fitsSlotColour must
 * accept or refuse a card for a slot digit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "eventcards/EventCardCatalog.h"

namespace quorvel::eventcards {
namespace {

// Counts the fields of a faces text as one more than its '=' signs: "SPE=2=DEF=2" has three and so
// four fields, and an empty text gives 1.
int fieldCount(std::string_view faces) {
    int n = 1;
    for (char c : faces) n += c == '=';
    return n;
}

TEST(Catalog, HoldsSixtyNineDistinctCardsWithWellFormedRows) {
    const auto& catalog = eventCardCatalog();
    std::set<std::string_view> names;
    for (const EventCardEntry& e : catalog) {
        names.insert(e.name);
        EXPECT_GE(e.digit, 0);
        EXPECT_LE(e.digit, 7);
        EXPECT_EQ(fieldCount(e.faces), 4) << e.name;
        // Asserted rather than expected, because the two index reads below would run past a
        // picture name shorter than three characters.
        ASSERT_GE(e.picture.size(), 3u);
        // The picture name opens with the card's digit as a character and then '-', as in
        // "7-spe2def2" for a digit-7 card.
        EXPECT_EQ(e.picture[0] - '0', e.digit) << e.name;
        EXPECT_EQ(e.picture[1], '-') << e.name;
        // The file looked for is data/card/<picture>.png under the source tree.
        const auto file = std::filesystem::path(QUORVEL_SOURCE_DIR) / "data" / "card" / (std::string(e.picture) + ".png");
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    }
    // The set folds repeated names together, so this counts distinct cards, not rows.
    EXPECT_EQ(names.size(), 69u);
}

TEST(Catalog, ChoiceListIsTheSlotListInItsOrder) {
    const char* expected[] = {
        "(無)", "劍1", "劍2", "劍3", "劍4", "劍5", "劍6", "劍7", "劍8", "槍1", "槍2", "槍3", "槍4", "槍5", "槍6",
        "槍7", "槍8", "特1", "特2", "特3", "特4", "特5", "防1", "防2", "防3", "防4", "防5", "防7", "移1", "移2",
        "移3", "移4", "移5", "機會1", "機會2", "機會3", "機會4", "機會5", "詛咒術1", "詛咒術2", "詛咒術3",
        "詛咒術5", "HP回復1", "HP回復2", "HP回復3", "劍3/槍1", "劍4/槍2", "劍5/槍3", "槍3/劍1", "槍4/劍2",
        "槍5/劍3", "防3/移1", "防4/移1", "防5/移1", "特1/防1", "特2/防2", "特3/防3", "劍3/移1", "劍4/移1",
        "劍5/移1", "槍3/移1", "槍4/移1", "槍5/移1", "劍3/防1", "槍3/防1", "移1/特1", "移2/特2", "移3/特3",
    };
    const auto& list = eventCardChoiceList();
    ASSERT_EQ(std::size(expected), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i], expected[i]) << i;
    // Every offered card is a catalogue card; the two script-only cards are not offered.
    for (std::size_t i = 1; i < list.size(); ++i) EXPECT_NE(findEventCard(list[i]), nullptr) << list[i];
    // Both names resolve in the catalogue, as the lookup cases below show, yet neither may be
    // offered.
    for (const char* hidden : {"劍5/槍5", "聖水"}) EXPECT_EQ(std::count(list.begin(), list.end(), hidden), 0);
}

TEST(Catalog, LookupAnswersItsThreeQueries) {
    struct Case {
        const char* name;
        const char* digit;
        const char* picture;
        const char* faces;
    };
    const Case cases[] = {
        {"聖水", "0", "0-hpw", "HPW=1=HPW=1"},
        {"劍5/槍5", "0", "0-atks5g5", "ATK-劍=5=ATK-槍=5"},
        {"特2", "0", "0-spe2", "SPE=2=SPE=2"},
        {"特2/防2", "7", "7-spe2def2", "SPE=2=DEF=2"},
        {"移1/特1", "0", "0-mov1spe1", "MOV=1=SPE=1"},
        {"移2/特2", "4", "4-mov2spe2", "MOV=2=SPE=2"},
        {"詛咒術5", "6", "6-brk5", "BRK=5=BRK=5"},
        {"HP回復3", "3", "3-hp3", "HPL=3=HPL=3"},
        {"機會1", "0", "0-draw1", "DRAW=1=DRAW=1"},
        {"防7", "3", "3-def7", "DEF=7=DEF=7"},
        // Outside the catalogue: compared exactly, nothing trimmed.
        {"(無)", "99", "", ""},
        {"", "99", "", ""},
        {"劍3 ", "99", "", ""},
        {"防6", "99", "", ""},
    };
    for (const Case& c : cases) {
        // An unknown name answers "99" to the digit query and "" to the other two; names are
        // matched exactly, so "劍3 " with its trailing space is unknown.
        EXPECT_EQ(eventCardCatalogLookup(c.name, kQueryDigit), c.digit) << c.name;
        EXPECT_EQ(eventCardCatalogLookup(c.name, kQueryPicture), c.picture) << c.name;
        EXPECT_EQ(eventCardCatalogLookup(c.name, kQueryFaces), c.faces) << c.name;
    }
    // A query of 0, 4 or -1 answers "" even for a known card.
    for (int query : {0, 4, -1}) EXPECT_EQ(eventCardCatalogLookup("劍3", query), "") << query;
}

TEST(Catalog, SlotColourRule) {
    // "防4" fits digit 3 but "劍4" does not, while "劍1" fits both digit 3 and an empty digit; "(無)"
    // fits nothing.
    EXPECT_TRUE(fitsSlotColour("防4", "3"));
    EXPECT_FALSE(fitsSlotColour("劍4", "3"));
    EXPECT_TRUE(fitsSlotColour("劍1", "3"));
    EXPECT_TRUE(fitsSlotColour("劍1", ""));
    EXPECT_FALSE(fitsSlotColour("劍4", ""));
    EXPECT_FALSE(fitsSlotColour("(無)", "0"));
}

}  // namespace
}  // namespace quorvel::eventcards
