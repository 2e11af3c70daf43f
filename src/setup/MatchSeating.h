#pragma once

#include <array>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "battle/BattleState.h"

namespace quorvel {

class CharacterRecords;
class Random;

// What the match start reads of the settings to seat the teams.
struct SeatingChoices {
    int teamMode = 3;  // 1 or 3
    bool brawl = false;
    // Random characters near a level code: the code list and the chosen position in it.
    bool similarLevel = false;
    std::vector<std::string> levelCodes;
    int levelCodeChosen = -1;
};

// The first half of the match start, on the character records and the mode-select page's lists:
// every slot left on "《隨機》" gets a drawn character at a drawn (or similar) level, a brawl gives
// every seated character 99 HP, a side's filled slots move up over an empty slot 2, and the
// number of characters of each side is counted. A side without a first character, or a random
// slot with nothing to draw from, means the match cannot start (the caller shows its hint).
class MatchSeating {
public:
    MatchSeating(CharacterRecords& records, Random& random);

    // True when both sides have a first character and every drawn slot got one.
    bool seat(const SeatingChoices& choices);

    // Characters per side (1 the player, 2 the computer) after seat().
    int count(int side) const { return counts_[side]; }
    // The fighters of slots 1..count of each side, from their records.
    battle::TeamSetup teams() const;

    // The position in the slot's level list of the first level near the chosen code (the code,
    // then one below, one above, two below, two above in the code list), or -1.
    int personSimilarLevelIndex(int side, int slot, const SeatingChoices& choices) const;

private:
    bool drawCharacter(int side, int slot, const SeatingChoices& choices);
    void compact(int side);
    void moveSlot(int side, int from, int to);
    bool gameTeamSizeSet(int teamMode);

    CharacterRecords& records_;
    Random& random_;
    // The slot-name table of one start: the names each slot holds (empty for one not yet drawn).
    battle::SideSlots<std::string> held_{};
    battle::PerSide<int> counts_{};
};

}  // namespace quorvel
