#pragma once

#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "battle/Battle.h"
#include "battle/EventCardOperations.h"
#include "battle/LayerSteps.h"
#include "battle/PhaseEvents.h"
#include "eventcards/EventCardCatalog.h"
#include "eventcards/EventCardSteps.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"

namespace quorvel::eventcards {

// The hand re-alignment finish words that resume a curse: the player's hand closed up after the
// computer's curse took a card, and the computer's after the player's.
inline constexpr battle::HandAlignFinish kPlayerHandCursed{3};
inline constexpr battle::HandAlignFinish kComputerHandCursed{6};

// What the match assembly hands the event cards besides the battle: the clock of their step
// timers, the random source of their modes, decks and curses, and the scripted events a holy
// water releases statuses through. The battle is made on the same three.
struct EventCardServices {
    Scheduler& scheduler;
    Random& random;
    battle::PhaseEvents& events;
};

// The eight step machines of the event kinds (EventCardDrawUs … EventCardHpwCom). Each call runs
// one step and hands the next one to a slide finish code, a step on the battle's second action
// queue, a hand re-alignment finish or a one-step timer; whoever resumes a machine writes its step
// first.
class EventCardEffects {
public:
    // Columns of a side's row of EventCardState.
    enum Cell { kValue = 0, kProgress = 1, kStep = 2, kRow = 3, kKind = 4, kBusy = 5 };

    // Reads `battle` and changes it only through `ops`; queues its steps through `steps`, where
    // the event cards hold the numbers of their queued steps (eventCardResumes).
    EventCardEffects(const battle::Battle& battle, battle::EventCardOperations ops, battle::LayerSteps& steps,
                     EventCardServices services);
    ~EventCardEffects();
    EventCardEffects(const EventCardEffects&) = delete;
    EventCardEffects& operator=(const EventCardEffects&) = delete;

    // Step 1 of the machine of the card's upper kind: a card of `side` has gone onto the field.
    void armPlayed(int side, int row);
    // The finish codes and queued steps that resume a machine; false for a code of someone else.
    bool slideFinished(battle::SlideFinish finish);
    bool step(int number);
    bool handAligned(int side, battle::HandAlignFinish word);

    // EventCardState: a side's row.
    int cell(int side, Cell c) const { return state_[side][c]; }
    void reset();
    bool busy(int side) const { return state_[side][kBusy] == 1; }

    // The holy-water release of the statuses of the character at a battle position (side,
    // position); by default the script layer's, through the battle's scripted events.
    std::function<void(int, int)> releaseStatuses;

private:
    void run(int side, EventCardKind kind, int step);
    void draw(int side);
    void brk(int side);
    void hpl(int side);
    void hpw(int side);

    void playerStart();
    // Goes on where the table's row says.
    void resume(const EventCardResume& at);
    void finish(int side);
    void consume(int side, EventCardKind kind);
    void reveal(int side, EventCardKind kind, int next);
    void hideCard(int side);
    // Queues the step of the machine (side, kind) under its number.
    void queue(int side, EventCardKind kind, int step);
    void drawLoop(int side);
    void pick(int side);
    void drawTick(int side);

    // A timer that acts on its next tick and switches itself off.
    struct OneStep {
        std::unique_ptr<ScopedTimer> timer;
        std::function<void()> then;
    };
    void start(OneStep& step, int ms, std::function<void()> then);
    const battle::BattleState& battleState() const { return battle_.state(); }

    const battle::Battle& battle_;
    battle::EventCardOperations ops_;
    battle::LayerSteps& steps_;
    EventCardServices services_;
    battle::PerSide<std::array<int, 6>> state_{};
    OneStep draw_;     // the deck-draw timers (200 ms)
    OneStep reveal_;   // the computer-card reveal (250 ms)
    OneStep discard_;  // the hand-card discards (200 ms)
};

}  // namespace quorvel::eventcards
