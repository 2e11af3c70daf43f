/*
 * Tests that the mode-select page's name and level boxes and its slot cards show what the records'
 * character lists hold, through picks, level changes, resets, late registration and the start
 * button. expectShowsTheRecords compares each side's and slot's two boxes with the matching
 * ChoiceList (entries, selected index and text), and each card's three figures with its SlotCard
 * values. It runs after every step of a seeded random run of keys and reset clicks. The fixture
 * takes GameFixture's constructors, so StartHandedToTheTest can ask for an empty folder and a
 * match handed to the test.
 */
#include <QTest>
#include <random>

#include "../presentation/PlayerMouse.h"
#include "GameFixture.h"

namespace quorvel::test {
namespace {

class ModeSelectPageTest : public GameFixture {
protected:
    using GameFixture::GameFixture;

    // Every box against its list in the records, as refilling each box from its list would show
    // it, and every card against its data.
    void expectShowsTheRecords(const std::string& after) {
        // Turns a list's entries into a QStringList so they compare directly with items(box).
        const auto texts = [](const ChoiceList& list) {
            QStringList out;
            for (const std::string& e : list.entries) out << QString::fromStdString(e);
            return out;
        };
        for (int side = 1; side <= 2; ++side)
            for (int slot = 1; slot <= 3; ++slot) {
                const std::string where = after + ", side " + std::to_string(side) + " slot " + std::to_string(slot);
                // The same three checks cover the name box and the level box of each slot.
                for (const bool names : {true, false}) {
                    const CharacterLists& lists = records->lists();
                    const ChoiceList& list = names ? lists.names(side, slot) : lists.levels(side, slot);
                    QComboBox& box = names ? modeSelect->nameList(side, slot) : modeSelect->levelList(side, slot);
                    EXPECT_EQ(items(box), texts(list)) << where;
                    EXPECT_EQ(box.currentIndex(), list.selected) << where;
                    EXPECT_EQ(box.currentText(), QString::fromStdString(list.text)) << where;
                }
                const SlotCard& data = records->lists().card(side, slot);
                // Figures are numbered from 1 while the card's values are indexed from 0.
                for (int n = 1; n <= 3; ++n)
                    EXPECT_EQ(modeSelect->card(side, slot).figure(n).text(), QString::fromStdString(data.values[n - 1]))
                        << where;
            }
    }
};

// Keys on the boxes and clicks on the reset labels, in a long random run over characters that
// share a name, offer several levels or none, and break after the scan.
TEST_F(ModeSelectPageTest, PicksShowWhatTheRecordsHold) {
    // 甲 appears twice, so two files share one name.
    const char* const names[] = {"甲", "乙", "丙", "丁", "甲", "戊", "己", "庚"};
    // Characters 0, 3 and 6 offer three levels and the others one; an HP of 10 + k gives each
    // character its own HP.
    for (int k = 0; k < 8; ++k)
        addCharacter("c" + std::to_string(k) + ".qveci", names[k], k % 3 == 0 ? "LV1=LV2=LV3" : "LV1",
                     "personhp=" + std::to_string(10 + k) + "\npersonatk=3\npersondef=2\n");
    startToModeSelect();
    window.show();
    // The file is broken after the scan, so c5 is still listed but fails when picked, which the
    // dialog check after the loop relies on.
    addBadFile("c5.qveci");
    expectShowsTheRecords("the first fill");

    // A fixed seed makes the run repeat exactly, and each step's message names its side, slot and
    // key.
    std::mt19937 random(3);
    const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown};
    // The run stops at the first failure, so one fault does not flood the output with 150 steps of
    // failures.
    for (int step = 0; step < 150 && !HasFailure(); ++step) {
        const int side = 1 + static_cast<int>(random() % 2);
        const int slot = 1 + static_cast<int>(random() % 3);
        const Qt::Key key = keys[random() % std::size(keys)];
        std::string what = "step " + std::to_string(step) + ", side " + std::to_string(side) + " slot " +
                           std::to_string(slot) + ": ";
        // Draws 2 to 5 all go to the name box, so name keys come four times as often as resets or
        // level keys.
        switch (random() % 6) {
            case 0:
                what += "reset";
                ASSERT_TRUE(mouse::click(modeSelect->resetLabel(side, slot)));
                break;
            case 1:
                what += "level key " + std::to_string(key);
                QTest::keyClick(&modeSelect->levelList(side, slot), key);
                break;
            default:
                what += "name key " + std::to_string(key);
                QTest::keyClick(&modeSelect->nameList(side, slot), key);
        }
        expectShowsTheRecords(what);
        if (step == 100) {
            // A name registered on its own is offered at once.
            addCharacter("late.qveci", "辛");
            // Registering the file and then refreshing is what puts 辛 into boxes that were already
            // filled.
            records->PersonFileRegister(root / "character" / "late.qveci");
            modeSelect->refresh();
            expectShowsTheRecords("a name registered");
            EXPECT_TRUE(items(modeSelect->nameList(2, 1)).contains("辛"));
        }
    }
    // Some random pick landed on c5, whose broken file showed a dialog.
    EXPECT_FALSE(dialogs.shown.empty()) << "the broken file was never picked";

