#include <gtest/gtest.h>

#include <QTest>
#include <set>

#include "../battle/BattleFixture.h"
#include "DataFolder.h"
#include "PlayerMouse.h"
#include "ShownPicture.h"
#include "battle/QueueCodes.h"
#include "presentation/ChangePersonDialog.h"
#include "presentation/WidgetPictures.h"
#include "support/BattleInternals.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel {
namespace {

using battle::testing::BattleFixture;

// A three-against-three battle whose player's change step is about to open the dialog.
struct ChangeFixture : BattleFixture {
    explicit ChangeFixture(std::array<int, 4> hp, battle::GameOptions options = {}) : BattleFixture(options, 7, 3) {
        battle.setChangeDialog(&dialog);
        battle::testing::watchQueues(battle, [this](int queue, int code) { chainEnds += queue == 1 && code == 20; });
        for (int p = 1; p <= 3; ++p) s().hp[1][p] = hp[p];
        s().changeRequests.asked[battle::kPlayer] = true;
        internals(battle).addAction(battle::Action::ChangeAfterFight);
    }
    // Runs the battle until the dialog is up.
    bool dialogOpen() { return scheduler.runUntil([&] { return dialog.isVisible(); }, 10000); }
    // The battle went on: the change chain ran to its end.
    void settle() { scheduler.advance(5000); }
    int front() { return s().frontSlot(1); }

    int chainEnds = 0;
    QWidget main;
    ChangePersonDialog dialog{main, test::gameData()};
};

TEST(ChangePersonDialogTest, ShowsTheStandbyCharacters) {
    ChangeFixture f({0, 0, 7, 0});
    ASSERT_TRUE(f.dialogOpen());
    EXPECT_EQ(f.dialog.windowTitle(), QStringLiteral("交換角色"));
    EXPECT_EQ(f.dialog.card(1).hp(), 7);
    EXPECT_EQ(f.dialog.card(1).hpMax(), 11);
    EXPECT_EQ(f.dialog.card(2).hp(), 0);
    EXPECT_EQ(f.dialog.card(2).fallenOverlay().opacity(), 100);
    // The living character's OK lights under the mouse; the fallen one's is dim and stays so, as a
    // button that does nothing; the dialog's own surface puts both back.
    EXPECT_EQ(f.dialog.okPicture(1).opacity(), 100);
    EXPECT_LT(f.dialog.okPicture(2).opacity(), 50);
    ASSERT_TRUE(mouse::moveOnto(f.dialog.okPicture(1)));
    EXPECT_TRUE(test::shows(f.dialog.okPicture(1), test::gameData(), widgetPictures::kChangeOkHover));
    ASSERT_TRUE(mouse::moveOnto(f.dialog.okPicture(2)));
    EXPECT_TRUE(test::shows(f.dialog.okPicture(2), test::gameData(), widgetPictures::kChangeOk));
    EXPECT_LT(f.dialog.okPicture(2).opacity(), 50);
    ASSERT_TRUE(mouse::moveOnto(f.dialog, QPoint(5, 5)));
    for (int j = 1; j <= 2; ++j)
        EXPECT_TRUE(test::shows(f.dialog.okPicture(j), test::gameData(), widgetPictures::kChangeOk));
}

// The dialog is new at every opening: a card the player turned to its back page last time shows
// its face again, so a fallen character shows its grey cover and its refused OK makes sense.
TEST(ChangePersonDialogTest, EveryOpeningShowsTheCardsFaceUp) {
    ChangeFixture f({0, 0, 5, 5});
    ASSERT_TRUE(f.dialogOpen());
    for (int j = 1; j <= 2; ++j) {
        ASSERT_TRUE(mouse::click(f.dialog.card(j).face()));
        ASSERT_EQ(f.dialog.card(j).shown(), CharacterCardPanel::Shown::ActivePage) << j;
    }
    ASSERT_TRUE(mouse::click(f.dialog.okPicture(2)));
    f.settle();
    ASSERT_EQ(f.front(), 3);

    // The new front character falls too: the first fallen one is now a standby.
    f.s().hp[1][3] = 0;
    f.s().changeRequests.asked[battle::kPlayer] = true;
    internals(f.battle).addAction(battle::Action::ChangeAfterFight);
    ASSERT_TRUE(f.dialogOpen());
    int fallen = 0;
    for (int j = 1; j <= 2; ++j) {
        CharacterCardPanel& card = f.dialog.card(j);
        EXPECT_EQ(card.shown(), CharacterCardPanel::Shown::Face) << j;
        EXPECT_TRUE(card.face().isVisibleTo(&f.dialog)) << j;
        EXPECT_FALSE(card.activePage().isVisibleTo(&f.dialog)) << j;
        if (card.hp() > 0) continue;
        fallen = j;
        EXPECT_TRUE(card.fallenOverlay().isVisibleTo(&f.dialog));
        EXPECT_EQ(card.fallenOverlay().opacity(), 100);
        EXPECT_TRUE(card.hpLabel().isVisibleTo(&f.dialog));
    }
    ASSERT_NE(fallen, 0);
    ASSERT_TRUE(mouse::click(f.dialog.card(fallen).face()));
    EXPECT_EQ(f.dialog.card(fallen).shown(), CharacterCardPanel::Shown::ActivePage)
        << "a fresh card opens its active page";
    ASSERT_TRUE(mouse::click(f.dialog.okPicture(fallen)));
    EXPECT_TRUE(f.dialog.isVisible()) << "the fallen character is refused";
    ASSERT_TRUE(mouse::click(f.dialog.okPicture(3 - fallen)));
    EXPECT_FALSE(f.dialog.isVisible());
}

TEST(ChangePersonDialogTest, OneAnswerPerOpening) {
    struct Case {
        const char* name;
        std::array<int, 4> hp;  // by slot
        std::vector<int> clicks;  // OK pictures 1/2; 0 closes the dialog
        int front;
    };
    const Case cases[] = {
        {"OK under the second card", {0, 0, 5, 5}, {2}, 3},
        {"a fallen standby is refused, then the other is taken", {0, 0, 0, 5}, {1, 2}, 3},
        {"a close after the choice changes nothing", {0, 0, 5, 5}, {1, 0}, 2},
        {"closed with the front fallen and one living standby", {0, 0, 0, 4}, {0}, 3},
        {"closed during a voluntary change", {0, 6, 5, 5}, {0}, 1},
    };
    for (const Case& c : cases) {
        ChangeFixture f(c.hp);
        ASSERT_TRUE(f.dialogOpen()) << c.name;
        for (int click : c.clicks) {
            if (click == 0) QTest::keyClick(&f.dialog, Qt::Key_Escape);
            else
                ASSERT_TRUE(mouse::click(f.dialog.okPicture(click))) << c.name;
        }
        f.settle();
        EXPECT_FALSE(f.dialog.isVisible()) << c.name;
        EXPECT_LE(f.events.count(41), 1) << c.name;
        EXPECT_EQ(f.chainEnds, 1) << c.name << ": the battle went on once";
        EXPECT_EQ(f.front(), c.front) << c.name;
    }
}

// A fault in the battle on hearing the answer is shown through the fatal report instead of
// reaching Qt's event loop.
TEST(ChangePersonDialogTest, AnErrorOnHearingTheAnswerIsReportedNotFatalToTheProcess) {
    ChangeFixture f({0, 0, 5, 5});
    RecordingDialogs dialogs;
    f.dialog.reportErrorsTo(dialogs);
    ASSERT_TRUE(f.dialogOpen());
    f.events.react = [](battle::ScriptOperations&, const battle::RecordingPhaseEvents::Raised& e) {
        if (e.code == battle::code(battle::PhaseEvent::FrontCharacterChange))
            throw std::out_of_range("battle position 4 is not 1 to 3");
    };
    ASSERT_TRUE(mouse::click(f.dialog.okPicture(1)));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].fatal);
    EXPECT_NE(dialogs.shown[0].text.find("battle position 4 is not 1 to 3"), std::string::npos);
    EXPECT_FALSE(f.dialog.isVisible());
}

