#pragma once

#include <array>
#include <string>

#include "battle/BattleState.h"

namespace quorvel::battle {

// One side's event-card tab of the settings window.
struct EventCardOptions {
    // EventCardMode: 1 "無", 2 "自訂", 3 "選擇最大值", 4 "隨機"; 0 none selected (the slots stay).
    int mode = 4;
    // "遵守Quorvel事件卡規則": the side obeys the slot-colour rule.
    bool rules = true;
    // The chosen card of slots 1..18 (element 0 is slot 1); "(無)" holds no card.
    std::array<std::string, 18> cards = noCards();

    static std::array<std::string, 18> noCards() {
        std::array<std::string, 18> none;
        none.fill("(無)");
        return none;
    }
};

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
    // Errors of scripts and commands are not trapped; the board shows its test controls.
    bool testMode = false;
    // The board shows the button of the position-tuning window, which then moves the shadows only.
    bool customShadows = false;
    // The computer's characters 2 and 3 are shown as hidden ("?") characters.
    bool hiddenOpponents = false;
    // New-style step display.
    bool newInterface = false;

    // The event cards of each side.
    PerSide<EventCardOptions> eventCards{};

    bool muteEffects = false;
    int effectVolume = 100;
};

}  // namespace quorvel::battle
