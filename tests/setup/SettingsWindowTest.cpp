/*
 * Drives the fixture's settings window and checks five things: what the player sets in its widgets
 * reaches battle::GameOptions, the OK steps correct the count boxes, the count boxes refuse
 * anything but digits through the dialogs recorder, and the tabs, test mode and close box behave
 * as the player sees them. Each fixture writes its character files before the startup runs to the
 * mode-select page, so the loading pass finds them. w() then hands out the fixture's settings
 * window. Several tests depend on settingDefaultsApply putting back only part of the options, so a
 * later step sees what an earlier step left.
 */
#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "../presentation/PlayerMouse.h"
#include "GameFixture.h"
#include "presentation/QtDialogs.h"
#include "setup/EventCardTab.h"
#include "setup/StageMusicFrame.h"
#include "presentation/WindowWait.h"

namespace quorvel::test {
namespace {

// Fixture with one character file and the startup already on the mode-select page.
class SettingsWindowTest : public GameFixture {
protected:
    void SetUp() override {
        addCharacter("a.qveci", "甲");
        startToModeSelect();
    }
    SettingsWindow& w() { return *settings; }
};

// Nothing is touched here, so these are the loading pass's start values. The challenge, brawl and
// computer hand-count boxes start disabled because their tick boxes start unticked, while the
// turn-limit box is enabled since the turn limit starts on.
TEST_F(SettingsWindowTest, StartValuesReachTheOptions) {
    const battle::GameOptions o = w().gameOptions();
    EXPECT_TRUE(o.stageDeck);
    EXPECT_EQ(o.stageEntry, 0);
    EXPECT_TRUE(o.turnLimitOn);
    EXPECT_EQ(o.turnLimit, 18);
    EXPECT_TRUE(o.hiddenOpponents);
    EXPECT_TRUE(o.newInterface);
    EXPECT_FALSE(o.challenge);
    EXPECT_FALSE(o.brawl);
    EXPECT_FALSE(o.testMode);
    EXPECT_FALSE(o.autoPlay);
    EXPECT_EQ(o.planSize, 7);
    EXPECT_FALSE(o.muteEffects);
    EXPECT_EQ(o.effectVolume, 45);
    EXPECT_EQ(w().cbsimilarlevel->count(), 11);
    EXPECT_EQ(w().cbsimilarlevel->currentText(), "LV5");
    EXPECT_TRUE(w().ckendturnnum->isEnabled());
    EXPECT_FALSE(w().challengeCount->isEnabled());
    EXPECT_FALSE(w().brawlCount->isEnabled());
    EXPECT_FALSE(w().aiHandCount->isEnabled());
}

// Each case changes one part of the window and checks the one GameOptions field it should move;
// the defaults pass between cases undoes only what it owns.
TEST_F(SettingsWindowTest, EveryOptionReachesGameOptions) {
    // what names the failing case; set changes widgets; seen judges the options read back.
    struct Case {
        const char* what;
        std::function<void(SettingsWindow&)> set;
        std::function<bool(const battle::GameOptions&)> seen;
    };
    // The "turn limit" case shows that "25 turns" still reads as 25, its leading digits taken.
    // "plan size unticked" shows the hand-count box is ignored until its tick box is ticked, so
    // the plan size stays at 7. "plan size" then ticks it and 9 is read.
    const std::vector<Case> cases{
        {"deck", [](SettingsWindow& s) { s.chkusenewpage->setChecked(false); },
         [](const battle::GameOptions& o) { return !o.stageDeck; }},
        {"stage", [](SettingsWindow& s) { s.stageMusic().mapList->setCurrentIndex(8); },
         [](const battle::GameOptions& o) { return o.stageEntry == 8; }},
        {"challenge", [](SettingsWindow& s) { s.challengeBox->setChecked(true); s.challengeCount->setText("12"); },
         [](const battle::GameOptions& o) { return o.challenge && o.challengeCards == 12; }},
        {"brawl", [](SettingsWindow& s) { s.brawlBox->setChecked(true); s.brawlCount->setText("9"); },
         [](const battle::GameOptions& o) { return o.brawl && o.brawlCards == 9; }},
        {"turn limit off", [](SettingsWindow& s) { s.ckendturn->setChecked(false); },
         [](const battle::GameOptions& o) { return !o.turnLimitOn; }},
        {"turn limit", [](SettingsWindow& s) { s.ckendturnnum->setText("25 turns"); },
         [](const battle::GameOptions& o) { return o.turnLimit == 25; }},
        {"plan size unticked", [](SettingsWindow& s) { s.aiHandCount->setText("9"); },
         [](const battle::GameOptions& o) { return o.planSize == 7; }},
        {"plan size", [](SettingsWindow& s) { s.chksetcomaipagenum->setChecked(true); s.aiHandCount->setText("9"); },
         [](const battle::GameOptions& o) { return o.planSize == 9; }},
        {"auto play", [](SettingsWindow& s) { s.chkusenewaipersonauto->setChecked(true); },
         [](const battle::GameOptions& o) { return o.autoPlay; }},
        {"test mode", [](SettingsWindow& s) { s.checktest->setChecked(true); },
         [](const battle::GameOptions& o) { return o.testMode; }},
        {"shadow tuning", [](SettingsWindow& s) { s.checktestpersondown->setChecked(true); },
         [](const battle::GameOptions& o) { return o.customShadows; }},
        {"imitation match", [](SettingsWindow& s) { s.chkpersonvsmode->setChecked(false); },
         [](const battle::GameOptions& o) { return !o.hiddenOpponents; }},
        {"interface", [](SettingsWindow& s) { s.chkusenewinterface->setChecked(false); },
         [](const battle::GameOptions& o) { return !o.newInterface; }},
        {"effects mute", [](SettingsWindow& s) { s.cksemute->setChecked(true); },
         [](const battle::GameOptions& o) { return o.muteEffects; }},
        {"effects volume", [](SettingsWindow& s) { s.sdrse->setValue(70); },
         [](const battle::GameOptions& o) { return o.effectVolume == 70; }},
    };
    // The cases run in order on one window, so each starts from what the previous case and the
    // defaults pass left.
    for (const Case& c : cases) {
        c.set(w());
        EXPECT_TRUE(c.seen(w().gameOptions())) << c.what;
        // A loading pass puts back what it owns; the rest is the user's for the run.
        w().checktest->setChecked(false);
        w().settingDefaultsApply();
    }
    // The fields the defaults pass owns are back on their start values. Challenge, brawl, plan
    // size, auto play and the effects mute keep what their cases set; plan size stays 9 because
    // both the tick and the count of the "plan size" case are kept.
    const battle::GameOptions back = w().gameOptions();
    EXPECT_TRUE(back.stageDeck && back.turnLimitOn && back.hiddenOpponents && back.newInterface);
    EXPECT_EQ(back.stageEntry, 0);
    EXPECT_EQ(back.turnLimit, 18);
    EXPECT_TRUE(back.challenge) << "kept for the run";
    EXPECT_TRUE(back.brawl) << "kept for the run";
    EXPECT_EQ(back.planSize, 9) << "kept for the run";
    EXPECT_TRUE(back.autoPlay) << "kept for the run";
    EXPECT_TRUE(back.muteEffects) << "kept for the run";
}

// Each row types a text into one box, runs ok() once and expects the corrected text. The challenge
// count is capped at 30 and an empty one stays empty. The brawl count is held to 1..30, an empty
// one becoming 1. A turn limit of 0, a negative number or no number at all goes back to 18, while
// "12ab" is left as typed. The hand count is held to 1..14.
TEST_F(SettingsWindowTest, OkCorrectsTheCounts) {
    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* after;
    };
    const std::vector<Case> cases{
        {w().challengeCount, "45", "30"}, {w().challengeCount, "", ""},    {w().brawlCount, "0", "1"},
        {w().brawlCount, "", "1"},        {w().brawlCount, "99", "30"},    {w().ckendturnnum, "0", "18"},
        {w().ckendturnnum, "-3", "18"},   {w().ckendturnnum, "abc", "18"}, {w().ckendturnnum, "12ab", "12ab"},
        {w().aiHandCount, "0", "1"},      {w().aiHandCount, "40", "14"},   {w().aiHandCount, "9", "9"},
    };
    for (const Case& c : cases) {
        c.box->setText(c.typed);
        w().ok();
        EXPECT_EQ(c.box->text(), c.after) << "typed " << c.typed;
    }
    // None of these texts brought a warning, letters in the turn-limit box included.
    EXPECT_TRUE(dialogs.shown.empty());
}

// The digits-only check runs as the text is set, not at OK: one warning per refused text.
TEST_F(SettingsWindowTest, CountBoxesTakeDigitsOnlyAndFollowTheirBoxes) {
    w().brawlBox->setChecked(true);
    EXPECT_TRUE(w().brawlCount->isEnabled());
    // The whole text goes on a refusal, the valid leading digit too, and exactly one warning is
    // recorded.
    w().brawlCount->setText("1x");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, SettingsWindow::kDigitsOnly);
    EXPECT_EQ(w().brawlCount->text(), "");
    // Only ASCII digits pass; a full-width digit is refused like a letter.
    w().challengeCount->setText("３");  // a full-width digit
    EXPECT_EQ(w().challengeCount->text(), "");
    EXPECT_EQ(dialogs.shown.size(), 2u);
    w().aiHandCount->setText("7a");  // the computer's hand-count box, as the guide says
    EXPECT_EQ(w().aiHandCount->text(), "");
    EXPECT_EQ(dialogs.shown.size(), 3u);
    // Unticking a count's box disables the count box again.
    w().brawlBox->setChecked(false);
    EXPECT_FALSE(w().brawlCount->isEnabled());

