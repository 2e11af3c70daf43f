#include "eventcards/EventCardEffects.h"

#include <stdexcept>

#include "battle/BoardLayout.h"

namespace quorvel::eventcards {

using battle::kComputer;
using battle::kPlayer;

using Step = EventCardStep;
using Slide = EventSlideFinish;

namespace {
constexpr int kDrawMs = 200;
constexpr int kRevealMs = 250;
constexpr int kDiscardMs = 200;

// The event cards act on rows and sides of their own: a refusal is a fault of the battle's.
void check(const battle::OpResult& result) {
    if (!result.ok()) throw std::logic_error("event card: " + result.error);
}
}  // namespace

EventCardEffects::EventCardEffects(const battle::Battle& battle, battle::EventCardOperations ops,
                                   battle::LayerSteps& steps, EventCardServices services)
    : battle_(battle), ops_(ops), steps_(steps), services_(services) {}

EventCardEffects::~EventCardEffects() = default;

void EventCardEffects::reset() {
    for (OneStep* step : {&draw_, &reveal_, &discard_}) {
        if (step->timer) step->timer->setEnabled(false);
        step->then = nullptr;
    }
    for (int side = 1; side <= 2; ++side) state_[side] = {};
}

void EventCardEffects::start(OneStep& step, int ms, std::function<void()> then) {
    step.then = std::move(then);
    if (!step.timer) {
        step.timer = std::make_unique<ScopedTimer>(services_.scheduler, ms, [&step] {
            step.timer->setEnabled(false);
            if (auto then = std::move(step.then)) then();
        });
    }
    step.timer->setEnabled(true);
}

void EventCardEffects::armPlayed(int side, int row) {
    const battle::BattleState& s = battleState();
    const EventCardKind kind = eventCardKindOf(s.cards[row].upper.kind);
    if (kind == kKindNone || (side != kPlayer && side != kComputer)) return;
    auto& st = state_[side];
    st[kStep] = 1;
    st[kRow] = row;
    st[kValue] = s.cards[row].upper.value;
    st[kKind] = kind;
    st[kBusy] = 1;
    // The slide onto the field is running; these codes say what its landing starts.
    static constexpr Slide kArm[3][5] = {
        {},
        {Slide::None, Slide::DrawUsArmed, Slide::BrkUsArmed, Slide::HplUsArmed, Slide::HpwUsArmed},
        {Slide::None, Slide::DrawComArmed, Slide::BrkComArmed, Slide::HplComArmed, Slide::HpwComArmed},
    };
    // The computer's hand closes up after the card left it; its play must wait for the card.
    check(ops_.armEventCardSlide(side, slideFinish(kArm[side][kind])));
}

void EventCardEffects::run(int side, EventCardKind kind, int step) {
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
    switch (eventSlideFinish(finish)) {
        case Slide::DrawUsConsumed:
            hideCard(kPlayer);
            queue(Step::DrawUsStep3);
            return true;
        case Slide::DrawUsArmed:
            queue(Step::DrawUsStep2);
            return true;
        case Slide::DrawUsDrawn: run(kPlayer, kKindDraw, 3); return true;
        case Slide::DrawComArmed:
            queue(Step::DrawComStep2);
            return true;
        case Slide::DrawComConsumed:
            hideCard(kComputer);
            queue(Step::DrawComStep4);
            return true;
        case Slide::DrawComDrawn: run(kComputer, kKindDraw, 4); return true;
        case Slide::BrkUsArmed:
            queue(Step::BrkUsStep2);
            return true;
        case Slide::BrkUsConsumed: hideCard(kPlayer); run(kPlayer, kKindBrk, 6); return true;
        case Slide::BrkComArmed:
            queue(Step::BrkComStep2);
            return true;
        case Slide::BrkComConsumed: hideCard(kComputer); run(kComputer, kKindBrk, 6); return true;
        case Slide::HplUsArmed:
            queue(Step::HplUsStep2);
            playerStart();
            return true;
        case Slide::HplUsConsumed: hideCard(kPlayer); run(kPlayer, kKindHpl, 4); return true;
        case Slide::HplComArmed:
            queue(Step::HplComStep2);
            return true;
        case Slide::HplComConsumed: hideCard(kComputer); run(kComputer, kKindHpl, 5); return true;
        case Slide::HpwUsArmed:
            queue(Step::HpwUsStep2);
            playerStart();
            return true;
        case Slide::HpwUsConsumed: hideCard(kPlayer); run(kPlayer, kKindHpw, 4); return true;
        case Slide::HpwComArmed:
            queue(Step::HpwComStep2);
            return true;
        case Slide::HpwComConsumed: hideCard(kComputer); run(kComputer, kKindHpw, 5); return true;
        default: return false;
    }
}

bool EventCardEffects::step(Step step) {
    switch (step) {
        case Step::DrawUsStep2:
            run(kPlayer, kKindDraw, 2);
            return true;
        case Step::DrawUsStep3:
            run(kPlayer, kKindDraw, 3);
            return true;
        case Step::DrawComStep2:
            run(kComputer, kKindDraw, 2);
            return true;
        case Step::DrawComStep3:
            run(kComputer, kKindDraw, 3);
            return true;
        case Step::DrawComStep4:
            run(kComputer, kKindDraw, 4);
            return true;
        case Step::BrkUsStep2:
            run(kPlayer, kKindBrk, 2);
            return true;
        case Step::BrkUsStep5:
            run(kPlayer, kKindBrk, 5);
            return true;
        case Step::BrkComStep2:
            run(kComputer, kKindBrk, 2);
            return true;
        case Step::BrkComStep4:
            run(kComputer, kKindBrk, 4);
            return true;
        case Step::BrkComStep5:
            run(kComputer, kKindBrk, 5);
            return true;
        case Step::HplUsStep2:
            run(kPlayer, kKindHpl, 2);
            return true;
        case Step::HplUsStep3:
            run(kPlayer, kKindHpl, 3);
            return true;
        case Step::HplComStep2:
            run(kComputer, kKindHpl, 2);
            return true;
        case Step::HplComStep3:
            run(kComputer, kKindHpl, 3);
            return true;
        case Step::HplComStep4:
            run(kComputer, kKindHpl, 4);
            return true;
        case Step::HpwUsStep2:
            run(kPlayer, kKindHpw, 2);
            return true;
        case Step::HpwUsStep3:
            run(kPlayer, kKindHpw, 3);
            return true;
        case Step::HpwComStep2:
            run(kComputer, kKindHpw, 2);
            return true;
        case Step::HpwComStep3:
            run(kComputer, kKindHpw, 3);
            return true;
        case Step::HpwComStep4:
            run(kComputer, kKindHpw, 4);
            return true;
        default: return false;
    }
}

bool EventCardEffects::handAligned(int side, battle::HandAlignFinish word) {
    // The finish words stay written after a curse has ended; only a running curse takes them,
    // so that a later card move closing up the same hand cannot start a finished one again.
    const int curser = side == kPlayer && word == kPlayerHandCursed       ? kComputer
                       : side == kComputer && word == kComputerHandCursed ? kPlayer
                                                                          : 0;
    if (curser == 0 || !busy(curser) || state_[curser][kKind] != kKindBrk) return false;
    run(curser, kKindBrk, 3);
    return true;
}

// --- shared pieces -------------------------------------------------------------------------

void EventCardEffects::queue(Step step) { check(steps_.queue(code(step))); }

void EventCardEffects::playerStart() { ops_.openPlayerEventCard(); }

void EventCardEffects::finish(int side) {
    state_[side][kBusy] = 0;
    check(ops_.eventCardFinished(side));
}

void EventCardEffects::hideCard(int side) { check(ops_.hideAsDiscarded(state_[side][kRow])); }

void EventCardEffects::consume(int side, Slide finish) {
    const int row = state_[side][kRow];
    if (side == kPlayer) ops_.playSound(battle::Sound::EventCardPlayed);
    check(ops_.consumeEventCard(side, row, slideFinish(finish)));
}

void EventCardEffects::reveal(int side, Step next) {
    check(ops_.showFaceUp(state_[side][kRow]));
    ops_.playSound(battle::Sound::EventCardPlayed);
    queue(next);
}

void EventCardEffects::drawLoop(int side, Slide drawn) {
    auto& st = state_[side];
    if (st[kProgress] > st[kValue] || battleState().deckCardsLeft < 1) {
        finish(side);
        return;
    }
    ++st[kProgress];
    start(draw_, kDrawMs, [this, side, drawn] { drawTick(side, drawn); });
}

void EventCardEffects::drawTick(int side, Slide drawn) {
    check(ops_.dealFromDeck(side, slideFinish(drawn)));
    // The card's landing runs the loop again; when nothing could be dealt after all (the count
    // says cards are left but none lies in the deck) the card ends instead of waiting for ever.
    if (!battle_.slideRunning()) finish(side);
}

void EventCardEffects::pick(int side) {
    const battle::BattleState& s = battleState();
    auto& st = state_[side];
    const int opponent = battle::otherSide(side);
    int inHand = 0;
    if (s.handCount[opponent] > 0 && st[kProgress] <= st[kValue]) {
        for (int row = 1; row <= s.cardRows.last; ++row)
            if (s.cards[row].owner == opponent && s.cards[row].place == battle::kInHand)
                ++inHand;
    }
    if (inHand == 0) {
        queue(side == kPlayer ? Step::BrkUsStep5 : Step::BrkComStep4);
        return;
    }
    // One uniform pick among the opponent's hand cards: the game drew card rows until one was.
    int k = services_.random.choose(inHand);
    int picked = 0;
    for (int row = 1; row <= s.cardRows.last && picked == 0; ++row)
        if (s.cards[row].owner == opponent && s.cards[row].place == battle::kInHand &&
            --k == 0)
            picked = row;
    ++st[kProgress];
    if (side == kPlayer) {
        check(ops_.curseTakes(kComputer, picked, kComputerHandCursed));
        start(reveal_, kRevealMs, [this] {
            check(ops_.revealOneStepCard(kComputer));
            if (state_[kPlayer][kBusy] == 1 && state_[kPlayer][kKind] == kKindBrk) run(kPlayer, kKindBrk, 4);
        });
    } else {
        check(ops_.curseTakes(kPlayer, picked, kPlayerHandCursed));
        start(discard_, kDiscardMs, [this] { check(ops_.discardOneStepCard(kPlayer)); });
    }
}

// --- the machines --------------------------------------------------------------------------

void EventCardEffects::draw(int side) {
    auto& st = state_[side];
    const int step = st[kStep];
    const bool player = side == kPlayer;
    if (!player && step == 2) {
        reveal(side, Step::DrawComStep3);
        return;
    }
    if ((player && step == 2) || (!player && step == 3)) {
        consume(side, player ? Slide::DrawUsConsumed : Slide::DrawComConsumed);
        st[kProgress] = 1;
        if (player) playerStart();
        if (battleState().deckCardsLeft < st[kValue]) check(ops_.recycleDeck());
        return;
    }
    if ((player && step == 3) || (!player && step == 4)) drawLoop(side, player ? Slide::DrawUsDrawn : Slide::DrawComDrawn);
}

void EventCardEffects::brk(int side) {
    auto& st = state_[side];
    const bool player = side == kPlayer;
    switch (st[kStep]) {
        case 2:
            st[kProgress] = 1;
            if (player) playerStart();
            pick(side);
            break;
        case 3:
            pick(side);
            break;
        case 4:
            if (player)
                start(discard_, kDiscardMs, [this] { check(ops_.discardOneStepCard(kComputer)); });
            else
                reveal(side, Step::BrkComStep5);
            break;
        case 5:
            consume(side, player ? Slide::BrkUsConsumed : Slide::BrkComConsumed);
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
        check(ops_.heal(side, st[kValue], 1));
        queue(player ? Step::HplUsStep3 : Step::HplComStep3);
    } else if (!player && step == 3) {
        reveal(side, Step::HplComStep4);
    } else if ((player && step == 3) || (!player && step == 4)) {
        consume(side, player ? Slide::HplUsConsumed : Slide::HplComConsumed);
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
        if (releaseStatuses) releaseStatuses(side, 1);
        else
            services_.events.releaseStatuses(side, 1);
        ops_.showTotals();
        queue(player ? Step::HpwUsStep3 : Step::HpwComStep3);
    } else if (!player && step == 3) {
        reveal(side, Step::HpwComStep4);
    } else if ((player && step == 3) || (!player && step == 4)) {
        consume(side, player ? Slide::HpwUsConsumed : Slide::HpwComConsumed);
    } else if ((player && step == 4) || (!player && step == 5)) {
        finish(side);
    }
}

}  // namespace quorvel::eventcards
