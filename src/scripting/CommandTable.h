#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "scripting/ScriptIndex.h"

namespace quorvel::scripting {

class ScriptSystem;
struct CommandFrame;

// What the event a list answers lets its commands do: act, only answer a question of the battle
// (cards changing, totals, the computer's weighing), or react to a pending change.
enum class CallClass { Ordinary = 1, Query = 2, Reaction = 3 };

// One call of a command's handler: who issued it, in which frame, with which fields.
struct CommandCall {
    ScriptSystem& system;
    ScriptId script;                  // the script that issued the list
    CallClass callClass;              // of the list's event
    int depth;                        // the frame the list runs in
    std::vector<std::string> fields;  // the argument text split at ",", as far as the command takes
    // For the trace, each empty when there is nothing to tell: why the handler refused, why the
    // command it accepted changed nothing, what else it did, and the fields it read as numbers
    // they do not spell out ("field 3 \"two\" read as 0").
    std::string skipped;
    std::string unchanged;
    std::string said;
    mutable std::vector<std::string> readAs;

    CommandFrame& frame() const;
    int step() const;
    // The handler is done with its command (acted, refused or found it wrong).
    void next() const;
    // For the author's note of a refusal that the list's own text causes (refuseMistake), and what
    // the note says beyond the trace's why (the nearest names), made only when the note is told.
    bool mistaken = false;
    std::string (*toldMore)(const CommandCall&) = nullptr;
    // Refuses the command: no effect, the list goes on. For a refusal the battle's state causes (a
    // target that has fallen, a card that has gone), which the trace alone tells.
    void refuse(std::string why) {
        skipped = std::move(why);
        next();
    }
    // Refuses the command for what its list wrote: an event or a kind of script it is not taken
    // from, a name or a value it never takes. The trace tells it as refuse does, and the author
    // hears of it once for each script, event and reason (with `more`, when given).
    void refuseMistake(std::string why, std::string (*more)(const CommandCall&) = nullptr) {
        mistaken = true;
        toldMore = more;
        refuse(std::move(why));
    }
    // Accepted, and done with nothing to do for how the battle stands (a character that has not
    // fallen, a turn at its bound) or for a side a script may mean to be none. The behaviour is
    // the command's own; only the trace tells it apart.
    void noEffect(std::string why) {
        unchanged = std::move(why);
        next();
    }
    // The same for a value the command never takes (a mode, an operation, a distance, an amount
    // that does nothing): the author hears of it as of refuseMistake.
    void noEffectMistake(std::string why) {
        mistaken = true;
        noEffect(std::move(why));
    }
    // The number field `i` (from 0) begins with, 0 when it begins with none, as the commands read
    // their numbers; one that is not plainly that number is kept in readAs.
    double number(std::size_t i) const;
    // Field `i` read whole as a script reads a number; anything else is a command error, which
    // readAs names.
    double wholeNumber(std::size_t i) const;
    // readAs joined, for the trace and the notes.
    std::string fieldsReadAs() const;
};

using CommandHandler = void (*)(CommandCall&);

inline constexpr int kAnyFieldCount = -1;
// The most fields any command takes: a command of any number of fields is handed its first ones
// only, as far as this.
inline constexpr std::size_t kMostCommandFields = 8;

// A row of the command table.
struct CommandEntry {
    const char* name;
    int fields;                        // the number of fields it takes, or kAnyFieldCount
    bool anyFromStatus = false;        // takes any number of fields from an actual-status script
    CommandHandler handler = nullptr;  // null: the command's behaviour is not built yet
};

// The 51 commands in the order their names are compared.
const std::vector<CommandEntry>& commandTable();
const CommandEntry* findCommand(std::string_view name);
// What a note says of a name that is no command's: "no command is named "NAME"", with the nearest
// names when there are near ones ("(did you mean "AtkingTurnOnOff"?)").
std::string noCommandNamed(std::string_view name);
// The nearest names alone: "did you mean "AtkingTurnOnOff"? ", or empty when none is near.
std::string nearestCommandsHint(std::string_view name);

// The families, each in its own file.
std::vector<CommandEntry> skillStateCommands();
std::vector<CommandEntry> valueCommands();
std::vector<CommandEntry> directCommands();
std::vector<CommandEntry> cardCommands();
std::vector<CommandEntry> drawCommands();
std::vector<CommandEntry> cutInDiceCommands();
std::vector<CommandEntry> buffCommands();
std::vector<CommandEntry> statusCommands();

}  // namespace quorvel::scripting
