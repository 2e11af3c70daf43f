#pragma once

#include <functional>

#include "battle/BattleState.h"
#include "battle/BattleView.h"
#include "battle/CardBoard.h"
#include "battle/EventRaiser.h"
#include "battle/FightTotals.h"
#include "battle/LayerHooks.h"
#include "battle/Totals.h"

namespace quorvel::battle {

// The card handlers: the player's clicks on a card (play or take back, turn over in the hand or
// on the field) and the computer's plays, each moving the card, counting its face into the
// totals and raising the card-change events of the step.
class CardPlay {
public:
    // What the turn flow, which owns the player's clicks, hears of a card the player moved.
    struct Listener {
        // The clicks go off (false) while the card moves.
        std::function<void(bool armed)> armClicks;
        // They come back once the cards have settled, or (false) once the event card played has run.
        std::function<void(bool settle)> rearmWhenSettled;
    };
    CardPlay(BattleState& state, BattleView& view, CardBoard& board, Totals& totals, FightTotals& fightTotals,
             EventRaiser& raiser, Listener listener, LayerHooks& hooks);

    void cardClick(int row);
    void cardButtonClickin(int row);
    void cardButtonClickout(int row);
    void cardPlayCom(int row);
    void cardUnplayCom(int row);
    void cardFlip(int row);

private:
    void cardChangeEvents();
    void countFace(int side, CardFace face, int sign);
    // A hand card of `side` turns over: its faces swap in the side's counts and the scripts hear it.
    void flipCounted(int side, int row);
    void slideTo(int row, CardPosition to);

    BattleState& state_;
    BattleView& view_;
    CardBoard& board_;
    Totals& totals_;
    FightTotals& fightTotals_;
    EventRaiser& raiser_;
    Listener listener_;
    LayerHooks& hooks_;
};

}  // namespace quorvel::battle
