#pragma once

#include "battle/Battle.h"
#include "battle/OpResult.h"
#include "battle/OperationChecks.h"

namespace quorvel::battle {

// The player's own input, as the screen and the window deliver it: the OK picture, the card
// widgets, the move choice, the change dialog's answer and the turn time held by the position
// window. The screen's rules are its own, not a command's: a disabled card ignores the mouse, and
// its turn-over buttons answer only while the player's clicks are armed. A row that is no card of
// this battle is refused. Input that comes while the battle is half-way through a script's command
// (an instant of the battle, Scheduler::Instant) is a fault of the screen: it throws.
class PlayerInput : private OperationChecks {
public:
    explicit PlayerInput(Battle& battle) : OperationChecks(battle) {}

    // The OK picture.
    void pressOk();
    // A click on a card widget.
    OpResult screenClick(int row);
    // A turn-over button of a card widget (in the hand or on the field).
    OpResult screenTurnOver(int row);
    // The move choice on the distance strip.
    OpResult setPlayerMoveChoice(int choice);
    // The change dialog's answer: position 2 or 3, or 0 when closed without a choice.
    OpResult changeChosen(int position);
    // The position-tuning window holds the player's turn time while it is open.
    void stopTurnTime();
    void startTurnTime();

private:
    void settled() const;
};

// Whether the pointer over a card shows its face marker and turn-over button: only the player's
// own enabled hand and field cards, while the player's clicks are armed.
bool cardHoverable(const BattleState& state, int row);

}  // namespace quorvel::battle
