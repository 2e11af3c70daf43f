#include "battle/BattleDistance.h"

namespace quorvel::battle {

void BattleDistance::set(int distance, DistanceHook hook) {
    BattleState& s = state_;
    if (hook == DistanceHook::AskScripts) {
        // A reacting script's command may announce a distance change of its own: each keeps its
        // own veto.
        Veto veto;
        {
            PendingScope scope(raiser_.pending().distance, veto);
            raiser_.raise(PhaseEvent::DistancePending, kPlayer, RunMode::BothLit, {s.battleDistance, distance});
        }
        if (veto.cancelled) return;
    }
    if (distance < 1 || distance > 3) return;
    s.battleDistance = distance;
    view_.showDistance(distance);
}

}  // namespace quorvel::battle
