#pragma once

#include <string>

namespace quorvel::battle {

// The settings the battle reads. The settings window edits one of these; the engine never looks
// at a widget. Defaults are the window's own defaults.
struct GameOptions {
    // Action-card deck follows the chosen stage; off means the default 57-card deck.
    bool stageDeck = false;
    // Chosen entry of the battle-map list: 1..14 the stages, anything else the default deck.
    int stageEntry = 0;

    // The computer is dealt `challengeCards` more than the player each turn.
    bool challenge = false;
    int challengeCards = 0;
    // Both sides are dealt `brawlCards` (at least 1) and every character has 99 HP.
    bool brawl = false;
    int brawlCards = 5;

    // The battle ends at the end of turn `turnLimit` while on.
    bool turnLimitOn = false;
    int turnLimit = 18;

    // How many hand cards the computer opponent plans at once: 7 unless the settings window's
    // custom count is ticked (opponent::planSizeFromSettings turns its text into a valid size).
    int planSize = 7;
    // The computer opponent also plays the player's side.
    bool autoPlay = false;
    // Errors of scripts and commands are not trapped.
    bool testMode = false;
    // The computer's characters 2 and 3 are shown as hidden ("?") characters.
    bool hiddenOpponents = false;
    // New-style step display.
    bool newInterface = false;

    bool muteEffects = false;
    int effectVolume = 100;
};

}  // namespace quorvel::battle