    w().chksetcomaipagenum->setChecked(true);
    EXPECT_TRUE(w().aiHandCount->isEnabled()) << "the plan size can be set";
    // Ticking and then unticking the similar-level box leaves its level list disabled.
    w().chkusesimilarlevel->setChecked(true);
    w().chkusesimilarlevel->setChecked(false);
    EXPECT_FALSE(w().cbsimilarlevel->isEnabled());
}

// The warning about a count that is not a number belongs to the settings window, which the player
// is typing in: it stands over that window, so the window does not drop behind the main window.
TEST_F(SettingsWindowTest, TheNumberWarningBelongsToTheSettingsWindow) {
    // Real dialogs over the main window, so the warning is a real QMessageBox whose owner and
    // window-system parent can be read.
    QtDialogs shownDialogs(&window, [](int) {});
    // A second settings window, built on the real dialogs instead of the fixture's recorder.
    SettingsWindow settingsShown(folder, *sounds, shownDialogs);
    window.show();
    QString warning;
    QWidget* owner = nullptr;
    QWindow* standsOver = nullptr;
    bool typed = false;
    // Queued before bnconfigClick, so it runs inside that call's modal wait.
    QTimer::singleShot(0, [&] {
        // Inside the settings window's modal wait, as the player types.
        ASSERT_EQ(WindowWait::answeringWindow(), &settingsShown);
        settingsShown.brawlBox->setChecked(true);
        // Queued before the keys are typed, so it runs inside the warning box's own wait, reads
        // the box and presses its OK.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(WindowWait::answeringWindow());
            ASSERT_NE(box, nullptr);
            warning = box->text();
            owner = box->parentWidget();
            standsOver = box->windowHandle()->transientParent();
            box->button(QMessageBox::Ok)->click();
        });
        // The "x" brings the warning and empties the count; the later OK then corrects the empty
        // count to 1.
        QTest::keyClicks(settingsShown.brawlCount, "1x");
        typed = true;
        EXPECT_TRUE(mouse::click(*settingsShown.okLabel));
        // Hiding the window is what lets bnconfigClick return, even if an earlier check failed.
        settingsShown.hide();  // in any case, so that the wait ends
    });
    settingsShown.bnconfigClick(window);
    // Proves the queued steps ran inside the wait, not after it.
    ASSERT_TRUE(typed);
    EXPECT_EQ(warning, SettingsWindow::kDigitsOnly);
    EXPECT_EQ(owner, &settingsShown);
    EXPECT_EQ(standsOver, settingsShown.windowHandle());
    EXPECT_EQ(settingsShown.brawlCount->text(), "1") << "OK made the emptied count 1";
}

