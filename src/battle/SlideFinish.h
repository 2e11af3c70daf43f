#pragma once

namespace quorvel::battle {

// What follows when a sliding card lands. The engine carries out its own; the codes of the
// event cards and of waiting script commands (21, 22 and the event-card steps) go to
// BattleHooks::slideFinished.
enum class SlideFinish : int {
    None = 0,
    DealNext = 1,                // the deal check goes on with the next card
    ComputerHandAlign = 2,       // a card stolen into the computer's hand
    PlayerDiscardAlign = 4,      // the player's discarded card is hidden, the hand closes up
    ComputerDiscardAlign = 5,    // the same for the computer
    PlayerHandAlign = 20,        // a card stolen into the player's hand
    EventCardAhead = 21,         // a script brought the next event card into the hand
    DiscardReturned = 22,        // a script took a discarded card back into the hand
};

inline constexpr int code(SlideFinish f) { return static_cast<int>(f); }

// What follows when a side's hand has closed up after a card left it (the HandAlignFinish words).
// The battle acts on its own; the other words go to BattleHooks::handAligned.
enum class HandAlignFinish : int {
    None = 0,
    CardPlayed = 1,       // a card was played from the hand: the computer's card play goes on
    EventCardWaits = 2,   // the computer played an event card: its play waits for the card's steps
};

inline constexpr int code(HandAlignFinish f) { return static_cast<int>(f); }

}  // namespace quorvel::battle
