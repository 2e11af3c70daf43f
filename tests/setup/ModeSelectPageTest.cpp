#include "../presentation/PlayerMouse.h"
#include "GameFixture.h"

namespace quorvel::test {
namespace {

class ModeSelectPageTest : public GameFixture {};

TEST_F(ModeSelectPageTest, AChosenNameLeavesTheSidesOtherListsOnly) {
    addCharacter("a.qveci", "甲");
    addCharacter("b.qveci", "乙");
    startToModeSelect();
    modeSelect->chooseName(1, 1, 1);  // 甲
    EXPECT_EQ(modeSelect->nameList(1, 1).currentText(), "甲");
    EXPECT_EQ(items(modeSelect->nameList(1, 2)), (QStringList{"《隨機》", "乙"}));
    EXPECT_EQ(items(modeSelect->nameList(1, 3)), (QStringList{"《隨機》", "乙"}));
    EXPECT_EQ(items(modeSelect->nameList(2, 1)), (QStringList{"《隨機》", "甲", "乙"})) << "the computer's lists";

    modeSelect->chooseName(1, 1, 0);  // back to 《隨機》
    EXPECT_EQ(items(modeSelect->nameList(1, 2)), (QStringList{"《隨機》", "甲", "乙"}));
}

TEST_F(ModeSelectPageTest, WithOneCharacterTheOtherListsEmpty) {
    addCharacter("a.qveci", "甲");
    startToModeSelect();
    modeSelect->chooseName(2, 1, 1);
    EXPECT_EQ(modeSelect->nameList(2, 2).count(), 0);
    EXPECT_EQ(modeSelect->nameList(2, 3).count(), 0);
    EXPECT_EQ(modeSelect->nameList(2, 2).currentText(), "");
}

TEST_F(ModeSelectPageTest, ANameIsReadAtItsLastLevelAndShownOnItsCard) {
    addCharacter("a.qveci", "甲", "LV1=LV2=LV3",
                 "personhp=12\npersonatk=3\npersondef=2\nStartPerson=LV1=甲\npersonhp=7\nEndPerson\n");
    startToModeSelect();
    SlotCardView& card = modeSelect->card(1, 2);
    EXPECT_EQ(card.figure(1).text(), "?") << "《隨機》 shows the unknown card";
    modeSelect->chooseName(1, 2, 1);
    EXPECT_EQ(items(modeSelect->levelList(1, 2)), (QStringList{"LV1", "LV2", "LV3"}));
    EXPECT_EQ(modeSelect->levelList(1, 2).currentText(), "LV3");
    EXPECT_EQ(card.figure(1).text(), "12");
    EXPECT_EQ(card.figure(2).text(), "3");
    EXPECT_EQ(card.figure(3).text(), "2");
    modeSelect->chooseLevel(1, 2, 0);
    EXPECT_EQ(modeSelect->levelList(1, 2).currentText(), "LV1");
    EXPECT_EQ(card.figure(1).text(), "7") << "read again at the new level";
}

TEST_F(ModeSelectPageTest, CardFiguresShowTheFilesTextAsWritten) {
    addCharacter("a.qveci", "甲", "LV1", "personhp=12\npersonatk=3 <b>x</b>\npersondef=2\n");
    startToModeSelect();
    modeSelect->chooseName(1, 1, 1);
    QLabel& atk = modeSelect->card(1, 1).figure(2);
    EXPECT_EQ(atk.text(), "3 <b>x</b>");
    EXPECT_EQ(atk.textFormat(), Qt::PlainText) << "a file's text is never markup";
}

TEST_F(ModeSelectPageTest, ResetEmptiesTheSlotAndFreesItsName) {
    addCharacter("a.qveci", "甲");
    addCharacter("b.qveci", "乙");
    startToModeSelect();
    modeSelect->chooseName(1, 1, 1);
    modeSelect->resetSlot(1, 1);
    EXPECT_EQ(modeSelect->nameList(1, 1).currentIndex(), -1);
    EXPECT_EQ(modeSelect->nameList(1, 1).currentText(), "");
    EXPECT_EQ(modeSelect->levelList(1, 1).count(), 0);
    EXPECT_EQ(items(modeSelect->nameList(1, 2)), (QStringList{"《隨機》", "甲", "乙"}));
    SlotCardView& card = modeSelect->card(1, 1);
    EXPECT_FALSE(card.hasPicture()) << "an empty slot shows an empty card, not the random one";
    EXPECT_EQ(card.figure(1).text(), "");
    EXPECT_EQ(records->personInfo().at(1, 1, cell::personhp), "");
}

TEST_F(ModeSelectPageTest, ANameWithoutLevelsLeavesNoEarlierCharacterInItsSlot) {
    addCharacter("a.qveci", "甲");
    addCharacter("b.qveci", "乙");
    startToModeSelect();
    addBadFile("b.qveci");  // broken after the scan: its level list stays empty
    modeSelect->chooseName(1, 1, 1);  // 甲, read at LV1
    ASSERT_EQ(records->personInfo().at(1, 1, cell::personhp), "12");
    const int other = modeSelect->nameList(1, 1).findText("乙");
    ASSERT_GT(other, 0);
    modeSelect->chooseName(1, 1, other);
    EXPECT_NE(records->personInfo().at(1, 1, cell::personhp), "12");
    EXPECT_NE(modeSelect->card(1, 1).figure(1).text(), "12");
}

TEST_F(ModeSelectPageTest, SlotCardFiguresStayInsideTheCard) {
    addCharacter("a.qveci", "甲");
    startToModeSelect();
    for (int side = 1; side <= 2; ++side)
        for (int top : {3220, 3240}) {
            SlotCardView& card = modeSelect->card(side, 1);
            card.placeFigures({300, 960, 1820}, top);
            for (int n = 1; n <= 3; ++n)
                EXPECT_TRUE(card.rect().contains(card.figure(n).geometry())) << "figure " << n << " at " << top;
        }
}

TEST_F(ModeSelectPageTest, UserChoiceInTheListRunsTheChoice) {
    addCharacter("a.qveci", "甲");
    addCharacter("b.qveci", "乙");
    startToModeSelect();
    QComboBox& list = modeSelect->nameList(1, 3);
    emit list.activated(2);  // as a user's pick of 乙
    EXPECT_EQ(list.currentText(), "乙");
    EXPECT_FALSE(items(modeSelect->nameList(1, 1)).contains("乙"));
}

TEST_F(ModeSelectPageTest, StartDisablesThePageAndSaysBattleIsNotReady) {
    addCharacter("a.qveci", "甲");
    startToModeSelect();
    bool enabledDuringStart = true;
    startup.reset();
    startup = std::make_unique<GameStartup>(GameStartup::Services{
        window, *modeSelect, *sounds, scheduler, dialogs, folder, [] {}, {},
        [&] { enabledDuringStart = modeSelect->page().isEnabled(); }});
    window.show();
    ASSERT_TRUE(mouse::click(modeSelect->startButton()));
    EXPECT_FALSE(enabledDuringStart);

    startup.reset();
    startup = std::make_unique<GameStartup>(
        GameStartup::Services{window, *modeSelect, *sounds, scheduler, dialogs, folder, [] {}, {}, {}});
    modeSelect->page().setEnabled(true);  // the stand-in start above never gave the page back
    ASSERT_TRUE(mouse::click(modeSelect->startButton()));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, GameStartup::kBattleUnavailable);
    EXPECT_TRUE(modeSelect->page().isEnabled());
}

}  // namespace
}  // namespace quorvel::test