// Ticking test mode selects index 14, the last of the stage list, and shows the preview; unticking
// returns to the first entry and its random text.
TEST_F(SettingsWindowTest, TestModeMovesTheStageAndBack) {
    w().checktest->setChecked(true);
    StageMusicFrame& f = w().stageMusic();
    EXPECT_EQ(f.mapList->currentIndex(), 14) << "the last stage";
    EXPECT_TRUE(f.preview->isVisibleTo(&f));
    w().checktest->setChecked(false);
    EXPECT_EQ(f.mapList->currentIndex(), 0);
    EXPECT_TRUE(f.randomText->isVisibleTo(&f));
}

// handleClose's second argument marks a close by the user's close box. The program's close is
// accepted as it is.
TEST_F(SettingsWindowTest, TheUsersCloseBoxIsOkAndTheProgramsClosePasses) {
    w().show();
    w().challengeCount->setText("45");
    QCloseEvent byProgram;
    w().handleClose(byProgram, false);
    EXPECT_TRUE(byProgram.isAccepted());

    QCloseEvent byUser;
    // The user's close is refused and only hides the window, after running the OK steps, which cut
    // the typed 45 down to 30.
    w().handleClose(byUser, true);
    EXPECT_FALSE(byUser.isAccepted()) << "the window stays for the run";
    EXPECT_FALSE(w().isVisible());
    EXPECT_EQ(w().challengeCount->text(), "30") << "the OK steps ran";
}

