#pragma once

#include <array>
#include <string>
#include <vector>

#include "battle/CardKind.h"
#include "battle/CardRecord.h"
#include "battle/NumberText.h"

namespace quorvel::battle {

// Sides are 1 (the player) and 2 (the computer); a PerSide value is indexed by the side itself.
inline constexpr int kPlayer = 1;
inline constexpr int kComputer = 2;
inline int otherSide(int side) { return side == kPlayer ? kComputer : kPlayer; }

// Sides, a side's three character slots, its three battle positions, a character's eight skills
// (1 to 4 active, 5 to 8 passive) and a skill lamp's three layers are each counted from 1: a table
// of them is indexed by that number itself.
inline constexpr int kSides = 2;
inline constexpr int kSlotsPerSide = 3;
inline constexpr int kSkillsPerCharacter = 8;
inline constexpr int kLampLayers = 3;

// Stops the program on an index outside a table's range, in every build: the tables have no
// spare element that a stray 0 could land in, and writing past them would corrupt the battle
// unnoticed.
[[noreturn]] void countedIndexOutOfRange(int n, int count);

template <typename T, int N>
struct CountedFromOne {
    // Value-initialised with "()", not "{}": clang 14's front end crashes constant-evaluating the
    // empty braces of an array whose elements are arrays of strings (a side's slot texts).
    std::array<T, N> values = std::array<T, N>();
    T& operator[](int n) {
        if (n < 1 || n > N) countedIndexOutOfRange(n, N);
        return values[static_cast<std::size_t>(n - 1)];
    }
    const T& operator[](int n) const {
        if (n < 1 || n > N) countedIndexOutOfRange(n, N);
        return values[static_cast<std::size_t>(n - 1)];
    }
    auto begin() { return values.begin(); }
    auto end() { return values.end(); }
    auto begin() const { return values.begin(); }
    auto end() const { return values.end(); }
    bool operator==(const CountedFromOne&) const = default;
};

// One value for each side, indexed by the side itself (1 or 2).
template <typename T>
using PerSide = CountedFromOne<T, kSides>;

// One value for each of a side's slots (or battle positions), indexed by the slot (1 to 3).
template <typename T>
using PerSlot = CountedFromOne<T, kSlotsPerSide>;
// A value for every slot of both sides: [side 1..2][slot 1..3].
template <typename T>
using SideSlots = PerSide<PerSlot<T>>;
// A character's skill lamps: [skill 1..8][layer 1..3], layer 1 lit, 2 and 3 the switch-off
// counters.
using LampLayers = CountedFromOne<int, kLampLayers>;
using SkillLamps = CountedFromOne<LampLayers, kSkillsPerCharacter>;

inline constexpr int kEventCardsPerSide = 18;

// Battle steps.
enum BattlePhaseCode {
    kPhasePlayerAttacks = 1,
    kPhaseComputerAttacks = 2,
    kPhaseMove = 3,
    kPhaseDeal = 4,
    kPhaseTurnEnd = 5,
    kPhaseChange = 6,
};
// What a side's cards count for in a battle step: its attack or its defence in a fight step,
// its move in any other.
AIPlanMode fightUse(int side, int battlePhase);

// Whose card the deal step gives next.
enum DealTurn { kDealPlayerNext = 1, kDealComputerNext = 2, kDealRoundDone = 3 };

enum ChangeAfter { kChangeAfterNone = 0, kChangeAfterMove = 1, kChangeAfterFight = 2 };
// What the change chain is asked to do.
struct ChangeRequests {
    PerSide<bool> asked{};  // the player's dialog is to open; the computer is to change its front
    bool stepOpen = false;  // the change step is showing
    ChangeAfter after = kChangeAfterNone;  // the step the chain follows
};

// Where the defeat check goes on when nobody has lost.
enum DefeatCheckStage {
    kDefeatCheckNone = 0,
    kDefeatCheckAfterMove = 1,     // the move step's cards are collected
    kDefeatCheckAfterFight = 2,    // a fight's cards are collected
    kDefeatCheckAfterDamage = 3,   // a fight's damage is dealt
    kDefeatCheckAtTurnEnd = 4,     // the turn's end events have run
};

// What the deck holds and what of it is dealt out, in total and by face (1 to 29).
struct DeckTally {
    int dealt = 0;
    std::array<int, 30> dealtOf{};
    int size = 0;
    std::array<int, 30> limitOf{};
    bool operator==(const DeckTally&) const = default;
};

// Where each kind of card row ends: the deck's cards come first, then the player's event cards,
// then the computer's.
struct CardRows {
    int last = 0;  // the last row the battle uses
    int deckEnd = 0;
    int playerEventsEnd = 0;
    int eventsEnd = 0;
};

// The last order number a side gave a card it took into its hand and one it played onto the
// field: the next card of each goes after it.
struct HandOrder {
    int hand = 0;
    int field = 0;
};

struct CardPosition {
    int left = 240;
    int top = 960;
};

// The turn's fights as scripts and the dice read them.
struct FightRecord {
    int fight = 0;          // 1 the turn's first fight, 2 its second
    int damage = 0;         // the loser's shortfall in successes, the damage it takes
    int damagedSide = 0;    // the side that takes it, 0 when nobody does
    int firstAttacker = 0;  // the side that attacks first this turn
    PerSide<int> sideSuccesses{};
    PerSide<int> sideDice{};  // the dice each side rolls
    int successesOf(int side) const { return sideSuccesses[side]; }
    // The side that attacks in the current fight, 0 outside the fights.
    int attacker() const {
        if (firstAttacker != kPlayer && firstAttacker != kComputer) return 0;
        if (fight == 1) return firstAttacker;
        if (fight == 2) return otherSide(firstAttacker);
        return 0;
    }
};

// A side's team in the battle.
struct TeamState {
    int members = 0;    // the characters it fields, 1 to 3
    int frontSlot = 0;  // the slot of the character at the front
};

// A skill's own dice as the scripts' follow-up reads them.
struct SkillDiceRecord {
    int event = 0;                   // the follow-up event's code
    PerSide<int> sideDice{};  // the dice each side rolls
    PerSide<int> sideSuccesses{};
    int difference = 0;  // the attacker's successes beyond the defender's
    // The follow-up's arguments: event, dice, dice, successes, successes, difference.
    std::vector<int> arguments() const {
        return {event, sideDice[kPlayer], sideDice[kComputer], sideSuccesses[kPlayer], sideSuccesses[kComputer], difference};
    }
};

// What a pending damage is: a fight's, a script's direct damage, or a kill.
enum DamageType { kBattleDamage = 1, kDirectDamage = 2, kLethalDamage = 3 };
// A side's move points or ability dice as the step's scripts adjusted them: the change, and
// whether it replaces the side's own figure instead of adding to it.
struct SideAdjust {
    int change = 0;
    bool replaces = false;
};
// A side's move choice as a script set it, in place of the cards and the strip.
struct MoveOverride {
    bool overrides = false;
    int choice = 0;
};

// What the step's scripts changed about the step that is running: set by their commands through
// the operations, read by the engine when the step goes on, cleared where each step begins.
struct StepAdjustments {
    PerSide<bool> actionsCancelled;  // the side's card play and move choice count for nothing
    PerSide<SideAdjust> movePoints;
    PerSide<MoveOverride> moveOverride;
    int forcedFirstAttacker = 0;
    PerSide<SideAdjust> abilityDice;
};

// The whole state of a battle. Sides, slots, positions, skills and lamp layers index their tables
// by their own numbers, from 1; card rows are 1-based as the scripts number them (element 0
// unused).
struct BattleState {
    // Character battle values by slot.
    SideSlots<int> hp{};
    SideSlots<int> hpMax{};
    SideSlots<int> atk{};
    SideSlots<int> def{};
    SideSlots<int> level{};
    SideSlots<int> hpRedThreshold{};
    SideSlots<std::string> name{};

