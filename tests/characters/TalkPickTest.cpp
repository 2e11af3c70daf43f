#include "TestCharacters.h"

using namespace quorvel;
using quorvel::test::CharacterFolder;
using quorvel::test::TestRecords;

namespace {

// The player's slot 1 holds P at LV2 (its talk block named LV1 and LV2, or none when `talkBlock` is
// false); the computer's slot 1 holds 乙 at `opponentLevel`.
struct TalkFixture {
    TalkFixture(bool talkBlock, const std::string& opponentLevel) : folder("talkpick"), t(folder.root()) {
        folder.add("p.qveci", "P", "LV2",
                   std::string("personhp=5\npersonlevel1=LV2\n") + (talkBlock ? "StartTalk=P=LV1=LV2\nEndTalk\n" : ""));
        t.records.PersonFilesScan();
        EXPECT_TRUE(t.records.PersonInfoRead("P", "LV2", 1, 1));
        EXPECT_TRUE(t.records.PersonTalkRead("P", 1, 1));
        info().at(2, 1, cell::personname) = "乙";
        info().at(2, 1, cell::personlevel1) = opponentLevel;
    }
    PersonInfo& info() { return t.records.personInfo(); }
    void addressed(int n, const std::string& line, const std::string& names) {
        info().at(1, 1, 4, n, 1) = line;
        info().at(1, 1, 4, n, 2) = names;
    }
    void general(int n, const std::string& line) { info().at(1, 1, 4, 20 + n, 1) = line; }
    std::map<std::string, int> picks(int times) {
        std::map<std::string, int> seen;
        for (int i = 0; i < times; ++i) ++seen[t.records.PersonTalkPick()];
        return seen;
    }

    CharacterFolder folder;
    TestRecords t;
};

}  // namespace

TEST(TalkPick, LinesNamingTheOpponentAreChosenEvenly) {
    TalkFixture f(true, "LV1");
    f.addressed(3, "three", "丙&乙");
    f.addressed(7, "seven", "乙");
    f.addressed(5, "five", "乙乙");  // a name that merely contains the opponent's does not count
    f.general(1, "general");
    auto seen = f.picks(2000);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen["three"], 1000, 120);
    EXPECT_NEAR(seen["seven"], 1000, 120);
}

TEST(TalkPick, FallsBackToTheNonEmptyGeneralLines) {
    {
        // The opponent's level is not among the talk levels.
        TalkFixture f(true, "LV9");
        f.addressed(1, "addressed", "乙");
        f.general(2, "two");
        f.general(9, "nine");
        auto seen = f.picks(1000);
        EXPECT_EQ(seen.size(), 2u);
        EXPECT_NEAR(seen["two"], 500, 90);
    }
    {
        // No talk block applied: the talk level list is empty, so no addressed line ever counts.
        TalkFixture f(false, "LV2");
        f.addressed(1, "addressed", "乙");
        f.general(10, "ten");
        EXPECT_EQ(f.picks(50), (std::map<std::string, int>{{"ten", 50}}));
    }
    {
        TalkFixture f(false, "LV2");
        EXPECT_EQ(f.t.records.PersonTalkPick(), "");
    }
}

TEST(TalkPick, OnlyTheSpeakersOwnTalkLevelsCount) {
    // Slot 1 has no talk block; slot 2's character has one naming the opponent's level. Slot 1's
    // line to the opponent still does not apply: the levels belong to slot 2's character.
    TalkFixture f(false, "LV2");
    f.folder.add("q.qveci", "Q", "LV1", "personhp=5\npersonlevel1=LV1\nStartTalk=Q=LV1=LV2\nEndTalk\n");
    f.t.records.PersonFileRegister(f.folder.root() / "character" / "q.qveci");
    ASSERT_TRUE(f.t.records.PersonInfoRead("Q", "LV1", 2, 1));
    ASSERT_TRUE(f.t.records.PersonTalkRead("Q", 2, 1));
    ASSERT_EQ(f.t.records.talkLevels(1, 2), (std::vector<std::string>{"LV1", "LV2"}));
    f.addressed(1, "addressed", "乙");
    f.general(1, "general");
    EXPECT_EQ(f.picks(50), (std::map<std::string, int>{{"general", 50}}));
}
