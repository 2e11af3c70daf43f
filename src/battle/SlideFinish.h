#pragma once

#include <functional>

namespace quorvel::battle {

// What a one-step card move tells whoever asked for it: whether the card moved (true) or no
// longer lay where the move needs it (false).
using CardMoveAnswer = std::function<void(bool moved)>;

// What follows when a sliding card lands. The engine carries out its own; the codes of the
// event cards and of waiting script commands (21 to 23 and the event-card steps) go to
// BattleHooks::slideFinished. The layers above name their own codes and carry them in this type,
// which holds any number: a code nobody acts on lands with nothing.
enum class SlideFinish : int {
    None = 0,
    DealNext = 1,                // the deal check goes on with the next card
    ComputerHandAlign = 2,       // a card stolen into the computer's hand
    PlayerDiscardAlign = 4,      // the player's discarded card is hidden, the hand closes up
    ComputerDiscardAlign = 5,    // the same for the computer
    PlayerHandAlign = 20,        // a card stolen into the player's hand
    EventCardAhead = 21,         // a script's draw brought a card (a deck card or the next event card) into the hand
    DiscardReturned = 22,        // a script took a discarded card back into the hand
    CardSeized = 23,             // a script seized a card of the other side's hand
};

inline constexpr int code(SlideFinish f) { return static_cast<int>(f); }

// What follows when a side's hand has closed up after a card left it (the HandAlignFinish words).
// The battle acts on its own; every word goes to BattleHooks::handAligned. The layers above name
// their own words (a curse's, a script command's) and carry them in this type, which holds any
// number; the same number may mean one thing to the battle and another to a layer.
enum class HandAlignFinish : int {
    None = 0,
    CardPlayed = 1,       // a card was played from the hand: the computer's card play goes on
    EventCardWaits = 2,   // the computer played an event card: its play waits for the card's steps
};

inline constexpr int code(HandAlignFinish f) { return static_cast<int>(f); }

}  // namespace quorvel::battle
