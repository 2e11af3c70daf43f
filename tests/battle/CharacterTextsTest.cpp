/*
 * Tests the helpers that turn a person's info cells and status lists into battle display text.
 * Card-back rows end each text with "#" and the row's one-based number, even when the text is
 * empty. Skill help turns '&' into line breaks and falls back to a default font size when no cell
 * gives one. Status icons fill fourteen places in their list order, with hidden places left as
 * "0". Removing unkept statuses filters by a flag list that runs parallel to the statuses.
 */
#include <gtest/gtest.h>

#include "battle/CharacterTexts.h"
#include "characters/PersonInfo.h"

namespace quorvel::battle {
namespace {

TEST(CharacterTexts, CardBackRowsCarryTheirRowNumber) {
    PersonInfo info;
    // Cells are addressed by person (2, 3), the skill group, a skill number and a column: skill 1
    // fills the first row's active texts from columns 1, 8 and 5.
    info.at(2, 3, cell::kSkillGroup, 1, 1) = "Blade Dance";
    info.at(2, 3, cell::kSkillGroup, 1, 8) = "1";
    info.at(2, 3, cell::kSkillGroup, 1, 5) = "hits&twice";
    // Skill 6's name and description come out as the passive texts of the second row, next to that
    // row's empty active name.
    info.at(2, 3, cell::kSkillGroup, 6, 1) = "Iron Skin";
    info.at(2, 3, cell::kSkillGroup, 6, 2) = "DEF +1";
    const CardBackRows rows = personSkillText(info, 2, 3);
    EXPECT_EQ(rows[0][kActiveName], "Blade Dance#1");
    EXPECT_EQ(rows[0][kActivePhaseCode], "1#1");
    EXPECT_EQ(rows[0][kActiveDescription], "hits&twice#1");
    EXPECT_EQ(rows[1][kActiveName], "#2");  // a skill without a name hides its row
    EXPECT_EQ(rows[1][kPassiveName], "Iron Skin#2");
    EXPECT_EQ(rows[1][kPassiveDescription], "DEF +1#2");
    // Row index 3 has no cell set at all, yet it still carries its suffix "#4".
    EXPECT_EQ(rows[3][kPassiveName], "#4");
}

TEST(CharacterTexts, SkillHelpBreaksLinesAndDefaultsItsFonts) {
    PersonInfo info;
    info.at(1, 1, cell::kSkillGroup, 2, 2) = "attack";
    info.at(1, 1, cell::kSkillGroup, 2, 3) = "short";
    info.at(1, 1, cell::kSkillGroup, 2, 4) = "sword 3";
    info.at(1, 1, cell::kSkillGroup, 2, 5) = "first&second&third";
    // Only the effect's font size has a cell here, so the card's 10 checked below is the default.
    info.at(1, 1, cell::kSkillGroup, 2, 7) = "12";
    const SkillHelp help = skillHelp(info, 1, 1, 2);
    EXPECT_EQ(help.phase, "attack");
    EXPECT_EQ(help.distance, "short");
    EXPECT_EQ(help.card, "sword 3");
    EXPECT_EQ(help.effect, "first\nsecond\nthird");
    EXPECT_EQ(help.cardFontSize, 10);
    EXPECT_EQ(help.effectFontSize, 12);
}

TEST(CharacterTexts, StatusIconsShowTheFirstFourteenInOrder) {
    std::vector<StatusIcon> statuses;
    // Sixteen statuses, each with total 2*i, against fourteen places: icons 15 and 16 get no
    // place.
    for (int i = 1; i <= 16; ++i) statuses.push_back({"icon" + std::to_string(i), i, 2 * i});
    auto places = statusIconPlaces(statuses);
    EXPECT_EQ(places[0].imagePath, "icon1");
    EXPECT_EQ(places[13].imagePath, "icon14");
    EXPECT_TRUE(places[13].visible);

    // With three left, place 2 shows the third status (total 2*3 = 6); places 3 to 13 are hidden
    // and reset to "0".
    statuses.resize(3);
    places = statusIconPlaces(statuses);
    EXPECT_TRUE(places[2].visible);
    EXPECT_EQ(places[2].total, 6);
    EXPECT_FALSE(places[3].visible);
    EXPECT_EQ(places[13].imagePath, "0");
}

TEST(CharacterTexts, OnlyStatusesAskedToStayRemain) {
    std::vector<StatusIcon> statuses{{"a", 1, 1}, {"b", 2, 2}, {"c", 3, 3}};
    // Flags match statuses by index, so only "b" stays; an empty list with no flags stays empty.
    removeUnkeptStatuses(statuses, {false, true, false});
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ(statuses[0].imagePath, "b");
    EXPECT_EQ(statusIconPlaces(statuses)[0].imagePath, "b");
    std::vector<StatusIcon> none;
    removeUnkeptStatuses(none, {});
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace quorvel::battle
