#pragma once

namespace quorvel::battle {

// Whether a change of the battle distance asks the scripts first (the pending-distance event,
// which they may veto) or only sets the distance and places the figures (the set-up, and a
// figure change placing them again where they stand).
enum class DistanceHook : int {
    AskScripts = -1,
    Quiet = 0,
};

}  // namespace quorvel::battle
