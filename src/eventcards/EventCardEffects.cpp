/*
 * Runs the event cards' step machines, one per side and kind, over a per-side row of state_
 * holding value, progress, step, card row, kind and busy flag. armPlayed starts a machine with a
 * slide whose finish code names its next step. slideFinished, step and handAligned map incoming
 * codes through the EventCardSteps table to resume, which writes the step and dispatches to draw,
 * brk, hpl or hpw. Each step either hands the battle a slide with a landing code, queues a
 * numbered step on steps_, or starts a OneStep timer whose callback goes on. Refused battle
 * operations throw through check.
 */
#include "eventcards/EventCardEffects.h"

#include <stdexcept>
#include <string>

#include "battle/BoardLayout.h"

namespace quorvel::eventcards {

using battle::kComputer;
using battle::kPlayer;

namespace {
constexpr int kDrawMs = 200;
constexpr int kRevealMs = 250;
constexpr int kDiscardMs = 200;

// The event cards act on rows and sides of their own: a refusal is a fault of the battle's.
void check(const battle::OpResult& result) {
    if (!result.ok()) throw std::logic_error("event card: " + result.error);
}

// The table's row of the machine (side, kind) that arrives at `step` as `arrival`; any step when
// `step` is 0 (a slide's landing is one place for its machine).
const EventCardResume& rowOf(EventArrival arrival, int side, EventCardKind kind, int step = 0) {
    // A linear scan over the table. With step 0 the first row of the (arrival, side, kind) triple
    // wins, which suits the slide rows since each triple has one. An absent row throws instead of
    // returning null.
    for (const EventCardResume& r : eventCardResumes())
        if (r.arrival == arrival && r.side == side && r.kind == kind && (step == 0 || r.step == step)) return r;
    throw std::logic_error("event card: no step " + std::to_string(step) + " of kind " + std::to_string(kind) +
                           " for side " + std::to_string(side));
}
battle::SlideFinish landing(EventArrival arrival, int side, EventCardKind kind) {
    return static_cast<battle::SlideFinish>(rowOf(arrival, side, kind).code);
}
}  // namespace

EventCardEffects::EventCardEffects(const battle::Battle& battle, battle::EventCardOperations ops,
                                   battle::LayerSteps& steps, EventCardServices services)
    : battle_(battle), ops_(ops), steps_(steps), services_(services) {}

EventCardEffects::~EventCardEffects() = default;

void EventCardEffects::reset() {
    // Switches off all three timers and drops their pending callbacks, so nothing queued before
    // the reset can act on the zeroed state.
    for (OneStep* step : {&draw_, &reveal_, &discard_}) {
        if (step->timer) step->timer->setEnabled(false);
        step->then = nullptr;
    }
    for (int side = 1; side <= 2; ++side) state_[side] = {};
}

void EventCardEffects::start(OneStep& step, int ms, std::function<void()> then) {
    step.then = std::move(then);
    if (!step.timer) {
        // The timer is made once per OneStep and then reused, so only the first call's `ms` sets
        // its period. The callback captures `step` by reference, which holds while this object
        // lives.
        step.timer = std::make_unique<ScopedTimer>(services_.scheduler, ms, [&step] {
            step.timer->setEnabled(false);
            // The callback is moved out before it runs, so a callback that starts the same timer
            // again installs a fresh one.
            if (auto then = std::move(step.then)) then();
        });
    }
    step.timer->setEnabled(true);
}

void EventCardEffects::armPlayed(int side, int row) {
    const battle::BattleState& s = battleState();
    const EventCardKind kind = eventCardKindOf(s.cards[row].upper.kind);
    // Only the upper face's kind picks the machine. A card without an event kind, or an unknown
    // side, leaves the state untouched and starts no slide.
    if (kind == kKindNone || (side != kPlayer && side != kComputer)) return;
    auto& st = state_[side];
    st[kStep] = 1;
    st[kRow] = row;
    st[kValue] = s.cards[row].upper.value;
    st[kKind] = kind;
    st[kBusy] = 1;
    // The slide onto the field is running; its code says what its landing starts.
    // The computer's hand closes up after the card left it; its play must wait for the card.
    check(ops_.armEventCardSlide(side, landing(EventArrival::Armed, side, kind)));
}

void EventCardEffects::run(int side, EventCardKind kind, int step) {
    // The step is written before the dispatch because the machines read it from state_ rather than
    // from a parameter.
    state_[side][kStep] = step;
    switch (kind) {
        case kKindDraw:
            draw(side);
            break;
        case kKindBrk:
            brk(side);
            break;
        case kKindHpl:
            hpl(side);
            break;
        case kKindHpw:
            hpw(side);
            break;
        default:
            break;
    }
}

bool EventCardEffects::slideFinished(battle::SlideFinish finish) {
    // A code that is not in the table belongs to another part of the battle. The false lets the
    // caller pass it on.
    const EventCardResume* at = eventSlideLanding(battle::code(finish));
    if (!at) return false;
    resume(*at);
    return true;
}

bool EventCardEffects::step(int number) {
    const EventCardResume* at = queuedEventStep(number);
    if (!at) return false;
    resume(*at);
    return true;
}

void EventCardEffects::resume(const EventCardResume& at) {
    // A Consumed landing means the card's discard slide has ended, so the card is hidden before
    // the machine goes on.
    if (at.arrival == EventArrival::Consumed) hideCard(at.side);
    switch (at.then) {
        case EventThen::Run:
            run(at.side, at.kind, at.step);
            break;
        case EventThen::Queue:
            queue(at.side, at.kind, at.step);
            break;
        case EventThen::QueueAndOpen:
            queue(at.side, at.kind, at.step);
            playerStart();
            break;
    }
}

bool EventCardEffects::handAligned(int side, battle::HandAlignFinish word) {
    // The finish words stay written after a curse has ended; only a running curse takes them,
    // so that a later card move closing up the same hand cannot start a finished one again.
    const int curser = side == kPlayer && word == kPlayerHandCursed       ? kComputer
                       : side == kComputer && word == kComputerHandCursed ? kPlayer
                                                                          : 0;
    // The curse must still be running and be a BRK. Otherwise a later re-alignment of the same
    // hand, with the word still written, would restart it.
    if (curser == 0 || !busy(curser) || state_[curser][kKind] != kKindBrk) return false;
    run(curser, kKindBrk, 3);
    return true;
}

// --- shared pieces -------------------------------------------------------------------------

void EventCardEffects::queue(int side, EventCardKind kind, int step) {
    check(steps_.queue(rowOf(EventArrival::Queued, side, kind, step).code));
}

void EventCardEffects::playerStart() { ops_.openPlayerEventCard(); }

void EventCardEffects::finish(int side) {
    // The flag is cleared before the operation, so a throw from check still leaves the side free.
    state_[side][kBusy] = 0;
    check(ops_.eventCardFinished(side));
}

void EventCardEffects::hideCard(int side) { check(ops_.hideAsDiscarded(state_[side][kRow])); }

void EventCardEffects::consume(int side, EventCardKind kind) {
    const int row = state_[side][kRow];
    // Only the player's consume plays the sound; the computer's card sounded already when reveal
    // showed it face up.
    if (side == kPlayer) ops_.playSound(battle::Sound::EventCardPlayed);
    check(ops_.consumeEventCard(side, row, landing(EventArrival::Consumed, side, kind)));
}

void EventCardEffects::reveal(int side, EventCardKind kind, int next) {
    check(ops_.showFaceUp(state_[side][kRow]));
    ops_.playSound(battle::Sound::EventCardPlayed);
    queue(side, kind, next);
}

void EventCardEffects::drawLoop(int side) {
    auto& st = state_[side];
    // Progress starts at 1, so a value of 3 deals at progress 1, 2 and 3 and finishes at 4, which
    // is `value` cards. An empty deck ends the card early.
    if (st[kProgress] > st[kValue] || battleState().deckCardsLeft < 1) {
        finish(side);
        return;
    }
    // Counted before the timer starts, so the landing that resumes the loop sees the updated
    // count.
    ++st[kProgress];
    start(draw_, kDrawMs, [this, side] { drawTick(side); });
}

void EventCardEffects::drawTick(int side) {
    // The Drawn landing resumes the draw machine at its loop step (3 for the player, 4 for the
    // computer), which calls drawLoop again.
    check(ops_.dealFromDeck(side, landing(EventArrival::Drawn, side, kKindDraw)));
    // The card's landing runs the loop again; when nothing could be dealt after all (the count
    // says cards are left but none lies in the deck) the card ends instead of waiting for ever.
    if (!battle_.slideRunning()) finish(side);
}

void EventCardEffects::pick(int side) {
    const battle::BattleState& s = battleState();
    auto& st = state_[side];
    const int opponent = battle::otherSide(side);
    int inHand = 0;
    // Counting is skipped when the opponent holds nothing or `value` cards are already taken, so
    // inHand stays 0 and the curse ends.
    if (s.handCount[opponent] > 0 && st[kProgress] <= st[kValue]) {
        for (int row = 1; row <= s.cardRows.last; ++row)
            if (s.cards[row].owner == opponent && s.cards[row].place == battle::kInHand)
                ++inHand;
    }
    if (inHand == 0) {
        // These are the queued steps to consume: for the player, step 5 consumes at once; for the
        // computer, step 4 first reveals the card.
        queue(side, kKindBrk, side == kPlayer ? 5 : 4);
        return;
    }
    // One uniform pick among the opponent's hand cards: the game drew card rows until one was.
    int k = services_.random.choose(inHand);
    // choose is used as returning 1..inHand. The loop counts k down at each hand card and takes
    // the one where it reaches 0: with k 2, it takes the second hand card in row order.
    int picked = 0;
    for (int row = 1; row <= s.cardRows.last && picked == 0; ++row)
        if (s.cards[row].owner == opponent && s.cards[row].place == battle::kInHand &&
            --k == 0)
            picked = row;
    ++st[kProgress];
    if (side == kPlayer) {
        check(ops_.curseTakes(kComputer, picked, kComputerHandCursed));
        // After the reveal, the player's curse moves on to step 4, which discards the taken card,
        // unless the curse has ended meanwhile.
        start(reveal_, kRevealMs, [this] {
            check(ops_.revealOneStepCard(kComputer));
            if (state_[kPlayer][kBusy] == 1 && state_[kPlayer][kKind] == kKindBrk) run(kPlayer, kKindBrk, 4);
        });
    } else {
        check(ops_.curseTakes(kPlayer, picked, kPlayerHandCursed));
        // The computer's curse does not resume from here. It goes on when the player's hand closes
        // up and handAligned runs step 3.
        start(discard_, kDiscardMs, [this] { check(ops_.discardOneStepCard(kPlayer)); });
    }
}

// --- the machines --------------------------------------------------------------------------

void EventCardEffects::draw(int side) {
    auto& st = state_[side];
    const int step = st[kStep];
    const bool player = side == kPlayer;
    // The computer has one more step than the player: step 2 turns its card face up and queues
    // step 3, where the player's step 2 consumes.
    if (!player && step == 2) {
        reveal(side, kKindDraw, 3);
        return;
    }
    if ((player && step == 2) || (!player && step == 3)) {
        consume(side, kKindDraw);
        st[kProgress] = 1;
        if (player) playerStart();
        // Refills the deck before the loop starts when fewer cards are left than the card deals:
        // with value 5 and 3 left, the deck is recycled.
        if (battleState().deckCardsLeft < st[kValue]) check(ops_.recycleDeck());
        return;
    }
    if ((player && step == 3) || (!player && step == 4)) drawLoop(side);
}

void EventCardEffects::brk(int side) {
    auto& st = state_[side];
    const bool player = side == kPlayer;
    switch (st[kStep]) {
        // The first pick of a curse: progress is reset so pick allows up to `value` takes.
        case 2:
            st[kProgress] = 1;
            if (player) playerStart();
            pick(side);
            break;
        case 3:
            pick(side);
            break;
        // Step 4 for the player discards the card just revealed. For the computer it turns the
        // curse card face up before consuming.
        case 4:
            if (player)
                start(discard_, kDiscardMs, [this] { check(ops_.discardOneStepCard(kComputer)); });
            else
                reveal(side, kKindBrk, 5);
            break;
        case 5:
            consume(side, kKindBrk);
            break;
        case 6:
            finish(side);
            break;
        default:
            break;
    }
}

void EventCardEffects::hpl(int side) {
    auto& st = state_[side];
    const bool player = side == kPlayer;
    const int step = st[kStep];
    if (step == 2) {
        st[kProgress] = 1;
        if (player) playerStart();
        // Heals by the card's value at once; only the consume and finish steps follow.
        check(ops_.heal(side, st[kValue], 1));
        queue(side, kKindHpl, 3);
    } else if (!player && step == 3) {
        reveal(side, kKindHpl, 4);
    } else if ((player && step == 3) || (!player && step == 4)) {
        consume(side, kKindHpl);
    } else if ((player && step == 4) || (!player && step == 5)) {
        finish(side);
    }
}

void EventCardEffects::hpw(int side) {
    auto& st = state_[side];
    const bool player = side == kPlayer;
    const int step = st[kStep];
    if (step == 2) {
        st[kProgress] = 1;
        if (player) playerStart();
        // A set releaseStatuses hook replaces the scripted events' release.
        if (releaseStatuses) releaseStatuses(side, 1);
        else
            services_.events.releaseStatuses(side, 1);
        ops_.showTotals();
        queue(side, kKindHpw, 3);
    } else if (!player && step == 3) {
        reveal(side, kKindHpw, 4);
    } else if ((player && step == 3) || (!player && step == 4)) {
        consume(side, kKindHpw);
    } else if ((player && step == 4) || (!player && step == 5)) {
        finish(side);
    }
}

}  // namespace quorvel::eventcards
