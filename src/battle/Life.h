#pragma once

#include "battle/BattleState.h"
#include "battle/BattleView.h"
#include "battle/EventRaiser.h"
#include "battle/Verdicts.h"

namespace quorvel::battle {

// The characters' life: damage, heal, kill and revival with their pending events, and the HP
// figures and bars that show them. A side is 1 or 2 and a battle position 1 to 3 (1 the front
// character); a bad one throws std::out_of_range before any event is raised or any figure moves,
// but for damage and heal at a position below 1, which are announced and then deal nothing.
class Life {
public:
    // Whether a damage is announced through the pending-damage event first.
    enum class Announce { No, Yes };

    Life(BattleState& state, BattleView& view, EventRaiser& raiser) : state_(state), view_(view), raiser_(raiser) {}

    // `cause`: the script command behind a damage, heal or kill, which the pending event passes on
    // to the scripts; none when the engine acts on its own.
    void damage(int side, int amount, int position, Announce announce, EventCause cause = {});
    // A fight's damage to the front character, always announced.
    void battleDamage(int side, int amount);
    void heal(int side, int amount, int position, EventCause cause = {});
    void kill(int side, int position, EventCause cause = {});
    void resurrect(int side, int position);
    // Places the front character's HP bar from its HP (set-up and front change).
    void placeHpBar(int side);

private:
    void damageStep(int side, int amount, int position);
    // Raises the pending-damage event and returns what the reacting scripts answered.
    DamageVerdict announceDamage(int side, int amount, int position, DamageType type, EventCause cause);
    void fallDisplays(int side, int slot, int position);
    void hitSound();
    int hpBarEmpty(int side) const;

    BattleState& state_;
    BattleView& view_;
    EventRaiser& raiser_;
};

}  // namespace quorvel::battle
