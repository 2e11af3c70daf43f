/*
 * Builds the scripting command table once: the rows of every command family are gathered, then
 * laid out in the name order of kOrder. A row whose name is not in kOrder never reaches the table,
 * and a name in kOrder with no row is passed over. commandTable keeps the result as a
 * function-local static. findCommand hashes that table by name, nearestCommandsHint and
 * noCommandNamed word the note for an unknown name, and CommandCall's helpers reach the frame the
 * call runs in.
 */
#include "scripting/CommandTable.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "platform/NearNames.h"
#include "scripting/ScriptSystem.h"
#include "scripting/ScriptTexts.h"

namespace quorvel::scripting {

namespace {
// The order in which the interpreter compares the names.
constexpr std::array<const char*, 51> kOrder = {
    "AtkingLineLight",        "AtkingTurnOnOff",         "EventTotalDiceChange",     "PersonTotalDiceControl",
    "PersonBloodControl",     "PersonAtkingInvalid",     "BattleMoveControl",        "AtkingStartPlay",
    "AtkingSeizeEnemyCards",  "AtkingDrawCards",         "BattleDeckShuffle",        "BattleTurnControl",
    "AtkingDestroyCards",     "AtkingGiveCards",         "AtkingGetUsedCards",       "BattleSendMessage",
    "AtkingTrueDiceControl",  "AtkingOneSelfCardControl", "BattleStartDice",         "PersonMaxCardsNumControl",
    "BattleInsertEventCard",  "PersonAddBuff",           "PersonRemoveBuffAll",      "PersonRemoveBuffSelect",
    "PersonAddActualStatus",  "PersonRemoveActualStatus", "PersonAtkingOff",         "PersonPassiveOff",
    "PersonAtkingOffSelect",  "PersonPassiveOffSelect",  "PersonMoveControl",        "PersonMoveActionChange",
    "PersonAttackFirstControl", "AtkingInformationRecord", "AtkingLineLightAnother", "AtkingTurnOnOffAnother",
    "PersonResurrect",        "EventPersonAbilityDiceChange", "PersonChangeBattleImage", "BuffTurnEnd",
    "EventBloodActionOff",    "EventBloodActionChange",  "EventHPLActionOff",        "EventHPLActionChange",
    "EventMoveActionOff",     "EventRemoveBuffActionOff", "EventAddActualStatusData", "ActualStatusEnd",
    "EventRemoveActualStatusActionOff", "EventPlayerAllActionOff", "EventPersonResurrectActionOff",
};

// Only the first row of a name is kept: find_if stops at the first match, so a duplicate in a
// later family is dropped.
std::vector<CommandEntry> build() {
    std::vector<CommandEntry> all;
    for (auto family : {skillStateCommands, valueCommands, directCommands, cardCommands, drawCommands,
                        cutInDiceCommands, buffCommands, statusCommands})
        for (const auto& entry : family()) all.push_back(entry);
    std::vector<CommandEntry> ordered;
    for (const char* name : kOrder) {
        // The names are const char*, so they are compared as string_views by content; comparing
        // the pointers would only match the same literal.
        auto it = std::find_if(all.begin(), all.end(), [&](const CommandEntry& s) { return std::string_view(s.name) == name; });
        if (it != all.end()) ordered.push_back(*it);
    }
    return ordered;
}
}  // namespace

const std::vector<CommandEntry>& commandTable() {
    // Built on the first call and never changed afterwards, so references and pointers into it
    // stay valid for the whole run.
    static const std::vector<CommandEntry> table = build();
    return table;
}

const CommandEntry* findCommand(std::string_view name) {
    // Every command of every list is looked up, those passed over unread too: by hash, not by
    // comparing the names in turn.
    static const std::unordered_map<std::string_view, const CommandEntry*> byName = [] {
        // The keys view the entries' own names and the values point into the static table, both of
        // which outlive the map; emplace keeps the first entry of a repeated name.
        std::unordered_map<std::string_view, const CommandEntry*> all;
        for (const auto& entry : commandTable()) all.emplace(entry.name, &entry);
        return all;
    }();
    const auto found = byName.find(name);
    // The match is exact and case-sensitive: a name differing only in case gives nullptr.
    return found == byName.end() ? nullptr : found->second;
}

std::string nearestCommandsHint(std::string_view name) {
    std::vector<std::string> names;
    for (const auto& entry : commandTable()) names.emplace_back(entry.name);
    const std::vector<std::string> near = nearNames(name, names, true);
    // The hint ends in "? " so that it can be followed directly by more text.
    return near.empty() ? std::string() : "did you mean " + quotedChoices(near) + "? ";
}

std::string noCommandNamed(std::string_view name) {
    std::string hint = nearestCommandsHint(name);
    // Drops the hint's trailing space and wraps it, so "did you mean "X"? " becomes " (did you
    // mean "X"?)".
    if (!hint.empty()) hint = " (" + hint.substr(0, hint.size() - 1) + ")";
    return "no command is named " + quotedText(name) + hint;
}

// depth is used directly as the index into the state's frames, so it must name an open frame.
CommandFrame& CommandCall::frame() const { return system.state().frames[static_cast<std::size_t>(depth)]; }
int CommandCall::step() const { return frame().step; }
// Ending the command is left to the system's CommandStepNext for this call's frame depth.
void CommandCall::next() const { system.CommandStepNext(depth); }

}  // namespace quorvel::scripting
