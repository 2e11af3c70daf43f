#pragma once

#include "battle/BattleState.h"
#include "battle/BattleView.h"
#include "battle/DistanceHook.h"
#include "battle/EventRaiser.h"

namespace quorvel::battle {

// The distance between the two front characters (1 to 3) and the strip that shows it.
class BattleDistance {
public:
    BattleDistance(BattleState& state, BattleView& view, EventRaiser& raiser)
        : state_(state), view_(view), raiser_(raiser) {}

    // Sets the distance; asking the scripts announces the change through the pending-distance
    // event first, which may veto it. A distance outside 1 to 3 changes nothing.
    void set(int distance, DistanceHook hook);

private:
    BattleState& state_;
    BattleView& view_;
    EventRaiser& raiser_;
};

}  // namespace quorvel::battle
