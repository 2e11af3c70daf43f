#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleState.h"
#include "battle/BattleView.h"
#include "battle/BattleTimers.h"
#include "battle/Totals.h"
#include "platform/Random.h"

namespace quorvel::battle {

// The dice of a fight and of a skill's own roll: the dice the fight record names are rolled on the
// dice display (or at once when a side has no total), and their successes and difference go into
// the fight record or the skill's dice record.
class Dice {
public:
    // `fightRolled` runs when a fight's result is in (the after-dice step follows).
    Dice(BattleState& state, BattleView& view, Random& random, const Totals& totals, TimerMaker makeTimer,
         std::function<void()> fightRolled);

    // Rolls the dice of the fight record, for the fight (`diceForFight` -1) or for a skill.
    void show();
    // Whether the display still rolls (a side without a total rolls none on it).
    bool rolling() const;
    // The fight's roll: its successes and the damage into the fight record; the after-dice step
    // follows. Each roll keeps its own successes: a skill's dice rolled while the fight's still
    // show (or the other way round) take nothing from it and start no after-dice step.
    void fightResultCompute();
    // A skill's roll: its successes and their difference into the skill's dice record.
    void commandResultCompute();
    // A skill's own dice (not a fight's) with both sides' current totals on the dice display;
    // `stopped` runs once the display has stopped, for every skill whose dice were asked for
    // meanwhile too. The wait polls on a timer of its own, not on the second queue, so that a
    // skill raised from a second-queue code can roll too.
    void startCommandDice(std::function<void()> stopped);
    // A new match: a roll still showing no longer reports, and no skill waits for one.
    void reset() {
        ++generation_;
        commandStopped_.clear();
    }

private:
    struct Roll {
        int us = 0, com = 0;
    };
    // The difference of the attacker's successes over the defender's, 0 outside a fight half.
    int attackerLead(const Roll& roll) const;

    BattleState& state_;
    BattleView& view_;
    Random& random_;
    const Totals& totals_;
    TimerMaker makeTimer_;
    std::function<void()> fightRolled_;
    bool stopped_ = true;
    Roll fightRoll_;
    Roll commandRoll_;
    int generation_ = 0;
    std::unique_ptr<ScopedTimer> commandWait_;
    // Every skill whose dice still roll: a second skill's dice asked for meanwhile wait with it.
    std::vector<std::function<void()>> commandStopped_;
};

}  // namespace quorvel::battle