    // The match start moves the character of slot 3 up into an empty slot 2, and the page shows
    // its card there.
    QTest::keyClick(&modeSelect->nameList(1, 1), Qt::Key_Home);
    QTest::keyClick(&modeSelect->nameList(2, 1), Qt::Key_Home);
    QTest::keyClick(&modeSelect->nameList(1, 3), Qt::Key_Home);
    QTest::keyClick(&modeSelect->nameList(1, 3), Qt::Key_Down);
    ASSERT_TRUE(mouse::click(modeSelect->resetLabel(1, 2)));
    // Read before the start, because the start moves slot 3's character into slot 2.
    const QString moved = modeSelect->card(1, 3).figure(1).text();
    ASSERT_TRUE(mouse::click(modeSelect->startButton()));
    EXPECT_EQ(modeSelect->card(1, 2).figure(1).text(), moved);
    expectShowsTheRecords("the match start");
}

TEST_F(ModeSelectPageTest, AChosenNameLeavesTheSidesOtherListsOnly) {
    addCharacter("a.qveci", "甲");
    addCharacter("b.qveci", "乙");
    startToModeSelect();
    modeSelect->chooseName(1, 1, 1);  // 甲
    EXPECT_EQ(modeSelect->nameList(1, 1).currentText(), "甲");
    // 甲, chosen in side 1's slot 1, leaves side 1's other lists; side 2's lists still offer it.
    EXPECT_EQ(items(modeSelect->nameList(1, 2)), (QStringList{"《隨機》", "乙"}));
    EXPECT_EQ(items(modeSelect->nameList(1, 3)), (QStringList{"《隨機》", "乙"}));
    EXPECT_EQ(items(modeSelect->nameList(2, 1)), (QStringList{"《隨機》", "甲", "乙"})) << "the computer's lists";

    modeSelect->chooseName(1, 1, 0);  // back to 《隨機》
    // Going back to 《隨機》 frees 甲 for the side's other lists again.
    EXPECT_EQ(items(modeSelect->nameList(1, 2)), (QStringList{"《隨機》", "甲", "乙"}));
}

TEST_F(ModeSelectPageTest, WithOneCharacterTheOtherListsEmpty) {
    addCharacter("a.qveci", "甲");
    startToModeSelect();
    modeSelect->chooseName(2, 1, 1);
    // The only name is taken, so the other lists are empty, without even 《隨機》.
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
    // The last level is chosen at once, and with no LV3 block the file's top values 12, 3 and 2
    // apply.
    EXPECT_EQ(modeSelect->levelList(1, 2).currentText(), "LV3");
    EXPECT_EQ(card.figure(1).text(), "12");
    EXPECT_EQ(card.figure(2).text(), "3");
    EXPECT_EQ(card.figure(3).text(), "2");
    modeSelect->chooseLevel(1, 2, 0);
    EXPECT_EQ(modeSelect->levelList(1, 2).currentText(), "LV1");
    // At LV1 the StartPerson block's personhp=7 replaces the top value of 12.
    EXPECT_EQ(card.figure(1).text(), "7") << "read again at the new level";
}

TEST_F(ModeSelectPageTest, CardFiguresShowTheFilesTextAsWritten) {
    addCharacter("a.qveci", "甲", "LV1", "personhp=12\npersonatk=3 <b>x</b>\npersondef=2\n");
    startToModeSelect();
    modeSelect->chooseName(1, 1, 1);
    QLabel& atk = modeSelect->card(1, 1).figure(2);
    EXPECT_EQ(atk.text(), "3 <b>x</b>");
    // Plain text keeps the <b> tags visible instead of making them bold.
    EXPECT_EQ(atk.textFormat(), Qt::PlainText) << "a file's text is never markup";
}

TEST_F(ModeSelectPageTest, ResetEmptiesTheSlotAndFreesItsName) {
    addCharacter("a.qveci", "甲");
    addCharacter("b.qveci", "乙");
    startToModeSelect();
    modeSelect->chooseName(1, 1, 1);
    modeSelect->resetSlot(1, 1);
    // A reset leaves no entry selected (-1), which differs from choosing 《隨機》 at index 0.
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
    // Breaking the file after the scan keeps 乙 listed, so it can be picked with no levels to read.
    addBadFile("b.qveci");  // broken after the scan: its level list stays empty
    modeSelect->chooseName(1, 1, 1);  // 甲, read at LV1
    ASSERT_EQ(records->personInfo().at(1, 1, cell::personhp), "12");
    // Index 0 is 《隨機》, so a real name must sit above it.
    const int other = modeSelect->nameList(1, 1).findText("乙");
    ASSERT_GT(other, 0);
    modeSelect->chooseName(1, 1, other);
    // Picking 乙 must not leave 甲's HP of 12 behind in the slot's records or on its card.
    EXPECT_NE(records->personInfo().at(1, 1, cell::personhp), "12");
    EXPECT_NE(modeSelect->card(1, 1).figure(1).text(), "12");
}

TEST_F(ModeSelectPageTest, SlotCardFiguresStayInsideTheCard) {
    addCharacter("a.qveci", "甲");
    startToModeSelect();
    for (int side = 1; side <= 2; ++side)
        for (int top : {3220, 3240}) {
            SlotCardView& card = modeSelect->card(side, 1);
            // Both tops and both sides are tried; every figure's geometry must fit inside the
            // card's rect.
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
    // activated is the signal a user's pick sends; index 2 is 乙, after 《隨機》 and 甲.
    emit list.activated(2);  // as a user's pick of 乙
    EXPECT_EQ(list.currentText(), "乙");
    // The pick runs the whole choice, so 乙 also leaves the side's slot 1 list.
    EXPECT_FALSE(items(modeSelect->nameList(1, 1)).contains("乙"));
}

// The start picture disables the page before the match start hands the match over; a start-up
// with no match start to go to (the game always has one) says so and gives the page back.
class StartHandedToTheTest : public ModeSelectPageTest {
protected:
    StartHandedToTheTest() : ModeSelectPageTest(Folder::Empty, Matches::HandedToTheTest) {}
};

TEST_F(StartHandedToTheTest, StartDisablesThePageAndSaysBattleIsNotReady) {
    addCharacter("a.qveci", "甲");
    startToModeSelect();
    bool enabledDuringStart = true;
    runBattle = [&](const PreparedMatch&) { enabledDuringStart = modeSelect->page().isEnabled(); };
    window.show();
    ASSERT_TRUE(mouse::click(modeSelect->startButton()));
    EXPECT_FALSE(enabledDuringStart);

    // A second GameStartup over the same page, with empty last members, is expected to handle the
    // next start click with nowhere to send the match.
    const GameStartup bare(
        GameStartup::Services{window, *modeSelect, *sounds, scheduler, dialogs, folder, [] {}, {}, {}});
    // The stand-in battle above never gave the page back.
    window.page(MainWindow::Page::FreeModeSetting).show();
    modeSelect->page().setEnabled(true);
    // Clearing the dialogs makes the count below see only the one this start shows.
    dialogs.shown.clear();
    ASSERT_TRUE(mouse::click(modeSelect->startButton()));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, GameStartup::kBattleUnavailable);
    EXPECT_TRUE(modeSelect->page().isEnabled());
}

}  // namespace
}  // namespace quorvel::test
