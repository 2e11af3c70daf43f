#pragma once

#include "battle/Battle.h"

namespace quorvel::battle {

// The battle's part of the match start, held by whoever assembles a match (the match layer; the
// tests and benchmarks that play a battle by itself). The scripts' start-up and the event decks
// come between its steps.
class MatchStartSteps {
public:
    explicit MatchStartSteps(Battle& battle) : battle_(battle) {}

    // GameStateReset: every timer of an earlier match stopped, the teams seated.
    void resetMatch(const TeamSetup& teams) { battle_.resetMatch(teams); }
    // StageDeckSet with the stage's entry (0 for the standard deck), then CardControlsCreate.
    void createCards(int stageDeckEntry) { battle_.createCards(stageDeckEntry); }
    // BattleScreenSetup: the battle values and the card backs from the records.
    void screenSetup() { battle_.screenSetup(); }
    // The three in a row with the options' stage, for a battle played without the other layers.
    void startMatch(const TeamSetup& teams) { battle_.startMatch(teams); }
    // After the versus intro: the first turn starts.
    void startFirstTurn() { battle_.startFirstTurn(); }

private:
    Battle& battle_;
};

}  // namespace quorvel::battle
