#include <gtest/gtest.h>

#include "../presentation/DataFolder.h"
#include "../presentation/PlayerMouse.h"
#include "match/HeadlessMatch.h"
#include "presentation/ChangePersonDialog.h"
#include "support/BattleInternals.h"
#include "support/RecordingPhaseEvents.h"

// The battle screen's dialogs in whole matches, played by the computer opponent.
namespace quorvel {
namespace {

// A whole three-against-three battle in which the player does nothing but answer the change
// dialog: the computer fells the player's characters one by one, and each fall opens the dialog.
TEST(ChangePersonDialogTest, AWholeBattleWithTheDialogAnsweredByThePlayer) {
    for (bool closeInstead : {false, true}) {
        battle::RecordingPhaseEvents events;
        HeadlessMatch match({}, 11, events);
        events.attach(match.battle);
        QWidget main;
        ChangePersonDialog dialog(main, test::gameData());
        match.battle.setChangeDialog(&dialog);
        battle::TeamSetup teams;
        for (int i = 0; i < 3; ++i) {
            teams.us.push_back({"us" + std::to_string(i), 4, 1, 0, 1});
            teams.com.push_back({"com" + std::to_string(i), 12, 4, 2, 1});
        }
        match.start(teams);
        int answered = 0;
        while (!match.battle.endPageShown()) {
            ASSERT_TRUE(match.scheduler.runUntil([&] { return dialog.isVisible() || match.battle.endPageShown(); },
                                                 4LL * 60 * 60 * 1000));
            if (!dialog.isVisible()) break;
            ++answered;
            if (closeInstead) {
                dialog.close();
            } else {
                const int j = dialog.card(1).hp() > 0 ? 1 : 2;
                ASSERT_TRUE(mouse::click(dialog.okPicture(j)));
            }
            EXPECT_FALSE(dialog.isVisible());
        }
        EXPECT_GE(answered, 2) << "each of the first two falls asked the player";
        EXPECT_EQ(internals(match.battle).state().battleWinner, battle::kComputer);
    }
}

}  // namespace
}  // namespace quorvel
