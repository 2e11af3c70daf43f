#pragma once

#include <gtest/gtest.h>

#include "battle/Battle.h"
#include "battle/HeadlessView.h"

namespace quorvel::battle::testing {

// A battle on the virtual clock with a recording screen and a recording script layer.
struct BattleFixture {
    explicit BattleFixture(GameOptions options = {}, std::uint64_t seed = 7, int members = 1)
        : random(seed), view(scheduler), events(), battle(scheduler, random, view, events, options) {
        events.attach(battle.state());
        TeamSetup teams;
        for (int i = 0; i < members; ++i) {
            teams.us.push_back({"us" + std::to_string(i + 1), 10 + i, 3, 2, 1});
            teams.com.push_back({"com" + std::to_string(i + 1), 12 + i, 4, 1, 1});
        }
        battle.startMatch(teams);
    }

    BattleState& s() { return battle.state(); }

    // Cards of a side at a place among the action-card rows.
    int count(int side, int place) {
        int n = 0;
        for (int row = 1; row <= s().cardRowRanges[1]; ++row)
            if (s().cards.number(row, kOwner) == side && s().cards.number(row, kPlace) == place) ++n;
        return n;
    }
    int inDeck() {
        int n = 0;
        for (int row = 1; row <= s().cardRowRanges[1]; ++row) n += s().cards.number(row, kPlace) == kInDeck;
        return n;
    }

    Scheduler scheduler;
    Random random;
    HeadlessView view;
    RecordingPhaseEvents events;
    Battle battle;
};

}  // namespace quorvel::battle::testing
