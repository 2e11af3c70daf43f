#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "battle/BattleState.h"
#include "battle/BattleTimers.h"
#include "battle/BattleView.h"
#include "battle/CardBoard.h"
#include "battle/SlideFinish.h"
#include "platform/Scheduler.h"

namespace quorvel::battle {

// The battle window's one-step card timers: discard, steal, return to the hand and reveal one
// card on the next tick. Each action moves the card through the battle's own card procedures, so
// its slide and the hand closing up report through the finish words like any card move.
//
// Each timer keeps a queue: an action asked for while an earlier one of the same timer waits runs
// one interval after it instead of taking its place, so no waiting producer loses its card. At the
// tick the card must still lie where the action needs it; when something else has moved it in the
// meantime nothing moves, and `after` hears false so that the producer goes on by itself.
class CardOneSteps {
public:
    // Hears whether the card moved (true) or no longer lay where the action needs it (false).
    using After = CardMoveAnswer;

    static constexpr int kDiscardMs = 200;
    static constexpr int kPlayerStealMs = 10;
    static constexpr int kComputerStealMs = 200;
    static constexpr int kReturnMs = 200;
    static constexpr int kRevealMs = 250;
    static constexpr int kDrawMs = 200;

    CardOneSteps(CardBoard& board, BattleState& state, BattleView& view, const TimerMaker& make);

    // A hand card of the player to the discard point (finish word 4, then the player's hand closes
    // up and reports its HandAlignFinish word).
    void playerDiscard(int row, After after = {});
    // A hand card of the player into the computer's hand (finish word 20).
    void playerSteal(int row, After after = {});
    // A hand card of the computer into the player's hand (finish word 2).
    void computerSteal(int row, After after = {});
    // A hand card of the computer to the discard point (finish word 5).
    void computerDiscard(int row, After after = {});
    // A card lying at `expectedPlace` is put at the discard point, shown and slid into `side`'s
    // hand; its landing runs `finishCode`, written at the tick so that no other move's code
    // replaces it while the timer waits. `after` hears true once this card has landed (not at the
    // tick): the slide that lands next may be another's.
    void returnToHand(int side, int row, int expectedPlace, SlideFinish finishCode, After after = {});
    // A hand card of the computer is shown face up at full size.
    void reveal(int row, After after = {});
    // One card from the deck into `side`'s hand; its landing runs `finishCode`, and then `after`
    // hears true. An empty deck deals nothing and `after` hears false at once, so that no producer
    // waits for a card that may never come back.
    void drawFromDeck(int side, SlideFinish finishCode, After after = {});

    // A new match: nothing asked for earlier acts any more.
    void reset();
    // Whether any action still waits for its tick.
    bool pending() const;

private:
    struct Timer {
        std::unique_ptr<ScopedTimer> timer;
        // An action answers false to stay first in the queue and try again on the next tick.
        std::deque<std::function<bool()>> actions;
    };
    void ask(Timer& timer, std::function<bool()> action);
    // Tells `after` that card `row` moved once its slide has landed.
    void afterLanding(int row, After after);
    bool lies(int row, int owner, int place) const;

    CardBoard& board_;
    BattleState& state_;
    BattleView& view_;
    Timer playerDiscard_;
    Timer playerSteal_;
    Timer computerSteal_;
    Timer computerDiscard_;
    Timer returnUs_;
    Timer returnCom_;
    Timer reveal_;
    Timer drawUs_;
    Timer drawCom_;
};

}  // namespace quorvel::battle