// With the player's side played by the computer the dialog still shows, and half a second later
// its automatic choice takes the first living standby character as its OK picture would.
TEST(ChangePersonDialogTest, TheAutomaticChoiceShowsTheDialogForHalfASecond) {
    battle::GameOptions automatic;
    automatic.autoPlay = true;
    for (auto [hp, front] : {std::pair{std::array<int, 4>{0, 0, 5, 5}, 2}, {{0, 0, 0, 5}, 3}}) {
        ChangeFixture f(hp, automatic);
        ASSERT_TRUE(f.dialogOpen());
        const std::int64_t opened = f.scheduler.now();
        ASSERT_TRUE(f.scheduler.runUntil([&] { return !f.dialog.isVisible(); }, 10000));
        EXPECT_EQ(f.scheduler.now() - opened, 500);
        f.settle();
        EXPECT_EQ(f.chainEnds, 1);
        EXPECT_EQ(f.front(), front);
    }
}

TEST(ChangePersonDialogTest, ClosingWithTheFrontFallenDrawsEitherLivingStandby) {
    std::set<int> fronts;
    for (std::uint64_t seed = 1; seed <= 12 && fronts.size() < 2; ++seed) {
        ChangeFixture f({0, 0, 5, 5});
        f.random.reseed(seed);
        ASSERT_TRUE(f.dialogOpen());
        f.dialog.close();
        f.settle();
        fronts.insert(f.front());
    }
    EXPECT_EQ(fronts, (std::set<int>{2, 3}));
}

}  // namespace
}  // namespace quorvel
