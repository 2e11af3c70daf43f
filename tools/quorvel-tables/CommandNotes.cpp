// What each battle command takes, where it is accepted, whether it waits and what it does, in the
// guide's words. The names, their order and their numbers of fields come from the interpreter's
// own command table.
#include "GuideTables.h"

namespace quorvel::guide {

namespace {
// The kinds of list a command is accepted in, as the guide words them.
constexpr const char* kOrdinaryOrReaction = "ordinary and reaction lists";
// Shared by the commands a script may issue from any list at all: BattleSendMessage,
// AtkingTrueDiceControl and BattleStartDice. An entry with a narrower rule writes its own text, as
// AtkingInformationRecord does with "every list; a skill".
constexpr const char* kAnyList = "every list";
// Shared by the buff and actual-status commands: PersonAddBuff, both buff removals, the
// actual-status add and remove, BuffTurnEnd and ActualStatusEnd. By those same entries'
// descriptions, 72 to 75 are the numbers at which they run or ask a buff or status script: 72 and
// 74 on adding, 73 and 75 on asking before a removal. None of these entries fills its number list.
constexpr const char* kOwnBuffOrStatusEvents = "ordinary lists; reaction lists but at 72 to 75";
}  // namespace

// Returns the one table, built on the first call and kept for the rest of the run, so the
// references it returns and the pointers commandNote hands out stay valid. Each entry holds, in
// order: the command name, what its fields take, where it is accepted in the guide's words, the
// event numbers it is limited to, whether it waits, and what it does.
const std::vector<CommandNote>& commandNotes() {
    // The number list is filled exactly where the accepted text begins with event numbers: "45"
    // gives {45}, "10, 11, 30, 31" gives those four, and "73; the buff being asked" gives {73}; an
    // entry worded by kind of list leaves it empty, even AtkingOneSelfCardControl, which names
    // numbers later. The numbers tie entries together: PersonBloodControl raises 46 first, and
    // EventBloodActionOff and EventBloodActionChange are accepted only at 46; PersonResurrect
    // raises 49 and EventPersonResurrectActionOff is accepted only there. The boolean is true for
    // AtkingStartPlay, the card-moving Atking commands, BattleStartDice and the actual-status
    // commands.
    static const std::vector<CommandNote> notes = {
        {"AtkingLineLight", "on/off (1 on, 2 off)",
         "ordinary and reaction lists and 42 to 44; a skill of the front character; also while the skill is not lit",
         {}, false,
         "lights or darkens the issuing skill's lamp on the screen (the computer's active skills have none)"},
        {"AtkingTurnOnOff", "on/off (1 on, 2 off)",
         "ordinary and reaction lists and 42 to 44; a skill; also while the skill is not lit", {}, false,
         "makes the issuing skill lit or not lit; off also counts a switch-off; on does nothing while the character "
         "has no HP"},
        {"EventTotalDiceChange", "target side, operator (1 +, 2 -, 3 *, 4 \\, 5 /, 6 @), value", "45", {45}, false,
         "adds a step to the target's fight total; @ sets the total and locks it. Lasts for one computation: issue "
         "it at every 45"},
        {"PersonTotalDiceControl", "target side, operation (1 +, 2 -, 3 *, 4 \\, 5 /, 6 set), value",
         "10, 11, 30, 31", {10, 11, 30, 31}, false, "changes the target's total of the current fight at once"},
        {"PersonBloodControl", "target side, position, kind (1 damage, 2 heal, 3 kill), amount",
         "ordinary lists; reaction lists but at 46 and 48", {}, false,
         "damages, heals or kills the character at that position; raises 46 or 48 first"},
        {"PersonAtkingInvalid", "target side, kind (1 active, 2 passive)", kOrdinaryOrReaction, {}, false,
         "makes the four active (or passive) skills of the target's front character not lit, and recomputes the "
         "totals"},
        {"BattleMoveControl", "distance (1 short, 2 middle, 3 long)", "ordinary lists; reaction lists but at 47", {},
         false, "sets the distance; raises 47 first"},
        {"AtkingStartPlay", "picture, second picture or 0", "ordinary lists but at 13 and 33; not a buff", {}, true,
         "shows the skill's cut-in pictures, then runs the issuing script alone at 61"},
        {"AtkingSeizeEnemyCards", "mode (1 a hand card, 2 a field card), card row", kOrdinaryOrReaction, {}, true,
         "takes that card of the other side into the issuing side's hand"},
        {"AtkingDrawCards", "target side, mode (1 action cards from the deck, 2 the coming event cards), count",
         kOrdinaryOrReaction, {}, true,
         "the target draws that many cards; each event card drawn moves the turn number on by one"},
        {"BattleDeckShuffle", "any one value", kOrdinaryOrReaction, {}, false,
         "puts the discarded cards back into the deck"},
        {"BattleTurnControl", "operation (1 add, 2 subtract), amount", kOrdinaryOrReaction, {}, false,
         "moves the turn number on or back, never out of 1 to 18 (or the turn limit)"},
        {"AtkingDestroyCards", "target side, card row", kOrdinaryOrReaction, {}, true,
         "discards that hand card of the target"},
        {"AtkingGiveCards", "card row, any value", kOrdinaryOrReaction, {}, true,
         "gives that hand card of the issuing side to the other side"},
        {"AtkingGetUsedCards", "card row", kOrdinaryOrReaction, {}, true,
         "takes that discarded card back into the issuing side's hand"},
        {"BattleSendMessage", "text", kAnyList, {}, false, "shows the text in the message panel"},
        {"AtkingTrueDiceControl", "operation (1 add, 2 subtract, 3 set), value", kAnyList, {}, false,
         "changes the damage of the current fight (successes beyond the defender's) before it is dealt"},
        {"AtkingOneSelfCardControl", "target side, action (1 play, 2 take back, 3 turn over), card row",
         "ordinary lists at 2, 3, 4, 10, 11, 12, 17, 30, 31, 32, 37, 70", {}, false,
         "plays, takes back or turns over a card of the target as a click would"},
        {"BattleStartDice", "any one value", kAnyList, {}, true,
         "rolls the two sides' fight totals as dice, then runs the issuing script alone at 62"},
        {"PersonMaxCardsNumControl", "target side, operation (1 add, 2 subtract), value", kOrdinaryOrReaction, {},
         false, "changes the number of cards the target's hand is filled to (never below 0)"},
        {"BattleInsertEventCard", "target side, position 1 to 18, event-card name", kOrdinaryOrReaction, {}, false,
         "puts that event card into the target's event deck at that position"},
        {"PersonAddBuff", "target side, position, buff identifier, value, turns (1 or more)", kOwnBuffOrStatusEvents,
         {}, false,
         "adds the buff to the character (or refreshes the one it has); runs the buff's script at 72, then 76. Not "
         "from a buff"},
        {"PersonRemoveBuffAll", "target side, position", kOwnBuffOrStatusEvents, {}, false,
         "asks each buff of the character at 73 and removes those that do not keep themselves; then 77. Not from a "
         "buff"},
        {"PersonRemoveBuffSelect", "target side, position, buff identifier", kOwnBuffOrStatusEvents, {}, false,
         "asks that buff at 73 and removes it unless it keeps itself; then 77. Not from a buff"},
        {"PersonAddActualStatus", "target side, position, status name, turns (1 or more, not kept)",
         kOwnBuffOrStatusEvents, {},
         true,
         "gives the character that actual status in place of any other; runs its script at 74, then 76. Only from "
         "a skill"},
        {"PersonRemoveActualStatus", "target side, position", kOwnBuffOrStatusEvents, {}, true,
         "asks the character's actual status at 75 and ends it unless it keeps itself; then 77. Only from a skill"},
        {"PersonAtkingOff", "target side, position, 1 off / 2 on", kOrdinaryOrReaction, {}, false,
         "switches the character's four active skills off or back on. Only from a buff or an actual status"},
        {"PersonPassiveOff", "target side, position, 1 off / 2 on", kOrdinaryOrReaction, {}, false,
         "the same for the four passive skills"},
        {"PersonAtkingOffSelect", "target side, position, 1 off / 2 on, skill 1 to 8", kOrdinaryOrReaction, {}, false,
         "switches one skill off or back on (5 to 8 are the passive skills). Only from a buff or an actual status"},
        {"PersonPassiveOffSelect", "target side, position, 1 off / 2 on, passive skill 1 to 4", kOrdinaryOrReaction,
         {}, false, "switches one passive skill off or back on. Only from a buff or an actual status"},
        {"PersonMoveControl", "target side, operation (1 add, 2 subtract, 3 set and lock), value", "2, 3, 4, 70",
         {2, 3, 4, 70}, false, "changes the target's move total; a set one ignores the move cards and later adds"},
        {"PersonMoveActionChange", "target side, choice (1 away, 2 rest, 3 closer, 4 change, 5 none)", "2, 3, 4, 70",
         {2, 3, 4, 70}, false, "replaces the target's move choice"},
        {"PersonAttackFirstControl", "target side (any other value: no side)", "2, 3, 4, 70, 71", {2, 3, 4, 70, 71},
         false, "that side attacks first this turn; no side leaves it to the move totals"},
        {"AtkingInformationRecord", "text", "every list; a skill", {}, false,
         "keeps the text with the issuing skill (`AtkingckVSF`)"},
        {"AtkingLineLightAnother", "kind (1 active, 2 passive), skill 1 to 4, on/off", kOrdinaryOrReaction, {}, false,
         "lights or darkens the lamp of another skill of the front character. Only from the front character's skill"},
        {"AtkingTurnOnOffAnother", "kind (1 active, 2 passive), skill 1 to 4, on/off", kOrdinaryOrReaction, {}, false,
         "makes another skill of the same character lit or not lit. Only from a skill"},
        {"PersonResurrect", "target side, position", "ordinary lists", {}, false,
         "revives the fallen character at that position; raises 49 first"},
        {"EventPersonAbilityDiceChange", "target side, operation (1 add, 2 subtract, 3 set and lock), value", "45",
         {45}, false, "changes the ATK (attacking) or DEF (defending) that the target's total counts"},
        {"PersonChangeBattleImage", "target side, picture", kOrdinaryOrReaction, {}, false,
         "sets the portrait the dice display shows for the target side. Only from a skill"},
        {"BuffTurnEnd", "none (any fields are ignored)", kOwnBuffOrStatusEvents, {}, false,
         "counts the issuing buff down by one turn; at none left it is asked at 73, removed, then 77. Only from a "
         "buff"},
        {"EventBloodActionOff", "any one value", "46", {46}, false, "cancels the pending damage or kill"},
        {"EventBloodActionChange", "operation (1 add, 2 subtract, 3 set), value", "46", {46}, false,
         "changes the pending damage; any change stops a kill, and a set deals the character's HP as damage instead"},
        {"EventHPLActionOff", "any one value", "48", {48}, false, "cancels the pending heal"},
        {"EventHPLActionChange", "operation (1 add, 2 subtract, 3 set), value", "48", {48}, false,
         "changes the pending heal"},
        {"EventMoveActionOff", "any one value", "47", {47}, false, "cancels the pending distance change"},
        {"EventRemoveBuffActionOff", "any one value", "73; the buff being asked", {73}, false,
         "the buff keeps itself"},
        {"EventAddActualStatusData",
         "four pictures (the portrait, the figure, its shadow, the strip figure, as `personbig`, `personmini`, "
         "`personsmalldown` and `personf`), then the shadow's left and top for a player character and for a "
         "computer character",
         "ordinary lists; reaction lists but at 72 and 73", {}, true,
         "sets the look of the issuing actual status's character; from a status script any number of fields"},
        {"ActualStatusEnd", "none (any fields are ignored)", kOwnBuffOrStatusEvents, {}, true,
         "ends the issuing actual status: 75 for it, then 77. Only from an actual status"},
        {"EventRemoveActualStatusActionOff", "any one value", "75; the status being asked", {75}, false,
         "the actual status keeps itself"},
        {"EventPlayerAllActionOff", "target side", "1, 17, 37", {1, 17, 37}, false,
         "the target plays no cards and makes no move in this step"},
        {"EventPersonResurrectActionOff", "any one value", "49", {49}, false, "cancels the pending revival"},
    };
    // Every call returns the same const object, so readers always see the same 51 entries in the
    // same order.
    return notes;
}

// Finds a command's note by a linear walk of the table in its order, returning a pointer into the
// static table, or nullptr for a name it lacks, such as an empty view or "atkinglinelight" in the
// wrong case. With a duplicated name the first entry would be the one found; each lookup makes one
// comparison per entry until the match.
const CommandNote* commandNote(std::string_view name) {
    // The comparison is of whole names, so "AtkingLineLight" does not match
    // AtkingLineLightAnother, and each of the two is found only by its own full name.
    for (const CommandNote& note : commandNotes())
        if (name == note.name) return &note;
    // Null is the only sign of an unknown command; a pointer returned otherwise points into the
    // static table, so a caller may keep it for the rest of the run.
    return nullptr;
}

}  // namespace quorvel::guide
