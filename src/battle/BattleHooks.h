#pragma once

#include "battle/SlideFinish.h"

namespace quorvel::battle {

// What the layers built on the battle (event cards, scripting) and the runners are told. Every
// method does nothing by default, so a layer overrides only what it serves. Several layers may
// be attached; each is told in the order it was attached.
class BattleHooks {
public:
    virtual ~BattleHooks() = default;

    // The event cards of the turn are to be dealt (both sides, the player's first).
    virtual void eventCardDeal() {}
    // The dice of a skill's command have stopped.
    virtual void commandDiceDone() {}
    // An event card was played by `side` from card row `row`.
    virtual void eventCardPlayed(int /*side*/, int /*row*/) {}
    // A card landed with a finish code the battle does not own.
    virtual void slideFinished(SlideFinish /*code*/) {}
    // A side's hand re-aligned, with its finish word (the battle also acts on its own words).
    virtual void handAligned(int /*side*/, HandAlignFinish /*word*/) {}
    // The player's time bar ran out (before the time-up code is queued).
    virtual void timeUp() {}
    // A side's front character was replaced (its texts and pictures follow it).
    virtual void frontChanged(int /*side*/) {}
    // A turn has ended (before the turn limit is checked).
    virtual void turnEnded() {}
    // Whether an event card `side` played is still running its steps; no layer, no card.
    virtual bool eventCardRunning(int /*side*/) const { return false; }
};

}  // namespace quorvel::battle
