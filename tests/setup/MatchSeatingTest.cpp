/*
 * Tests that MatchSeating turns what the mode-select page holds into seated sides. Each test
 * registers characters with addCharacter, walks to the mode-select page and sets slots through
 * modeSelect or the records' lists. It then builds a MatchSeating over the shared records and
 * random source and calls seat with a SeatingChoices. Results are read back through count, teams
 * and the person-info cells that seat writes into the records, so seat must run first. teamMode 1
 * seats slot 1 of each side and teamMode 3 seats up to three slots, as the expected counts show.
 */
#include <set>

#include "GameFixture.h"
#include "setup/MatchSeating.h"

namespace quorvel::test {
namespace {

class MatchSeatingTest : public GameFixture {
protected:
    // Three characters, each with its own levels; the HP tells them apart.
    void threeCharacters() {
        // The third argument lists the character's levels joined by '=', so 甲 offers LV1 and LV5.
        addCharacter("a.qveci", "甲", "LV1=LV5", "personname=甲\npersonhp=11\n");
        addCharacter("b.qveci", "乙", "R2", "personname=乙\npersonhp=12\n");
        addCharacter("c.qveci", "丙", "N1", "personname=丙\npersonhp=13\n");
    }
    // Both read a person-info cell as text; an empty string means the slot holds no seated
    // character.
    std::string name(int side, int slot) { return records->personInfo().at(side, slot, cell::personname); }
    std::string hp(int side, int slot) { return records->personInfo().at(side, slot, cell::personhp); }

