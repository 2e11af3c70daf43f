#pragma once

#include "battle/BattleState.h"

namespace quorvel::battle {

// The script command that caused a pending damage, heal or kill: its side (1 or 2) and its
// source kind (1 active skill, 2 passive skill, 3 buff, 4 actual status); 0, 0 for the engine.
struct EventCause {
    int side = 0;
    int source = 0;
};

// What the reacting scripts answered to a pending damage: cancelled, or changed to `amount`. It
// starts as the announcement itself, which the scripts read back.
struct DamageVerdict {
    bool cancelled = false;
    bool changed = false;
    int side = 0;
    int position = 0;
    DamageType type = kBattleDamage;
    int amount = 0;
};

struct HealVerdict {
    bool cancelled = false;
    bool changed = false;
    int amount = 0;
};

// A pending distance change or revival can only be vetoed.
struct Veto {
    bool cancelled = false;
};

// The verdicts of the events being raised right now. A reacting script's command may announce
// an event of its own while one is pending, so each kind keeps only its innermost verdict, and a
// pending event of another kind inside it leaves it reachable (a heal inside a pending damage
// still lets a damage veto reach the damage).
struct PendingVerdicts {
    DamageVerdict* damage = nullptr;
    HealVerdict* heal = nullptr;
    Veto* distance = nullptr;
    Veto* resurrect = nullptr;
};

// Makes `verdict` the innermost of its kind while it lives, and gives the outer one back after,
// also when a script's error leaves the raise early.
template <typename V>
class PendingScope {
public:
    PendingScope(V*& innermost, V& verdict) : innermost_(innermost), outer_(innermost) { innermost_ = &verdict; }
    ~PendingScope() { innermost_ = outer_; }
    PendingScope(const PendingScope&) = delete;
    PendingScope& operator=(const PendingScope&) = delete;

private:
    V*& innermost_;
    V* outer_;
};

}  // namespace quorvel::battle
