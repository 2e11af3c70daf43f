#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "battle/BattleState.h"
#include "battle/BattleView.h"
#include "battle/SlideFinish.h"
#include "battle/BattleTimers.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"

namespace quorvel::battle {

// The cards on the board: the stage deck, the deal step and draws, the moves between deck, hands,
// fields and the discard point (discard, steal, return, reveal, turn over), the one slide that runs
// at a time with its finish code, and the hands and fields closing up or being collected. It owns
// the slide, alignment, collection, draw and dealer state; the battle hears what it does not own
// through its listener.
class CardBoard {
public:
    struct Listener {
        // The deal step has filled both hands (or the deck ran dry).
        std::function<void()> dealDone;
        // A card landed with a finish code the board does not own.
        std::function<void(SlideFinish code)> slideFinished;
        // A side's hand closed up with a finish word the board does not own.
        std::function<void(int side, HandAlignFinish word)> handAligned;
    };

    // The deal's three timers are made here; the draw's and the collection's when first needed.
    CardBoard(BattleState& state, BattleView& view, Random& random, TimerMaker makeTimer, Listener listener);

    // A new match: no running slide, alignment, collection or draw finishes into it.
    void reset();
    // The match start's reset of the words below, the deal's turn and the collection's progress.
    void clearWords();

    // --- what the last moves leave behind ------------------------------------------------------
    // These outlive the move that wrote them: a later landing or closing-up of the same side reads
    // whatever the last move left, also when it was an unrelated one.
    // The side's card a one-step move took last: a discard's landing hides it.
    int oneStepRow(int side) const { return oneStepRow_[side]; }
    void setOneStepRow(int side, int row) { oneStepRow_[side] = row; }
    // The word the side's hand reports once it has closed up (the listener's handAligned).
    HandAlignFinish handAlignFinish(int side) const { return handAlignFinish_[side]; }
    void setHandAlignFinish(int side, HandAlignFinish word) { handAlignFinish_[side] = word; }
    // The order of the card that left the side's hand or field last.
    int leavingOrder(int side) const { return leavingOrder_[side]; }
    void setLeavingOrder(int side, int order) { leavingOrder_[side] = order; }

    // --- deck and dealing ----------------------------------------------------------------------
    void stageDeckSet(int stageEntry);
    // The card rows of the deck and both sides' event cards, all at the deck point and hidden.
    void cardControlsCreate();
    void cardRowsOutOfPlayMark();
    void deckCountShow();
    // A random row of the deck (one draw), 0 when the deck holds none.
    int pickDeckRow();
    // Deals deck row `row` into `side`'s hand; `finishCode` runs when the card lands.
    void cardDealFromDeck(int side, int row, SlideFinish finishCode = SlideFinish::None);
    void battleDeckRecycle();
    // The deal step: fills both hands alternately, then tells the listener's dealDone.
    void startDealStep();
    bool dealRunning() const;
    // Draws up to `count` cards for `side` one after another, each 200 ms after the previous one
    // has arrived; `done(drawn)` runs after the last, also when the deck runs dry.
    void drawCards(int side, int count, std::function<void(int)> done);

    // --- card moves ----------------------------------------------------------------------------
    // Where the side's newest hand card goes, and where its newest field card goes (the side has
    // one on the field).
    CardPosition handTarget(int side) const;
    CardPosition playTarget(int side) const;
    void cardHandOrder(int side, int row);
    void cardShowAsHand(int side, int row);
    void cardDiscard(int side, int row);
    // A steal lands by closing up the hand the card joined, unless the taker says otherwise.
    void cardStealComToUs(int row, SlideFinish finishCode = SlideFinish::ComputerHandAlign);
    void cardStealUsToCom(int row, SlideFinish finishCode = SlideFinish::PlayerHandAlign);
    // A discarded or out-of-play card slides into `side`'s hand; `finishCode` runs when it lands.
    void cardReturnToHand(int side, int row, SlideFinish finishCode);
    void cardReveal(int row);
    // A card row joins the side's hand at once, at its hand place, without a slide or a sound
    // (face up for the player, face down for the computer); the row's faces are already written.
    void cardPlaceInHand(int side, int row);
    // The hand-count and field-count labels (HandCounts, FieldCounts follow them).
    void setHandCount(int side, int value);
    void setFieldCount(int side, int value);
    void handSort(int side);
    void fieldSort(int side);
    // Exchanges a card's two faces and toggles its rotation (a turn-over).
    void flipFaces(int row);

