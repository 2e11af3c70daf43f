#pragma once

#include <memory>

#include "battle/BattleHooks.h"

namespace quorvel::scripting {

class ScriptSystem;

// The battle's completions that resume a waiting command: a card landing with a command's finish
// code, a hand closing up with a command's finish word.
std::unique_ptr<battle::BattleHooks> makeCommandResumes(ScriptSystem& system);

// The finish codes and words the waiting commands hand to the battle.
inline constexpr int kSlideDrawCards = 21;
inline constexpr int kSlideGetUsedCards = 22;
inline constexpr int kSlideSeizeCards = 23;
// The player's hand closing up (word 20) and the computer's (word 16).
inline constexpr int kUsAlignSeize = 2;
inline constexpr int kComAlignSeize = 3;
inline constexpr int kAlignDestroy = 4;
inline constexpr int kAlignGive = 5;
// Finish words that let a closing hand go on without resuming anything.
inline constexpr int kUsAlignNothing = 1;
inline constexpr int kComAlignNothing = 2;

}  // namespace quorvel::scripting
