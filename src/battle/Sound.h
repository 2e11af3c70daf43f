#pragma once

namespace quorvel::battle {

// The game's sound effects by number, as the rules and the pages ask for them; the screen maps
// each to its file and player.
enum class Sound : int {
    CardMove = 1,
    HitShort = 2,
    CardTurn = 3,
    ComputerCardShown = 4,
    CutIn = 5,
    StepBegins = 6,
    EventCardPlayed = 7,
    HitFar = 8,
    Button = 11,
};

inline constexpr int code(Sound s) { return static_cast<int>(s); }

}  // namespace quorvel::battle