// The sliders and mute box drive the sound players at once. Unlike volumes set straight on the
// players, which the loading pass resets, these survive a return to the menu because the pass
// follows the sliders.
TEST_F(SettingsWindowTest, PlayersFollowTheSlidersAndMuteBoxesAfterAReturnToTheMenu) {
    w().sdrbgm->setValue(80);
    w().sdrse->setValue(10);
    w().cksemute->setChecked(true);
    EXPECT_EQ(sounds->music().volume(), 80);
    EXPECT_EQ(sounds->player(3).volume(), 10);
    EXPECT_TRUE(sounds->player(8).mute());
    EXPECT_EQ(w().bgmve->text(), "80");

    startup->returnToMenu();
    // 2000 ms covers the whole loading pass up to the mode-select page.
    scheduler.advance(2000);
    EXPECT_EQ(w().sdrbgm->value(), 80);
    EXPECT_EQ(sounds->music().volume(), 80);
    EXPECT_EQ(sounds->player(3).volume(), 10);
    EXPECT_TRUE(sounds->player(1).mute());
    EXPECT_FALSE(sounds->music().mute());
}

// The tabs chosen with the mouse. Only the chosen tab's frame shows: once 系統 has been open, its
// boxes, level list and warning are not drawn over the general tab or the event cards.
TEST_F(SettingsWindowTest, EachTabShowsOnlyItsOwnFrame) {
    // A flashing caret could make the two grabs differ.
    QApplication::setCursorFlashTime(0);  // no blinking caret between two pictures of the window
    w().show();
    QTabBar& tabs = *w().t1;
    // Clicks the middle of tab i as the player would; false if the click could not land.
    auto clickTab = [&](int i) { return mouse::click(tabs, tabs.tabRect(i).center()); };
    // One character per tab frame, "1" for visible: "0001" means only the fourth frame shows.
    auto shownFrames = [&] {
        std::string out;
        for (QGroupBox* frame : w().tabFrames) out += frame->isVisible() ? '1' : '0';
        return out;
    };
    // The general tab's picture before the system tab was ever opened, for comparison after.
    const QRect frameArea = w().tabFrames[0]->geometry();
    const QImage generalAlone = w().grab(frameArea).toImage();

    ASSERT_TRUE(clickTab(3));
    EXPECT_EQ(shownFrames(), "0001");
    EXPECT_TRUE(w().chkusenewpage->isVisible());
    ASSERT_TRUE(clickTab(0));
    EXPECT_EQ(shownFrames(), "1000");
    EXPECT_FALSE(w().chkusenewpage->isVisible());
    EXPECT_TRUE(w().sdrbgm->isVisible());
    EXPECT_EQ(w().grab(frameArea).toImage(), generalAlone) << "the general tab looks as before 系統 was opened";
    ASSERT_TRUE(clickTab(1));
    EXPECT_EQ(shownFrames(), "0100");
    for (QWidget* system :
         std::initializer_list<QWidget*>{w().chkusenewpage, w().cbsimilarlevel, w().chksetcomaipagenum})
        EXPECT_FALSE(system->isVisible());
    EXPECT_TRUE(w().eventCardTab(1)->isVisible());

    // The defaults pass also returns the tabs to the first one.
    w().settingDefaultsApply();
    EXPECT_EQ(w().t1->currentIndex(), 0);
    EXPECT_EQ(shownFrames(), "1000");
    w().hide();
}

}  // namespace
}  // namespace quorvel::test

