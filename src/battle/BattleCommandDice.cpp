#include "battle/Battle.h"

namespace quorvel::battle {

namespace {
// As often as the second queue would look.
constexpr int kCommandDicePollMs = 187;
}  // namespace

void Battle::startCommandDice(std::function<void()> stopped) {
    BattleState& s = state_;
    s.skillDiceRecord = {};
    // The dice display rolls as many dice as the fight record names.
    s.fightRecord[8] = s.battleTotals[0];
    s.fightRecord[9] = s.battleTotals[1];
    s.skillDiceRecord[0] = code(PhaseEvent::AfterSkillDice);
    s.skillDiceRecord[1] = s.battleTotals[0];
    s.skillDiceRecord[2] = s.battleTotals[1];
    s.diceForFight = 0;
    diceShow();
    if (!commandDiceWait_) {
        commandDiceWait_ = makeTimer(kCommandDicePollMs, [this] {
            const BattleState& st = state_;
            if (!diceStopped_ && st.zeroTotalFlags[0] != -1 && st.zeroTotalFlags[1] != -1) return;
            commandDiceWait_->setEnabled(false);
            if (auto then = std::move(commandDiceStopped_)) then();
        });
    }
    commandDiceStopped_ = std::move(stopped);
    commandDiceWait_->setEnabled(true);
}

}  // namespace quorvel::battle
