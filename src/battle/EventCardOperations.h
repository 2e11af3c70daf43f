#pragma once

#include <array>
#include <string>

#include "battle/Battle.h"
#include "battle/OpResult.h"
#include "battle/OperationChecks.h"

namespace quorvel::battle {

// What the event cards ask of the battle between its own steps: their cards' rows, slides and
// looks, a draw card's deal, a curse's taking, the player's event-card turn and its end. Their
// timed steps run through the battle's step service (LayerSteps), not through these.
class EventCardOperations : private OperationChecks {
public:
    explicit EventCardOperations(Battle& battle) : OperationChecks(battle) {}

    // An event card of `side` written into its card row: its four faces, owner, hand place and
    // picture, unmarked and upright.
    OpResult writeEventCard(int side, int row, const std::array<CardFace, 2>& faces, const std::string& picture);
    // A turn's event card, already written into `row`, joins `side`'s hand at once.
    OpResult placeInHand(int side, int row);
    // A played event card takes over its slide onto the field: it lands with `finishCode`, and
    // the computer's hand, closing up behind it, waits for the card's steps.
    OpResult armEventCardSlide(int side, SlideFinish finishCode);
    // The player's event card has started its steps: the card clicks are off and the OK button
    // shows, so that the player can end the turn meanwhile.
    void openPlayerEventCard();
    // An event card of `side` has run its steps.
    OpResult eventCardFinished(int side);
    // An event card has done its work: hidden and discarded where it lies.
    OpResult hideAsDiscarded(int row);
    // An event card is shown face up where it lies.
    OpResult showFaceUp(int row);
    // A played event card of `side` slides from the field to the discard point; `finishCode` runs
    // when it lands.
    OpResult consumeEventCard(int side, int row, SlideFinish finishCode);
    // An event card's sound, and the totals shown again after a holy water changed them.
    void playSound(Sound effect);
    void showTotals();
    // A draw card deals one deck card into `side`'s hand (a random row, then its face and
    // orientation, as every deal draws them); `finishCode` runs when it lands. Nothing is dealt
    // when the deck is empty.
    OpResult dealFromDeck(int side, SlideFinish finishCode);
    // A draw card recycles the discards when the deck has fewer cards than it draws.
    OpResult recycleDeck();
    // A holy light heals as a script's heal does, announced whatever its amount.
    OpResult heal(int side, int amount, int position);
    // A curse takes `side`'s hand card `row`: the side's one-step row and the word its hand
    // reports once closed up are written now; the taking itself comes at the curse's next tick.
    OpResult curseTakes(int side, int row, HandAlignFinish word);
    // The curse's tick on the card its one-step row holds at that moment (a card move in between
    // may have written another): the computer's card is shown, the side's card is discarded.
    // The discard checks the row, not where the card lies.
    OpResult revealOneStepCard(int side);
    OpResult discardOneStepCard(int side);
};

}  // namespace quorvel::battle
