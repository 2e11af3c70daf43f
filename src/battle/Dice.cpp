#include "battle/Dice.h"

#include "battle/PhaseEvent.h"

namespace quorvel::battle {

namespace {
// As often as the second queue would look.
constexpr int kCommandDicePollMs = 187;

// One die: a face of 1 or 6 is a success.
bool rollsSuccess(Random& random, std::string& faces) {
    const int face = random.choose(6);
    const bool success = face == 1 || face == 6;
    faces.push_back(success ? '1' : '0');
    return success;
}
}  // namespace

Dice::Dice(BattleState& state, BattleView& view, Random& random, const Totals& totals, TimerMaker makeTimer,
           std::function<void()> fightRolled)
    : state_(state),
      view_(view),
      random_(random),
      totals_(totals),
      makeTimer_(std::move(makeTimer)),
      fightRolled_(std::move(fightRolled)) {}

bool Dice::rolling() const { return !stopped_ && !totals_.zeroTotal(kPlayer) && !totals_.zeroTotal(kComputer); }

void Dice::show() {
    BattleState& s = state_;
    // The player's dice first, then the computer's, whether the display shows them or not.
    std::string us, com;
    Roll roll;
    for (int i = 0; i < s.fightRecord.sideDice[kPlayer]; ++i) roll.us += rollsSuccess(random_, us);
    for (int i = 0; i < s.fightRecord.sideDice[kComputer]; ++i) roll.com += rollsSuccess(random_, com);
    (s.diceForFight == -1 ? fightRoll_ : commandRoll_) = roll;
    // A side without a total: rolled in code, without the display.
    if (totals_.zeroTotal(kPlayer) || totals_.zeroTotal(kComputer)) return;
    stopped_ = false;
    view_.rollDice(s.fightRecord.attacker(), us, com, [this, generation = generation_] {
        if (generation == generation_) stopped_ = true;
    });
}

int Dice::attackerLead(const Roll& roll) const {
    const int a = state_.fightRecord.attacker();
    if (a == kPlayer) return roll.us - roll.com;
    if (a == kComputer) return roll.com - roll.us;
    return 0;
}

void Dice::fightResultCompute() {
    BattleState& s = state_;
    s.fightRecord.sideSuccesses = {fightRoll_.us, fightRoll_.com};
    fightRolled_();
    const int a = s.fightRecord.attacker();
    if (a != kPlayer && a != kComputer) return;
    s.fightRecord.damage = attackerLead(fightRoll_);
    s.fightRecord.damagedSide = otherSide(a);
}

void Dice::commandResultCompute() {
    BattleState& s = state_;
    s.skillDiceRecord.sideSuccesses = {commandRoll_.us, commandRoll_.com};
    s.skillDiceRecord.difference = attackerLead(commandRoll_);
}

void Dice::startCommandDice(std::function<void()> stopped) {
    BattleState& s = state_;
    s.skillDiceRecord = {};
    // The dice display rolls as many dice as the fight record names.
    s.fightRecord.sideDice = {totals_.total(kPlayer), totals_.total(kComputer)};
    s.skillDiceRecord.event = code(PhaseEvent::AfterSkillDice);
    s.skillDiceRecord.sideDice = {totals_.total(kPlayer), totals_.total(kComputer)};
    s.diceForFight = 0;
    show();
    if (!commandWait_) {
        commandWait_ = makeTimer_(BattleTimer::CommandDicePoll, kCommandDicePollMs, [this] {
            if (rolling()) return;
            commandWait_->setEnabled(false);
            // Taken out first: a skill told here may roll again.
            const auto waiting = std::move(commandStopped_);
            commandStopped_.clear();
            for (const auto& then : waiting)
                if (then) then();
        });
    }
    commandStopped_.push_back(std::move(stopped));
    commandWait_->setEnabled(true);
}

}  // namespace quorvel::battle
