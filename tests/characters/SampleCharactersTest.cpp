/*
 * Checks the character data shipped in the source tree's data folder. Every file must register and
 * read at each level it offers, with sane stats, picture paths that resolve to existing files, and
 * talk lines addressed only to known display names. A second test loads every pair of distinct
 * characters at every pair of levels, speaker in slot 1 and opponent on side 2, slot 1. Whenever
 * the speaker has lines naming the opponent, PersonTalkPick must return one of them.
 */
#include "TestCharacters.h"
#include "characters/LeadingNumber.h"

#include <set>

using namespace quorvel;
namespace fs = std::filesystem;

// The characters the game ships: every file registers, reads at each of its levels, names
// pictures that exist, and talks to characters that exist.
TEST(SampleCharacters, EveryShippedCharacterReadsCleanly) {
    const fs::path data = fs::path(QUORVEL_SOURCE_DIR) / "data";
    test::TestRecords t(data);
    CharacterRecords& r = t.records;
    r.PersonListReload();
    // The streamed message is only built when the expectation fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(r.badFiles().empty()) << r.badFiles().front() << ": " << r.badFileReasons().front();
    ASSERT_GE(r.menuNames().size(), 6u);
    // The list holds one entry more than the registered names: the random choice ahead of them.
    EXPECT_EQ(r.lists().names(1, 1).count(), static_cast<int>(r.menuNames().size()) + 1);

    std::set<std::string> displayNames, levels, addressed;
    for (const std::string& name : r.menuNames()) {
        SCOPED_TRACE(name);
        r.PersonLevelList(1, name, 1);
        const std::vector<std::string> offered = r.lists().levels(1, 1).entries;
        ASSERT_FALSE(offered.empty());
        for (const std::string& level : offered) {
            SCOPED_TRACE(level);
            levels.insert(level);
            // Clearing first keeps cells from an earlier level from passing checks that this
            // level's file leaves blank.
            r.PersonSlotClear(1, 1);
            ASSERT_TRUE(r.PersonInfoRead(name, level, 1, 1));
            ASSERT_TRUE(r.PersonTalkRead(name, 1, 1));
            const PersonInfo& info = r.personInfo();
            EXPECT_EQ(info.at(1, 1, cell::personlevel1), level);
            EXPECT_GE(leadingNumber(info.at(1, 1, cell::personhp)), 1);
            EXPECT_GE(leadingNumber(info.at(1, 1, cell::personlevel2)), 1);
            // size() counts bytes, so this demands six bytes, not six characters.
            EXPECT_EQ(info.at(1, 1, cell::persontg).size(), 6u);
            displayNames.insert(info.at(1, 1, cell::personname));
            for (PersonCell c : {cell::personmini, cell::personsmalldown, cell::personbig, cell::personf, cell::cardjpg}) {
                // An empty result fails the test just as a missing file would.
                const auto path = r.appFolder().resolve(info.at(1, 1, c));
                ASSERT_TRUE(path.has_value()) << info.at(1, 1, c);
                EXPECT_TRUE(fs::is_regular_file(*path)) << *path;
            }
            EXPECT_FALSE(r.skillFiles().at(1, 1, 1, 1).empty());
            // Talk rows 21 onward hold general lines; rows 1 to 20 hold an addressed line in
            // column 1 and its names in column 2.
            EXPECT_FALSE(info.at(1, 1, 4, 21, 1).empty());  // a general line for the intro
            for (int n = 1; n <= 20; ++n) {
                const std::string& names = info.at(1, 1, 4, n, 2);
                for (std::size_t start = 0; !names.empty();) {
                    const auto amp = names.find('&', start);
                    // Names split on '&': "丙&乙" gives "丙" then "乙"; with no '&' left, npos takes
                    // the rest of the string.
                    addressed.insert(names.substr(start, amp == std::string::npos ? amp : amp - start));
                    if (amp == std::string::npos) break;
                    start = amp + 1;
                }
            }
        }
    }
    EXPECT_TRUE(t.dialogs.shown.empty());
    EXPECT_TRUE(levels.count("LV1") && levels.count("N1"));
    // Addressees are matched against display names (personname), not menu names.
    for (const std::string& name : addressed) EXPECT_TRUE(displayNames.count(name)) << "talks to unknown " << name;
}

// A line a shipped character addresses to another is spoken whenever the two meet, whatever
// levels they are loaded at: the talk levels of the speaker's blocks must name every level the
// other offers.
TEST(SampleCharacters, LinesAddressedToAnotherCharacterAreSpokenWhenTheyMeet) {
    const fs::path data = fs::path(QUORVEL_SOURCE_DIR) / "data";
    test::TestRecords t(data);
    CharacterRecords& r = t.records;
    r.PersonListReload();
    PersonInfo& info = r.personInfo();
    auto levelsOf = [&](const std::string& name) {
        // The entries come back by value, so the outer loop's copy survives the inner calls that
        // refill list 3.
        r.PersonLevelList(1, name, 3);
        return r.lists().levels(1, 3).entries;
    };
    auto namesOn = [](const std::string& names) {
        std::set<std::string> out;
        for (std::size_t start = 0; !names.empty();) {
            const auto amp = names.find('&', start);
            out.insert(names.substr(start, amp == std::string::npos ? amp : amp - start));
            if (amp == std::string::npos) break;
            start = amp + 1;
        }
        return out;
    };
    int meetings = 0;
    for (const std::string& speaker : r.menuNames()) {
        for (const std::string& level : levelsOf(speaker)) {
            r.PersonSlotClear(1, 1);
            ASSERT_TRUE(r.PersonInfoRead(speaker, level, 1, 1));
            ASSERT_TRUE(r.PersonTalkRead(speaker, 1, 1));
            for (const std::string& other : r.menuNames()) {
                if (other == speaker) continue;
                for (const std::string& otherLevel : levelsOf(other)) {
                    r.PersonSlotClear(2, 1);
                    // Side 2, slot 1 holds the opponent whose display name the pick is checked
                    // against.
                    ASSERT_TRUE(r.PersonInfoRead(other, otherLevel, 1, 2));
                    const std::string& otherName = info.at(2, 1, cell::personname);
                    std::set<std::string> addressed;
                    for (int n = 1; n <= 20; ++n)
                        if (namesOn(info.at(1, 1, 4, n, 2)).count(otherName)) addressed.insert(info.at(1, 1, 4, n, 1));
                    if (addressed.empty()) continue;
                    ++meetings;
                    const std::string line = r.PersonTalkPick();
                    EXPECT_TRUE(addressed.count(line))
                        << speaker << " " << level << " meets " << other << " " << otherLevel << " and says " << line;
                }
            }
        }
    }
    // Keeps the test from passing vacuously when no shipped line addresses another character.
    EXPECT_GT(meetings, 0);
}
