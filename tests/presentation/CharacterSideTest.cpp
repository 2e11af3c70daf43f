/*
 * Tests the board side that holds both teams' character cards and standing figures. The side is
 * driven by a battle fixture's state and its scheduler. Each test first calls setupMatch with the
 * fixture's state and sample records. With true as the last argument, the computer's standby cards
 * are masked. Later calls change single cards or figures: HP, statuses, front changes, distance,
 * looks and fades. unload removes the cards.
 */
#include <gtest/gtest.h>

#include "../battle/BattleFixture.h"
#include "DataFolder.h"
#include "presentation/CharacterSide.h"

namespace quorvel {
namespace {

using battle::testing::BattleFixture;

// Character records of the sample characters' pictures, with one named skill each.
PersonInfo sampleRecords() {
    // Picture folders, indexed by side and then slot, so each of the six characters has its own
    // card, mini figure and shadow.
    const char* folders[2][3] = {{"azurestorm", "frostmoon", "crimsonflare"}, {"whitethorn", "inkfeather", "goldbell"}};
    PersonInfo info;
    for (int side = 1; side <= 2; ++side) {
        for (int slot = 1; slot <= 3; ++slot) {
            const std::string dir = std::string("gif\\") + folders[side - 1][slot - 1] + "\\";
            info.at(side, slot, cell::cardjpg) = dir + "card.png";
            info.at(side, slot, cell::personmini) = dir + "mini.png";
            info.at(side, slot, cell::personsmalldown) = dir + "shadow.png";
            info.at(side, slot, cell::smalldowntop) = "-480";
            info.at(side, slot, cell::cardInfisNewType) = "1";
            // Each character gets one named skill in group 1, row 1, spelled "skill <side><slot>".
            // For example, side 2 slot 3 gives "skill 23".
            info.at(side, slot, cell::kSkillGroup, 1, 1) = "skill " + std::to_string(side) + std::to_string(slot);
        }
    }
    return info;
}

struct CharacterSideTest : ::testing::Test {
    // Three members by default; OneAgainstOne passes 1, so that only front cards are made.
    explicit CharacterSideTest(int members = 3) : fight({}, 7, members) {}
    PersonInfo info = sampleRecords();
    BattleFixture fight;
    QWidget board;
    // Members are built in declaration order, so side is built after the board and the fixture
    // whose scheduler it uses, and destroyed before them.
    CharacterSide side{board, fight.scheduler, test::gameData()};
};

TEST_F(CharacterSideTest, BoardResetFillsEveryCardAndMasksTheComputersStandbys) {
    side.setupMatch(fight.s(), &info, true);
    for (int s = 1; s <= 2; ++s)
        for (int slot = 1; slot <= 3; ++slot) ASSERT_NE(side.card(s, slot), nullptr) << s << slot;
    CharacterCardPanel& front = *side.card(1, 1);
    EXPECT_TRUE(front.isVisibleTo(&board));
    EXPECT_FALSE(side.card(1, 2)->isVisibleTo(&board)) << "standby cards show on hover";
    // These figures come from the fixture's battle state: 10 HP and attack 3 for the player's
    // front character.
    EXPECT_EQ(front.hp(), 10);
    EXPECT_EQ(front.hpMax(), 10);
    EXPECT_EQ(front.atk(), 3);
    EXPECT_TRUE(front.newStyle());
    EXPECT_TRUE(front.portraitImage().hasPicture());
    EXPECT_EQ(front.activePage().nameLabel(1).text(), "skill 11");
    CharacterCardPanel& masked = *side.card(2, 3);
    EXPECT_EQ(masked.hpLabel().text(), "?");
    EXPECT_EQ(masked.atkLabel().text(), "?");
    EXPECT_FALSE(masked.activePage().nameLabel(1).isVisibleTo(&masked.activePage())) << "its skills stay hidden";
    EXPECT_EQ(side.card(2, 1)->hp(), 12) << "the computer's front character is shown";

    side.showHp(1, 2, 0);
    EXPECT_EQ(side.card(1, 2)->fallenOverlay().opacity(), 100);
    // Slot 9 does not exist, so the call must change nothing and must not fail.
    side.showHp(1, 9, 3);  // no such slot: ignored
    side.showStatuses(1, 1, {{"gif\\system\\status\\poison.png", 1, 2, true}});
    EXPECT_TRUE(front.statusIcon(1).isVisibleTo(&front));
    EXPECT_FALSE(front.statusIcon(2).isVisibleTo(&front));

    // The computer's masked character comes to the front: its card shows it from then on.
    fight.s().slotOrder[2][3] = 1;
    fight.s().teamState[2].frontSlot = 3;
    side.frontChanged(2, fight.s(), &info);
    EXPECT_EQ(masked.hp(), 14);
    EXPECT_EQ(masked.activePage().nameLabel(1).text(), "skill 23");
    side.unload();
    EXPECT_EQ(side.card(1, 1), nullptr);
}

TEST_F(CharacterSideTest, FiguresStandOnTheBaselineAtTheDistance) {
    side.setupMatch(fight.s(), &info, false);
    // Sample figures are 200 × 280 pixels: 3000 × 4200 twips.
    struct Case {
        int distance, usLeft, comLeft;
    };
    // Each left edge is the figure's centre minus half its 3000-twip width. At distance 1 the
    // player's figure is at (4320 − 1500) / 15 = 188 pixels, and its top is (5880 − 4200) / 15 =
    // 112.
    for (const Case& c : {Case{1, 4320 - 1500, 7080 - 1500}, Case{2, 2640 - 1500, 8680 - 1500}, Case{3, 1040 - 1500, 10320 - 1500}}) {
        side.showDistance(c.distance);
        EXPECT_EQ(side.figure(1).pos(), QPoint(c.usLeft / 15, (5880 - 4200) / 15)) << c.distance;
        EXPECT_EQ(side.figure(2).x(), c.comLeft / 15) << c.distance;
        EXPECT_TRUE(side.distancePicture().figure().hasPicture());
    }
    EXPECT_TRUE(side.figure(2).mirrored());
    // The shadow sits 32 pixels above the foot of the 280-pixel figure.
    EXPECT_EQ(side.figure(1).shadow().y(), 280 - 32);
}

TEST_F(CharacterSideTest, FadesReportTheirEnd) {
    side.setupMatch(fight.s(), &info, false);
    int ended = 0;
    // A fade-out ends within 1000 ms and calls its callback once; the fade-in that follows ends
    // within 500 ms.
    side.fadeFigure(2, true, [&] { ++ended; });
    fight.scheduler.advance(1000);
    EXPECT_EQ(ended, 1);
    fight.s().slotOrder[2][2] = 1;
    fight.s().teamState[2].frontSlot = 2;
    side.frontChanged(2, fight.s(), &info);
    EXPECT_EQ(side.figure(2).figure().opacity(), 0) << "the new figure waits faded out";
    side.fadeFigure(2, false, [&] { ++ended; });
    fight.scheduler.advance(500);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(side.figure(2).figure().opacity(), 100);
}

TEST_F(CharacterSideTest, AnotherLookKeepsTheFigureFadedOut) {
    side.setupMatch(fight.s(), &info, false);
    side.fadeFigure(1, true, [] {});
    fight.scheduler.advance(1000);
    // The look's fields give the figure, shadow, two empty paths, a shadow left of 300 and -480.
    side.showLook(1, {"gif\\goldbell\\mini.png", "gif\\goldbell\\shadow.png", "", "", 300, -480});
    EXPECT_EQ(side.figure(1).figure().opacity(), 0) << "it fades in afterwards";
    EXPECT_TRUE(side.figure(1).figure().hasPicture());
    EXPECT_EQ(side.figure(1).shadowLeft(), 300);
    EXPECT_EQ(side.figure(1).pos().y(), (5880 - 4200) / 15) << "it stands on the baseline";
}

TEST_F(CharacterSideTest, AFadeAskedForWhileItRunsTellsBothCallers) {
    side.setupMatch(fight.s(), &info, false);
    int ended = 0;
    side.fadeFigure(1, true, [&] { ++ended; });
    fight.scheduler.advance(300);
    // The second request comes 300 ms into the first fade; both callbacks must be called, each
    // once.
    side.fadeFigure(1, true, [&] { ++ended; });
    fight.scheduler.advance(1000);
    EXPECT_EQ(ended, 2);
}

struct OneAgainstOne : CharacterSideTest {
    OneAgainstOne() : CharacterSideTest(1) {}
};

TEST_F(OneAgainstOne, OnlyTheFrontCardsExist) {
    side.setupMatch(fight.s(), &info, true);
    EXPECT_NE(side.card(2, 1), nullptr);
    // With one member per team, only slot 1 of each side has a card; the other slots return null.
    EXPECT_EQ(side.card(1, 2), nullptr);
    EXPECT_EQ(side.card(2, 3), nullptr);
}

}  // namespace
}  // namespace quorvel