    SeatingChoices choices(int teamMode) {
        SeatingChoices c;
        c.teamMode = teamMode;
        // levelCodeChosen indexes this list, so the default 4 is "LV5" and 0 is "LV1".
        c.levelCodes = {"LV1", "LV2", "LV3", "LV4", "LV5", "R1", "R2", "R3", "R4", "R5", "N1"};
        c.levelCodeChosen = 4;
        return c;
    }
};

TEST_F(MatchSeatingTest, OneAgainstOneUsesTheChosenRecordsAndCountsOne) {
    threeCharacters();
    startToModeSelect();
    modeSelect->chooseName(1, 1, 2);  // 乙
    modeSelect->chooseName(2, 1, 3);  // 丙
    // Built after the page's picks because seat reads the slots from the records it is given.
    MatchSeating seating(*records, random);
    ASSERT_TRUE(seating.seat(choices(1)));
    EXPECT_EQ(seating.count(1), 1);
    EXPECT_EQ(seating.count(2), 1);
    // us holds side 1 and com side 2: 乙 was picked for side 1, and HP 13 is 丙's, picked for side
    // 2.
    const battle::TeamSetup teams = seating.teams();
    ASSERT_EQ(teams.us.size(), 1u);
    EXPECT_EQ(teams.us[0].name, "乙");
    EXPECT_EQ(teams.com[0].hp, 13);
}

TEST_F(MatchSeatingTest, AnEmptyFirstSlotStopsTheStartInEitherMode) {
    threeCharacters();
    startToModeSelect();
    // The slot is reset again on each pass, and each pass uses a fresh MatchSeating.
    for (int mode : {1, 3}) {
        modeSelect->resetSlot(2, 1);
        MatchSeating seating(*records, random);
        EXPECT_FALSE(seating.seat(choices(mode))) << "mode " << mode;
    }
}

TEST_F(MatchSeatingTest, AllRandomDrawsDistinctCharactersPerSide) {
    threeCharacters();
    startToModeSelect();
    MatchSeating seating(*records, random);
    ASSERT_TRUE(seating.seat(choices(3)));
    for (int side = 1; side <= 2; ++side) {
        EXPECT_EQ(seating.count(side), 3);
        // A set drops duplicates, so a size of three proves the three draws on a side differ.
        std::set<std::string> names{name(side, 1), name(side, 2), name(side, 3)};
        EXPECT_EQ(names.size(), 3u) << "side " << side;
        EXPECT_FALSE(names.count("")) << "side " << side;
    }
}

TEST_F(MatchSeatingTest, TwoFilesGiveTwoCharactersASide) {
    addCharacter("a.qveci", "甲", "LV1", "personname=甲\npersonhp=5\n");
    addCharacter("b.qveci", "乙", "LV1", "personname=乙\npersonhp=5\n");
    startToModeSelect();
    MatchSeating seating(*records, random);
    ASSERT_TRUE(seating.seat(choices(3)));
    EXPECT_EQ(seating.count(1), 2);
    EXPECT_EQ(seating.count(2), 2);
    EXPECT_NE(name(1, 1), name(1, 2));
    // Two characters fill slots 1 and 2, which leaves slot 3's name list with nothing to show.
    EXPECT_EQ(records->lists().names(1, 3).text, "") << "the third list was emptied, so not drawn";
}

TEST_F(MatchSeatingTest, AnEmptySecondSlotIsFilledFromTheThird) {
    threeCharacters();
    startToModeSelect();
    modeSelect->chooseName(1, 1, 1);  // 甲
    modeSelect->chooseName(1, 3, 1);  // 乙 (the list of slot 3 no longer offers 甲)
    modeSelect->resetSlot(1, 2);
    modeSelect->resetSlot(2, 2);      // the computer: slot 2 empty, slot 3 random
    MatchSeating seating(*records, random);
    ASSERT_TRUE(seating.seat(choices(3)));
    EXPECT_EQ(seating.count(1), 2);
    EXPECT_EQ(seating.count(2), 2);
    EXPECT_EQ(name(1, 2), "乙") << "moved up";
    // The moved record keeps its file path as well as its name, and slot 3 gives up both.
    EXPECT_EQ(records->slotFile(1, 2), root / "character" / "b.qveci") << "with its file's name";
    EXPECT_EQ(name(1, 3), "");
    EXPECT_TRUE(records->slotFile(1, 3).empty());
    EXPECT_FALSE(name(2, 2).empty()) << "the computer's drawn slot 3 moved up too";
    const battle::TeamSetup teams = seating.teams();
    ASSERT_EQ(teams.us.size(), 2u);
    // HP 12 is 乙's, so the second seat of us is the moved-up record, not the emptied slot 3.
    EXPECT_EQ(teams.us[1].hp, 12) << "no empty record is seated";
}

TEST_F(MatchSeatingTest, ThePlayersEmptyTailSlotsLeaveOneCharacter) {
    threeCharacters();
    startToModeSelect();
    modeSelect->resetSlot(1, 2);
    modeSelect->resetSlot(1, 3);
    MatchSeating seating(*records, random);
    ASSERT_TRUE(seating.seat(choices(3)));
    EXPECT_EQ(seating.count(1), 1);
    // Emptying the player's tail slots leaves the computer's random slots untouched at three.
    EXPECT_EQ(seating.count(2), 3);
}

TEST_F(MatchSeatingTest, ARandomSlotWithNothingToDrawFromStopsTheStart) {
    threeCharacters();
    startToModeSelect();
    ChoiceList& list = records->lists().names(1, 1);
    // The list offers only the random entry, so a random draw has no character to take.
    list.entries = {kRandomCharacterEntry};
    list.select(0);
    MatchSeating seating(*records, random);
    EXPECT_FALSE(seating.seat(choices(1)));
    EXPECT_EQ(records->lists().levels(1, 1).count(), 0) << "nothing drawn";
}

TEST_F(MatchSeatingTest, BrawlGivesEverySeatedSlot99Hp) {
    threeCharacters();
    startToModeSelect();
    SeatingChoices one = choices(1);
    one.brawl = true;
    MatchSeating seating(*records, random);
    ASSERT_TRUE(seating.seat(one));
    EXPECT_EQ(hp(1, 1), "99");
    EXPECT_EQ(hp(2, 1), "99");
    // Brawl writes "99" only into seated slots, and one against one seats slot 1 alone.
    EXPECT_NE(hp(1, 2), "99") << "one against one: slot 1 only";
    EXPECT_EQ(seating.teams().us[0].hp, 99);
}

TEST_F(MatchSeatingTest, SimilarLevelTakesTheNearestLevelOrTheFourthDrawsRandomOne) {
    // Only 乙 has a level near LV5 ("R2" is two codes above it); 丙's "N1" is not.
    threeCharacters();
    startToModeSelect();
    SeatingChoices near = choices(1);
    near.similarLevel = true;
    near.levelCodeChosen = 4;
    MatchSeating seating(*records, random);
    // The answer is an index into the slot's level list; -1 means no level there is near enough.
    EXPECT_EQ(seating.personSimilarLevelIndex(1, 1, near), -1) << "nothing listed yet";
    records->PersonLevelList(1, "乙", 1);
    // 乙's only level, R2, is near LV5, so its index 0 is taken.
    EXPECT_EQ(seating.personSimilarLevelIndex(1, 1, near), 0);
    records->PersonLevelList(1, "甲", 1);
    // 甲's list is LV1, LV5, and the exact code LV5 at index 1 wins over a near one.
    EXPECT_EQ(seating.personSimilarLevelIndex(1, 1, near), 1) << "LV5 itself first";
    near.levelCodeChosen = 0;  // LV1: tried LV1, LV2, LV3
    EXPECT_EQ(seating.personSimilarLevelIndex(1, 1, near), 0);
}

TEST_F(MatchSeatingTest, WithoutANearLevelTheFourthDrawnCharacterComesAtItsOwnLevel) {
    addCharacter("c.qveci", "丙", "N1", "personname=丙\npersonhp=13\n");
    startToModeSelect();
    SeatingChoices near = choices(1);
    near.similarLevel = true;
    near.levelCodeChosen = 0;
    MatchSeating seating(*records, random);
    ASSERT_TRUE(seating.seat(near));
    EXPECT_EQ(name(1, 1), "丙");
    // With no near level, the drawn 丙 keeps its own only level, N1.
    EXPECT_EQ(records->lists().levels(1, 1).entries, std::vector<std::string>{"N1"});
}

// The fourth draw asks for a near level as the three before it: a character with one (乙, whose
// "LV1" is the chosen code) always comes at it, whichever draw took it; only a fourth draw without
// one (甲, "N1" alone) takes a random level of its own. Many seats, each its own draws.
TEST_F(MatchSeatingTest, EveryDrawOfACharacterWithANearLevelTakesIt) {
    addCharacter("a.qveci", "甲", "N1", "personname=甲\npersonhp=13\n");
    // The two StartPerson blocks give R5 an HP of 5 and LV1 an HP of 1, so the HP cell shows which
    // level was read.
    addCharacter("b.qveci", "乙", "R5=LV1",
                 "personname=乙\nStartPerson=R5=乙\npersonhp=5\nEndPerson\nStartPerson=LV1=乙\npersonhp=1\nEndPerson\n");
    startToModeSelect();
    SeatingChoices near = choices(1);
    near.similarLevel = true;
    near.levelCodeChosen = 0;  // LV1
    int drawnB = 0, drawnA = 0;
    // Each of the 400 seats checks both sides, so drawnB and drawnA add up to 800.
    for (int seat = 0; seat < 400; ++seat) {
        MatchSeating seating(*records, random);
        ASSERT_TRUE(seating.seat(near));
        for (int side = 1; side <= 2; ++side) {
            if (name(side, 1) == "乙") {
                ++drawnB;
                // "1" is the LV1 block's HP, so 乙 was read at the chosen level; "5" would mean R5.
                EXPECT_EQ(hp(side, 1), "1") << "seat " << seat << " side " << side << ": 乙 came at R5";
            } else {
                ++drawnA;
                EXPECT_EQ(hp(side, 1), "13");
            }
        }
    }
    // Both kinds of seat came: 乙 at each of the four draws, and 甲 four times in a row.
    EXPECT_GT(drawnB, 700);
    EXPECT_GT(drawnA, 10);
}

}  // namespace
}  // namespace quorvel::test
