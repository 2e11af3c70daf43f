/*
 * Forwards the planning and front-change hooks to their parts, and runs a battle until its first
 * queue carries out a code, then halts that queue.
 */
#include "support/BattleInternals.h"

#include <utility>

#include "battle/ChangeChain.h"
#include "battle/Dispatcher.h"
#include "battle/TurnFlow.h"

namespace quorvel::battle {

std::optional<int> BattleInternals::planCards(int side, AIPlanMode mode, bool lastFight) const {
    return battle_.turnFlow().planCards(side, mode, lastFight);
}

void BattleInternals::changeFront(int side, int position, std::function<void()> then) const {
    battle_.changeChain().change(side, position, std::move(then));
}

namespace testing {

int runToNextActionThenStop(Battle& battle, Scheduler& scheduler, std::int64_t limitMs) {
    int carried = 0;
    internals(battle).queue().setWatcher([&carried](int code) {
        // Keeps only the first code, so later codes that the same step carries out do not replace
        // it.
        if (carried == 0) carried = code;
    });
    scheduler.runUntil([&] { return carried != 0; }, limitMs);
    internals(battle).queue().setWatcher(nullptr);
    internals(battle).queue().clear();
    return carried;
}

}  // namespace testing

}  // namespace quorvel::battle
