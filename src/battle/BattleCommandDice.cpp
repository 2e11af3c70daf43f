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
    s.fightRecord.dice = {totals_.total(kPlayer), totals_.total(kComputer)};
    s.skillDiceRecord.event = code(PhaseEvent::AfterSkillDice);
    s.skillDiceRecord.dice = {totals_.total(kPlayer), totals_.total(kComputer)};
    s.diceForFight = 0;
    diceShow();
    if (!commandDiceWait_) {
        commandDiceWait_ = makeTimer(kCommandDicePollMs, [this] {
            if (!diceStopped_ && !totals_.zeroTotal(kPlayer) && !totals_.zeroTotal(kComputer)) return;
            commandDiceWait_->setEnabled(false);
            if (auto then = std::move(commandDiceStopped_)) then();
        });
    }
    commandDiceStopped_ = std::move(stopped);
    commandDiceWait_->setEnabled(true);
}

}  // namespace quorvel::battle
