#pragma once

#include <algorithm>
#include <vector>

#include "battle/BattleHooks.h"

namespace quorvel::battle {

// The layers attached to the battle (event cards, scripting, the runners), told in the order they
// were attached. The battle does not own them: they must outlive it or be removed.
class LayerHooks {
public:
    void add(BattleHooks& hooks) { hooks_.push_back(&hooks); }
    void remove(BattleHooks& hooks) { std::erase(hooks_, &hooks); }
    template <typename F>
    void each(F f) {
        for (BattleHooks* h : hooks_) f(*h);
    }
    // Whether an attached layer still runs the steps of an event card `side` played.
    bool eventCardRunning(int side) const {
        return std::any_of(hooks_.begin(), hooks_.end(),
                           [side](const BattleHooks* h) { return h->eventCardRunning(side); });
    }

private:
    std::vector<BattleHooks*> hooks_;
};

}  // namespace quorvel::battle
