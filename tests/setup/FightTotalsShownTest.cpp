// The totals the distance strip shows in the game's window against the dice the fight rolls,
// where skills change the totals at the fight stage.
#include <fstream>
#include <string>

#include "../presentation/PlayerMouse.h"
#include "WindowMatchGame.h"
#include "battle/Battle.h"
#include "presentation/DiceDisplay.h"
#include "presentation/DistanceStrip.h"

namespace quorvel::test {
namespace {

constexpr std::int64_t kBattleLimitMs = 4LL * 60 * 60 * 1000;

// 金鈴 on both sides, in a brawl: its sword skill adds a die at event 10, and its passive, written
// here as an author would, changes both totals at events 10, 11, 30 and 31 and rolls dice of its
// own at 11. Each roll, the skill's and the fight's, starts with the strip showing the dice it rolls.
class FightTotalsShownTest : public WindowMatchGame {
protected:
    FightTotalsShownTest() {
        settings->chkusenewaipersonauto->setChecked(true);
        settings->brawlBox->setChecked(true);
        settings->brawlCount->setText("17");
        window.show();
    }
};

TEST_F(FightTotalsShownTest, EachRollStartsWithTheStripShowingItsDice) {
    std::ofstream(root / "character" / "goldbell" / "goldbell_p1.qvevs", std::ios::binary)
        << "Function main(n)\r\n"
           "  main = \"\"\r\n"
           "  Select Case n\r\n"
           "    Case 1: main = \"GB_P1\"\r\n"
           "    Case 2: main = \"0#10#11#30#31\"\r\n"
           "    Case 3: main = \"totals\"\r\n"
           "    Case 4: main = \"changes#the totals\"\r\n"
           "  End Select\r\n"
           "End Function\r\n"
           "Function passive(oNs, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, pt, stage)\r\n"
           "  Select Case oNs\r\n"
           "    Case 0: passive = \"AtkingTurnOnOff#1=\"\r\n"
           "    Case 10: passive = \"PersonTotalDiceControl#1,1,2=\"\r\n"
           "    Case 30: passive = \"PersonTotalDiceControl#2,2,1=\"\r\n"
           "    Case 11: passive = \"PersonTotalDiceControl#1,3,2=BattleStartDice#0=\"\r\n"
           "    Case 31: passive = \"PersonTotalDiceControl#1,1,3=\"\r\n"
           "    Case Else: passive = \"\"\r\n"
           "  End Select\r\n"
           "End Function\r\n";
    ASSERT_TRUE(mouse::click(modeSelect->option(1)));
    for (int side : {1, 2}) {
        const int index = modeSelect->nameList(side, 1).findText(QStringLiteral("金鈴"));
        ASSERT_GT(index, 0);
        modeSelect->chooseName(side, 1, index);
    }
    ASSERT_TRUE(mouse::click(modeSelect->startButton()));
    ASSERT_NE(match->battle(), nullptr);
    const battle::BattleState& s = match->battle()->state();
    const DiceDisplay& dice = *match->board().dice;
    const DistanceStrip& strip = *match->board().strip;

    int rolls = 0;
    bool rolling = false;
    ASSERT_TRUE(scheduler.runUntil(
        [&] {
            if (dice.diceStart() && !rolling) {
                ++rolls;
                EXPECT_TRUE(strip.g1->isVisibleTo(&strip) && strip.g2->isVisibleTo(&strip)) << "roll " << rolls;
                EXPECT_EQ(strip.g1->text().toStdString(), std::to_string(dice.usTotal())) << "roll " << rolls;
                EXPECT_EQ(strip.g2->text().toStdString(), std::to_string(dice.comTotal())) << "roll " << rolls;
            }
            rolling = dice.diceStart();
            return rolls >= 12 || s.battleWinner != 0;
        },
        kBattleLimitMs));
    EXPECT_GE(rolls, 12);
    EXPECT_FALSE(dialogs.ended) << "no script error ended the game";
}

}  // namespace
}  // namespace quorvel::test
