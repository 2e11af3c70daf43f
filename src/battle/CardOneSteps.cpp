/*
 * Runs the battle's delayed single-card moves through nine timers, each draining its own queue of
 * actions one per tick. A public request only queues a closure. At its tick, the closure checks
 * that the card still lies where it must, moves it with CardBoard's card procedures and answers
 * through `after`. Return and draw answers wait through afterLanding for the card's slide to land.
 */
#include "battle/CardOneSteps.h"

#include "battle/BoardLayout.h"

namespace quorvel::battle {

CardOneSteps::CardOneSteps(CardBoard& board, BattleState& state, BattleView& view, const TimerMaker& make)
    : board_(board), state_(state), view_(view) {
    // Each tick callback holds a reference to its own member Timer, so it stays bound to that
    // queue for the object's life.
    auto wire = [&make](Timer& t, BattleTimer which, int ms) {
        t.timer = make(which, ms, [&t] {
            // A tick with nothing queued only switches the timer off.
            if (t.actions.empty()) {
                t.timer->setEnabled(false);
                return;
            }
            auto action = std::move(t.actions.front());
            t.actions.pop_front();
            // The timer goes off before the action runs, so an action that queues another on this
            // same timer through ask switches it back on instead of being switched off afterwards.
            if (t.actions.empty()) t.timer->setEnabled(false);
            // An action answering false goes back to the front, so it keeps its turn ahead of
            // later requests and is retried one interval later.
            if (!action()) {
                t.actions.push_front(std::move(action));
                t.timer->setEnabled(true);
            }
        });
    };
    wire(playerDiscard_, BattleTimer::PlayerDiscard, kDiscardMs);
    wire(playerSteal_, BattleTimer::PlayerSteal, kPlayerStealMs);
    wire(computerSteal_, BattleTimer::ComputerSteal, kComputerStealMs);
    wire(computerDiscard_, BattleTimer::ComputerDiscard, kDiscardMs);
    wire(returnUs_, BattleTimer::ReturnUs, kReturnMs);
    wire(returnCom_, BattleTimer::ReturnComputer, kReturnMs);
    wire(reveal_, BattleTimer::RevealOne, kRevealMs);
    wire(drawUs_, BattleTimer::DrawUs, kDrawMs);
    wire(drawCom_, BattleTimer::DrawComputer, kDrawMs);
}

// The action waits behind any already queued on `t`; the first in the queue runs at the next tick.
void CardOneSteps::ask(Timer& t, std::function<bool()> action) {
    t.actions.push_back(std::move(action));
    t.timer->setEnabled(true);
}

bool CardOneSteps::lies(int row, int owner, int place) const {
    const BattleState& s = state_;
    // Rows outside 1..cardRows.last answer false before the table is indexed, so a zero or stale
    // row reads nothing.
    if (row < 1 || row > s.cardRows.last) return false;
    return s.cards[row].owner == owner && s.cards[row].place == place;
}

void CardOneSteps::playerDiscard(int row, After after) {
    // The action always answers true, so a card no longer in the player's hand is dropped from the
    // queue with `after(false)` instead of being retried.
    ask(playerDiscard_, [this, row, after = std::move(after)] {
        const bool moved = lies(row, kPlayer, kInHand);
        if (moved) {
            board_.setOneStepRow(kPlayer, row);
            board_.cardDiscard(kPlayer, row);
        }
        if (after) after(moved);
        return true;
    });
}

void CardOneSteps::playerSteal(int row, After after) {
    ask(playerSteal_, [this, row, after = std::move(after)] {
        const bool moved = lies(row, kPlayer, kInHand);
        if (moved) {
            board_.setOneStepRow(kPlayer, row);
            board_.cardStealUsToCom(row);
        }
        if (after) after(moved);
        return true;
    });
}

void CardOneSteps::computerSteal(int row, After after) {
    ask(computerSteal_, [this, row, after = std::move(after)] {
        const bool moved = lies(row, kComputer, kInHand);
        if (moved) {
            board_.setOneStepRow(kComputer, row);
            board_.cardStealComToUs(row);
        }
        if (after) after(moved);
        return true;
    });
}

void CardOneSteps::computerDiscard(int row, After after) {
    ask(computerDiscard_, [this, row, after = std::move(after)] {
        const bool moved = lies(row, kComputer, kInHand);
        if (moved) {
            board_.setOneStepRow(kComputer, row);
            board_.cardDiscard(kComputer, row);
        }
        if (after) after(moved);
        return true;
    });
}

void CardOneSteps::returnToHand(int side, int row, int expectedPlace, SlideFinish finishCode, After after) {
    ask(side == kPlayer ? returnUs_ : returnCom_, [this, side, row, expectedPlace, finishCode, after = std::move(after)]() mutable {
        BattleState& s = state_;
        // Only the card's place is checked, not its owner, so the card may come from wherever
        // `expectedPlace` names.
        const bool moved = (side == kPlayer || side == kComputer) && row >= 1 && row <= s.cardRows.last &&
                           s.cards[row].place == expectedPlace;
        if (moved) {
            board_.setOneStepRow(kComputer, row);
            // The card comes out of the deck picture.
            s.cardPos[row] = kDeckPoint;
            view_.placeCard(row, kDeckPoint);
            s.cardVisible[row] = true;
            board_.cardReturnToHand(side, row, finishCode);
            afterLanding(row, std::move(after));
        } else if (after) {
            after(false);
        }
        return true;
    });
}

void CardOneSteps::reveal(int row, After after) {
    ask(reveal_, [this, row, after = std::move(after)] {
        const bool moved = lies(row, kComputer, kInHand);
        if (moved) {
            board_.setOneStepRow(kComputer, row);
            board_.cardReveal(row);
        }
        if (after) after(moved);
        return true;
    });
}

void CardOneSteps::drawFromDeck(int side, SlideFinish finishCode, After after) {
    ask(side == kPlayer ? drawUs_ : drawCom_, [this, side, finishCode, after = std::move(after)]() mutable {
        BattleState& s = state_;
        // The deal would cut a running slide short and run its landing with this draw's code.
        if (board_.slideRunning()) return false;
        // Row 0 means no card: a side other than 1 or 2, an empty deck, or no row picked. Each of
        // these answers false at once.
        const int row = (side == kPlayer || side == kComputer) && s.deckCardsLeft > 0 ? board_.pickDeckRow() : 0;
        if (row != 0) board_.cardDealFromDeck(side, row, finishCode);
        // The deal itself may refuse (the face counts out of step with the deck).
        if (row != 0 && s.cards[row].place == kInHand)
            afterLanding(row, std::move(after));
        else if (after)
            after(false);
        return true;
    });
}

void CardOneSteps::afterLanding(int row, After after) {
    if (!after) return;
    // The card's slide is the one running now; one that has already landed has nothing to wait for.
    if (!board_.afterSlideOf(row, [after] { after(true); })) after(true);
}

void CardOneSteps::reset() {
    // Every timer stops and every queued action is dropped without running, so its `after` is
    // never called; answers already handed to the board through afterLanding are not touched.
    for (Timer* t : {&playerDiscard_, &playerSteal_, &computerSteal_, &computerDiscard_, &returnUs_, &returnCom_, &reveal_, &drawUs_, &drawCom_}) {
        t->timer->setEnabled(false);
        t->actions.clear();
    }
}

bool CardOneSteps::pending() const {
    // Only queued actions count here; a return or draw already run but still waiting for its
    // landing does not show.
    for (const Timer* t : {&playerDiscard_, &playerSteal_, &computerSteal_, &computerDiscard_, &returnUs_, &returnCom_, &reveal_, &drawUs_, &drawCom_})
        if (!t->actions.empty()) return true;
    return false;
}

}  // namespace quorvel::battle