    // What the small character boxes show: the name label (empty for a hidden character) and the
    // HP label; the card panel's HP. The screen reads these, never the other way.
    SideSlots<std::string> nameLabel{};
    SideSlots<int> hpLabel{};
    SideSlots<int> cardPanelHp{};
    // The front characters' HP numbers and bars: the player's bar width, the computer's bar left.
    PerSide<int> frontHpNumber{};
    PerSide<int> hpBar{};

    SideSlots<int> slotOrder{};  // [side][position] → slot
    PerSide<TeamState> teamState{};

    // Turn and flow values.
    int turnNumber = 0;
    int battlePhase = 0;
    int battleDistance = 0;
    int initiative = 0;
    int deckCardsLeft = 0;
    int battleWinner = 0;
    int moveChoice = 0;
    int playerMoveChoice = 0;  // the strip's own choice value
    PerSide<int> moveTotals{};  // the move points each side moves by, negative when it closes in
    PerSide<int> moveValues{};  // the move points each side played, whichever way it moves
    int comActedFlag = 0;
    int defeatCheckStage = kDefeatCheckNone;
    int cardClickArmed = 0;
    int cardPickArmed = 0;
    int diceForFight = 0;
    int endSequenceCounter = 0;
    int endPageTick = 0;
    int interfaceStyle = 1;

    // Cards.
    CardTable cards;
    std::array<int, kMaxCardRows + 1> cardRotation{};
    std::array<CardPosition, kMaxCardRows + 1> cardPos{};
    std::array<bool, kMaxCardRows + 1> cardVisible{};
    std::array<bool, kMaxCardRows + 1> cardEnabled{};
    CardRows cardRows;
    DeckTally deckTally;

    // Hands and fields.
    PerSide<int> handLimit{};  // the cards each side is dealt up to
    PerSide<int> handCount{};
    PerSide<int> fieldCount{};
    PerSide<HandOrder> handOrder{};
    // [list 1..4][position 1..999] = {order, row}
    std::vector<std::array<std::array<int, 2>, kMaxCardRows + 1>> cardSortBuffer =
        std::vector<std::array<std::array<int, 2>, kMaxCardRows + 1>>(5);
    // How many bar pixels one HP point is worth on each side's front HP bar.
    PerSide<int> hpBarStep{};

    // Fight values.
    FightRecord fightRecord;
    SkillDiceRecord skillDiceRecord;
    int fadingFigures = 0;  // ticks the defeat fade has run; past 10 it waits for the figures
    PerSide<bool> fell{};   // the side's front character fell in the last defeat check

    // Scripted state the engine resets.
    SideSlots<SkillLamps> skillLamp{};  // [side][slot][skill][layer]
    PerSide<std::string> battleImage{};

    // Flow control.
    ChangeRequests changeRequests;

    StepAdjustments adjustments;

    // The slot at a battle position (1 the front character).
    int slotAt(int side, int position) const {
        return position == 1 ? teamState[side].frontSlot : slotOrder[side][position];
    }
    int frontSlot(int side) const { return teamState[side].frontSlot; }
    int deckSize() const { return deckTally.size; }
    int dealtCount() const { return deckTally.dealt; }
    // How many copies of a face the deck holds.
    int deckLimit(int face) const { return deckTally.limitOf[face]; }
};

// The first pass of the match start: erases the tables the battle owns (GameStateReset). The
// values it does not erase keep what the previous battle left.
void gameStateReset(BattleState& state);

}  // namespace quorvel::battle