namespace quorvel::test {
namespace {

// Two characters; the first file also gives level names and settings that the team display reads.
// The defaults are applied once before each test.
class SettingsEventCardsTest : public GameFixture {
protected:
    void SetUp() override {
        addCharacter("a.qveci", "甲", "LV1=LV2", "personhp=12\npersontg=130000\n");
        addCharacter("b.qveci", "乙");
        startToModeSelect();
        settings->settingDefaultsApply();
    }
    EventCardTab& tab(int side) { return *settings->eventCardTab(side); }
};

// Both event-card tabs start random, with card 18 empty. Test mode turns side 1's rules off and
// sets side 2 to maximum. Unticking it brings side 2's rules back and leaves side 1 on none.
TEST_F(SettingsEventCardsTest, StartValuesTestModeAndTheTeamsColours) {
    for (int side = 1; side <= 2; ++side) {
        EXPECT_EQ(tab(side).mode(), EventCardTab::kRandom);
        EXPECT_EQ(tab(side).card(18), "(無)");
    }
    settings->checktest->setChecked(true);
    EXPECT_FALSE(tab(1).rules());
    EXPECT_EQ(tab(2).mode(), EventCardTab::kMaximum);
    settings->checktest->setChecked(false);
    EXPECT_TRUE(tab(2).rules());
    EXPECT_EQ(tab(1).mode(), EventCardTab::kNone);

    modeSelect->chooseName(1, 1, 1);  // 甲 at LV2, slot colours "130000"
    settings->showTeam(*records, true);
    EXPECT_EQ(tab(1).digits[1]->text(), "1");
    EXPECT_EQ(tab(1).digits[2]->text(), "3");
    EXPECT_EQ(tab(1).digits[7]->text(), "0") << "member 2 is random: the unknown card's colours";
    EXPECT_EQ(tab(1).names[1]->text(), "甲");
    EXPECT_EQ(tab(1).levels[1]->text(), "LV2");
    EXPECT_EQ(tab(1).names[2]->text(), "《隨機》");
    EXPECT_EQ(tab(1).levels[2]->text(), "");
    EXPECT_FALSE(tab(1).modes[EventCardTab::kCustom]->isEnabled()) << "a random member bars the custom mode";

    // Side 2's tab feeds battle::kComputer and side 1's feeds battle::kPlayer. Card slots count
    // from 1 and the options' cards from 0, so slot 5 lands in cards[4].
    tab(2).selectMode(EventCardTab::kCustom);
    tab(2).cardSlots[5]->setCurrentIndex(1);  // the first card of the catalogue's list
    const battle::GameOptions o = settings->gameOptions();
    EXPECT_EQ(o.eventCards[battle::kComputer].mode, EventCardTab::kCustom);
    EXPECT_TRUE(o.eventCards[battle::kComputer].rules);
    EXPECT_EQ(o.eventCards[battle::kComputer].cards[4], tab(2).card(5));
    EXPECT_NE(o.eventCards[battle::kComputer].cards[4], "(無)");
    EXPECT_EQ(o.eventCards[battle::kPlayer].mode, EventCardTab::kNone);
}

}  // namespace
}  // namespace quorvel::test
