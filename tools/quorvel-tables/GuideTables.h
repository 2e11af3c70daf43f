#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::guide {

// Who is asked first at an event, in the guide's words.
enum class Asked {
    Player,       // the player's side
    Initiative,   // the side that attacks first this turn
    Attacker,     // the attacker of the current fight
    Defender,     // the defender of the current fight
    Affected,     // the side whose character the event is about
    NoInitiative, // the side without the initiative
    OneScript,    // the script the event is about, alone
    Computer,     // the computer opponent's own question
};

// What the guide says about one event beside what the code's event table holds (code, name,
// arguments). `mode` is the run mode the battle raises it with; 0 for the events that run one
// script alone.
struct EventNote {
    int code;
    const char* when;
    Asked asked;
    int mode;
    // The arguments of an event whose arguments the raising command gives (the code's table
    // names none for those).
    const char* givenArguments = nullptr;
};

// What the guide says about one command beside what the code's command table holds (name, number
// of fields). `onlyAt` lists the event codes a command is accepted at when its acceptance is a
// list of events (the reactions and step changes); empty when it is accepted by the kind of list.
struct CommandNote {
    const char* name;
    const char* fields;
    const char* accepted;
    std::vector<int> onlyAt;
    bool waits;
    const char* does;
};

const std::vector<EventNote>& eventNotes();
const std::vector<CommandNote>& commandNotes();
const EventNote* eventNote(int code);
const CommandNote* commandNote(std::string_view name);

// Events and commands of the code's tables that the notes miss, and notes the code no longer has;
// empty when they match one for one.
std::vector<std::string> notesProblems();

// The two tables in Markdown, one line each row, ending in a line break.
std::string eventsTable();
std::string commandsTable();
// The event cards' names (BattleInsertEventCard takes any of them), with their slot colour and faces.
std::string eventCardsTable();

// The guide's generated parts stand between a begin line and an end line:
//   <!-- quorvel-tables: events -->  ...  <!-- quorvel-tables: end -->
inline constexpr std::string_view kBeginMarker = "<!-- quorvel-tables: ";
inline constexpr std::string_view kEndMarker = "<!-- quorvel-tables: end -->";

// The guide text with every generated part replaced by what the tables print now; nullopt with a
// reason when a begin line names no known table or has no end line.
std::optional<std::string> regenerate(const std::string& guide, std::string& error);

}  // namespace quorvel::guide
