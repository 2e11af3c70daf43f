#pragma once

#include <memory>

#include "battle/BattleHooks.h"

namespace quorvel::scripting {

class ScriptSystem;

// The battle's completions that resume a waiting command: a hand closing up with a command's
// finish word.
std::unique_ptr<battle::BattleHooks> makeCommandResumes(ScriptSystem& system);

// The finish codes and words the waiting commands hand to the battle.
inline constexpr battle::SlideFinish kSlideDrawCards = battle::SlideFinish::EventCardAhead;
inline constexpr battle::SlideFinish kSlideGetUsedCards = battle::SlideFinish::DiscardReturned;
inline constexpr battle::SlideFinish kSlideSeizeCards = battle::SlideFinish::CardSeized;
// The player's hand closing up (word 20) and the computer's (word 16).
inline constexpr battle::HandAlignFinish kUsAlignSeize{2};
inline constexpr battle::HandAlignFinish kComAlignSeize{3};
inline constexpr battle::HandAlignFinish kAlignDestroy{4};
inline constexpr battle::HandAlignFinish kAlignGive{5};
// Finish words that let a closing hand go on without resuming anything.
inline constexpr battle::HandAlignFinish kUsAlignNothing{1};
inline constexpr battle::HandAlignFinish kComAlignNothing{2};

}  // namespace quorvel::scripting
