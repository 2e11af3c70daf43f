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

void Dice::rollAtOnce() {
    BattleState& s = state_;
    std::string us, com;
    int usTrue = 0, comTrue = 0;
    for (int i = 0; i < s.fightRecord.dice[0]; ++i) usTrue += rollsSuccess(random_, us);
    for (int i = 0; i < s.fightRecord.dice[1]; ++i) comTrue += rollsSuccess(random_, com);
    if (s.diceForFight == -1) {
        s.fightRecord.successes = {usTrue, comTrue};
    } else {
        s.skillDiceRecord.successes = {usTrue, comTrue};
    }
}

void Dice::show() {
    BattleState& s = state_;
    if (totals_.zeroTotal(kPlayer) || totals_.zeroTotal(kComputer)) {
        rollAtOnce();
        return;
    }
    // The display rolls the player's dice first, then the computer's.
    std::string us, com;
    usTrue_ = comTrue_ = 0;
    for (int i = 0; i < s.fightRecord.dice[0]; ++i) usTrue_ += rollsSuccess(random_, us);
    for (int i = 0; i < s.fightRecord.dice[1]; ++i) comTrue_ += rollsSuccess(random_, com);
    stopped_ = false;
    view_.rollDice(s.fightRecord.attacker(), us, com, [this, generation = generation_] {
        if (generation == generation_) stopped_ = true;
    });
}

void Dice::resultCompute() {
    BattleState& s = state_;
    if (!totals_.zeroTotal(kPlayer) && !totals_.zeroTotal(kComputer)) {
        if (s.diceForFight == -1) {
            s.fightRecord.successes = {usTrue_, comTrue_};
        } else {
            s.skillDiceRecord.successes = {usTrue_, comTrue_};
        }
    }
    if (s.diceForFight == -1) fightRolled_();
    const int a = s.fightRecord.attacker();
    if (a == kPlayer) {
        if (s.diceForFight == -1) {
            s.fightRecord.damage = s.fightRecord.successes[0] - s.fightRecord.successes[1];
            s.fightRecord.damagedSide = kComputer;
        } else {
            s.skillDiceRecord.difference = s.skillDiceRecord.successes[0] - s.skillDiceRecord.successes[1];
        }
    } else if (a == kComputer) {
        if (s.diceForFight == -1) {
            s.fightRecord.damage = s.fightRecord.successes[1] - s.fightRecord.successes[0];
            s.fightRecord.damagedSide = kPlayer;
        } else {
            s.skillDiceRecord.difference = s.skillDiceRecord.successes[1] - s.skillDiceRecord.successes[0];
        }
    }
}

void Dice::startCommandDice(std::function<void()> stopped) {
    BattleState& s = state_;
    s.skillDiceRecord = {};
    // The dice display rolls as many dice as the fight record names.
    s.fightRecord.dice = {totals_.total(kPlayer), totals_.total(kComputer)};
    s.skillDiceRecord.event = code(PhaseEvent::AfterSkillDice);
    s.skillDiceRecord.dice = {totals_.total(kPlayer), totals_.total(kComputer)};
    s.diceForFight = 0;
    show();
    if (!commandWait_) {
        commandWait_ = makeTimer_(kCommandDicePollMs, [this] {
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
