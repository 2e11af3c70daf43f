#pragma once

#include <gtest/gtest.h>

#include "battle/Battle.h"
#include "battle/HeadlessView.h"
#include "battle/MatchStartSteps.h"
#include "battle/Totals.h"
#include "platform/Random.h"
#include "support/BattleInternals.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel::battle::testing {

// The battle's hooks as a test sets them, one function each; codes and words reach them as their
// numbers.
struct TestHooks : BattleHooks {
    std::function<void()> onEventCardDeal, onCommandDiceDone, onTimeUp, onTurnEnd;
    std::function<void(int)> onSlideFinish, onFrontChanged;
    std::function<void(int, int)> onEventCardPlayed, onHandAlignFinish;

    void eventCardDeal() override {
        if (onEventCardDeal) onEventCardDeal();
    }
    void commandDiceDone() override { if (onCommandDiceDone) onCommandDiceDone(); }
    void eventCardPlayed(int side, int row) override { if (onEventCardPlayed) onEventCardPlayed(side, row); }
    void slideFinished(SlideFinish finish) override { if (onSlideFinish) onSlideFinish(code(finish)); }
    void handAligned(int side, HandAlignFinish word) override {
        if (onHandAlignFinish) onHandAlignFinish(side, code(word));
    }
    void timeUp() override { if (onTimeUp) onTimeUp(); }
    void frontChanged(int side) override { if (onFrontChanged) onFrontChanged(side); }
    void turnEnded() override { if (onTurnEnd) onTurnEnd(); }
};

// A battle on the virtual clock with a recording screen and a recording script layer.
// Card sums as the cards on the field make them, by kind index 1..5.
inline void putSums(Battle& battle, int side, const std::array<int, 6>& sums) {
    for (int k = 1; k <= kCountedKinds; ++k)
        internals(battle).totals().countFace(side, static_cast<CardKind>(k), sums[k], kPlanMove, 1);
}

struct BattleFixture {
    explicit BattleFixture(GameOptions options = {}, std::uint64_t seed = 7, int members = 1)
        : random(seed), view(scheduler), events(), battle(scheduler, random, view, events, options) {
        events.attach(battle);
        battle.addHooks(hooks);
        TeamSetup teams;
        for (int i = 0; i < members; ++i) {
            teams.us.push_back({"us" + std::to_string(i + 1), 10 + i, 3, 2, 1});
            teams.com.push_back({"com" + std::to_string(i + 1), 12 + i, 4, 1, 1});
        }
        battle::MatchStartSteps(battle).startMatch(teams);
    }

    BattleState& s() { return internals(battle).state(); }

    // Cards of a side at a place among the action-card rows.
    int count(int side, int place) {
        int n = 0;
        for (int row = 1; row <= s().cardRows.deckEnd; ++row)
            if (s().cards[row].owner == side && s().cards[row].place == place) ++n;
        return n;
    }
    int inDeck() {
        int n = 0;
        for (int row = 1; row <= s().cardRows.deckEnd; ++row) n += s().cards[row].place == kInDeck;
        return n;
    }

    Scheduler scheduler;
    Random random;
    HeadlessView view;
    RecordingPhaseEvents events;
    Battle battle;
    TestHooks hooks;
};

}  // namespace quorvel::battle::testing