    // --- slides, alignment, collection ---------------------------------------------------------
    // Slides card `row` from where it lies now to `to`; `finishCode` runs when it lands. A slide
    // still running lands first, with its own finish code.
    void slide(int row, CardPosition to, SlideFinish finishCode);
    bool slideRunning() const { return slideToken_ != 0; }
    // The running slide (if any) lands with `finishCode` instead of the code it started with: a
    // played event card's steps, or nothing once the deal step is over.
    void setRunningSlideFinish(SlideFinish finishCode);
    // Lands the running slide at once, running its finish code.
    void finishRunningSlide();
    // Runs `then` once the running slide has landed, after whatever already waits for it.
    void afterRunningSlide(std::function<void()> then);
    // The same for the slide of card `row`: false, running nothing, when no slide of that card
    // runs.
    bool afterSlideOf(int row, std::function<void()> then);
    // Re-aligns a side's hand after a card left it; `finish` runs when the row is in place (without
    // one the listener's handAligned does). A card sliding into the hand is left to its slide.
    void alignHand(int side, std::function<void()> finish, int slidingRow = 0);
    // Card `joiningRow` has joined the side's hand at its last place. A hand with more cards than
    // the board has places for is spaced anew: the cards already there move aside while the new
    // one slides in, or at once when it was put there at once.
    void makeRoomInHand(int side, int joiningRow, bool atOnce);
    // Re-aligns a side's field row.
    void alignField(int side, std::function<void()> finish, int slidingRow = 0);
    bool aligning() const { return aligning_ > 0; }
    // Sweeps both fields to the discard point; `done` runs when both are collected.
    void collectFields(std::function<void()> done);
    // The side whose field the collection sweeps next (3 once both are swept).
    int collectSide() const { return collectSide_; }
    // The next collection step sweeps the player's field again.
    void restartCollectSide() { collectSide_ = 1; }

private:
    void dealCheckTick();
    void dealerTick(int side);
    // The slide of `row` starts from the place its slide cells hold.
    void startSlide(int row, CardPosition to, SlideFinish finishCode);
    // The row's slide starts where the card lies now.
    void markSlideStart(int row);
    // The steps across and down of the row's slide to `to`.
    std::pair<int, int> slideSteps(int row, CardPosition to) const;
    void slideLanded(int token);
    void slideFinish(SlideFinish code);
    void collectSide(int side);
    // Where each card of the side's hand (but `slidingRow`) stands in a row of the hand's count.
    std::vector<CardSlide> handMoves(int side, int slidingRow);
    void fieldCountLower();
    // Wraps an animation's completion so that it does nothing once a new match has started.
    template <typename F>
    auto current(F f) {
        return [this, generation = generation_, f = std::move(f)](auto&&... args) {
            if (generation == generation_) f(std::forward<decltype(args)>(args)...);
        };
    }

    BattleState& state_;
    BattleView& view_;
    Random& random_;
    TimerMaker makeTimer_;
    Listener listener_;
    std::unique_ptr<ScopedTimer> dealCheck_;
    std::unique_ptr<ScopedTimer> dealerUs_;
    std::unique_ptr<ScopedTimer> dealerCom_;
    std::unique_ptr<ScopedTimer> drawTimer_;
    std::unique_ptr<ScopedTimer> collectStep_;

    int generation_ = 0;  // the match the running animations belong to
    int slideToken_ = 0;
    struct ActiveSlide {
        int row = 0;
        CardPosition to;
        SlideFinish finishCode = SlideFinish::None;  // what follows its landing
    } activeSlide_;
    std::function<void()> afterSlide_;  // runs once when the current slide lands
    int nextToken_ = 0;
    int aligning_ = 0;
    std::function<void()> collectDone_;
    DealTurn dealTurn_{};
    int collectSide_ = 0;
    int collectLanded_ = 0;  // the cards of the last swept field
    PerSide<int> oneStepRow_;
    PerSide<HandAlignFinish> handAlignFinish_;
    PerSide<int> leavingOrder_;
    int drawSide_ = 0;
    int drawLeft_ = 0;
    int drawn_ = 0;
    std::function<void(int)> drawDone_;
};

}  // namespace quorvel::battle
