// The guide's events and commands tables, printed from the code's own tables (the battle's event
// table, the interpreter's command table and its kinds of list) with the guide's notes beside
// them.
#include "GuideTables.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "battle/PhaseEvent.h"
#include "eventcards/EventCardCatalog.h"
#include "scripting/CommandTable.h"
#include "scripting/ScriptSystem.h"

namespace quorvel::guide {

namespace {

// Words for the "Asked first" column, one case per enumerator. The empty string after the switch
// comes only from a value that none of the cases names.
const char* askedText(Asked asked) {
    switch (asked) {
        case Asked::Player: return "player";
        case Asked::Initiative: return "initiative side";
        case Asked::Attacker: return "attacker";
        case Asked::Defender: return "defender";
        case Asked::Affected: return "that side";
        case Asked::NoInitiative: return "side without initiative";
        case Asked::OneScript: return "that script alone";
        case Asked::Computer: return "computer opponent";
    }
    return "";
}

// Ordinary leaves the switch for the shared return, so it and any value the cases do not name both
// print "ordinary".
const char* listKindText(scripting::CallClass callClass) {
    switch (callClass) {
        case scripting::CallClass::Query: return "query";
        case scripting::CallClass::Reaction: return "reaction";
        case scripting::CallClass::Ordinary: break;
    }
    return "ordinary";
}

// For an AsGiven event the note's own text is used as it stands, or an empty cell when the note
// has none. Otherwise the event table's argument names are numbered from 1 and joined: two names x
// and y give "1 x, 2 y", and no names give "none".
std::string argumentsText(const battle::PhaseEventInfo& info, const EventNote& note) {
    if (info.layout == battle::ArgumentLayout::AsGiven) return note.givenArguments ? note.givenArguments : "";
    const int n = info.argumentCount();
    if (n == 0) return "none";
    std::string text;
    for (int i = 0; i < n; ++i) {
        if (i) text += ", ";
        text += std::to_string(i + 1) + " " + std::string(info.arguments[static_cast<std::size_t>(i)]);
    }
    return text;
}

// The commands accepted at this event and at no other kind of moment.
std::string onlyHereText(int code) {
    // Walks the command table in its own order, so the names come out in that order, each in
    // backticks and joined by ", ". A command without a note is passed over, and the cell is empty
    // when no note lists this code.
    std::string text;
    for (const scripting::CommandEntry& entry : scripting::commandTable()) {
        const CommandNote* note = commandNote(entry.name);
        if (!note) continue;
        for (int at : note->onlyAt)
            if (at == code) text += std::string(text.empty() ? "" : ", ") + "`" + entry.name + "`";
    }
    return text;
}

std::string fieldsText(const scripting::CommandEntry& entry, const CommandNote& note) {
    // kAnyFieldCount prints as "any". For example, 3 fields with anyFromStatus and note fields F
    // give "3 (any from a status): F".
    std::string count = entry.fields == scripting::kAnyFieldCount ? "any" : std::to_string(entry.fields);
    if (entry.anyFromStatus) count += " (any from a status)";
    return count + ": " + note.fields;
}

}  // namespace

// Checks both directions: events against notes, commands against notes, and each onlyAt code
// against the events. The event codes are gathered in the first loop so that the later checks can
// test against them. Each mismatch adds one line.
std::vector<std::string> notesProblems() {
    std::vector<std::string> problems;
    int count = 0;
    const battle::PhaseEventInfo* events = battle::phaseEventTable(count);
    std::set<int> codes;
    for (int i = 0; i < count; ++i) {
        const int code = battle::code(events[i].event);
        codes.insert(code);
        const EventNote* note = eventNote(code);
        if (!note) problems.push_back("event " + std::to_string(code) + " (" + std::string(events[i].name) + ") has no note");
        else if (events[i].layout == battle::ArgumentLayout::AsGiven && !note->givenArguments)
            problems.push_back("event " + std::to_string(code) + " takes its arguments from a command: name them");
    }
    for (const EventNote& note : eventNotes())
        if (!codes.count(note.code)) problems.push_back("the note on event " + std::to_string(note.code) + " names no event");
    std::set<std::string> names;
    for (const scripting::CommandEntry& entry : scripting::commandTable()) {
        names.insert(entry.name);
        if (!commandNote(entry.name)) problems.push_back(std::string("command ") + entry.name + " has no note");
    }
    for (const CommandNote& note : commandNotes()) {
        if (!names.count(note.name)) problems.push_back(std::string("the note on ") + note.name + " names no command");
        for (int at : note.onlyAt)
            if (!codes.count(at)) problems.push_back(std::string(note.name) + " is accepted at " + std::to_string(at) + ", no event");
    }
    return problems;
}

// Rows follow the battle's event table, and an event without a note is skipped rather than printed
// half empty. The List column is the kind of list ScriptSystem gives for the code.
std::string eventsTable() {
    std::ostringstream out;
    out << "| Code | Name | Comes when | Asked first | Mode | Arguments | List | Commands accepted only here |\n";
    out << "|---|---|---|---|---|---|---|---|\n";
    int count = 0;
    const battle::PhaseEventInfo* events = battle::phaseEventTable(count);
    for (int i = 0; i < count; ++i) {
        const battle::PhaseEventInfo& info = events[i];
        const int code = battle::code(info.event);
        const EventNote* note = eventNote(code);
        if (!note) continue;
        out << "| " << code << " | `" << info.name << "` | " << note->when << " | " << askedText(note->asked) << " | "
            << (note->mode ? std::to_string(note->mode) : "-") << " | " << argumentsText(info, *note) << " | "
            << listKindText(scripting::ScriptSystem::CommandPhaseClass(code)) << " | " << onlyHereText(code) << " |\n";
    }
    return out.str();
}

std::string commandsTable() {
    std::ostringstream out;
    out << "| # | Command | Fields | Accepted in | Waits | What it does |\n";
    out << "|---|---|---|---|---|---|\n";
    int number = 0;
    for (const scripting::CommandEntry& entry : scripting::commandTable()) {
        // Counted before the note check, so the # column is the command's place in the command
        // table, even past a command left out.
        ++number;
        const CommandNote* note = commandNote(entry.name);
        if (!note) continue;
        out << "| " << number << " | `" << entry.name << "` | " << fieldsText(entry, *note) << " | " << note->accepted
            << " | " << (note->waits ? "yes" : "no") << " | " << note->does << " |\n";
    }
    return out.str();
}

std::string eventCardsTable() {
    std::ostringstream out;
    out << "| Name | Slot colour | Upper face | Lower face | In the slot lists |\n";
    out << "|---|---|---|---|---|\n";
    // A card counts as listed when its name is in this choice list, found by a linear search for
    // each card.
    const auto& offered = eventcards::eventCardChoiceList();
    for (const eventcards::EventCardEntry& card : eventcards::eventCardCatalog()) {
        // "upper kind=value=lower kind=value"
        std::string_view faces = card.faces;
        std::string_view piece[4];
        // Splits faces at each '=' into four pieces: "a=1=b=2" gives a, 1, b, 2, printed as "a 1"
        // and "b 2". With fewer than three '=' the last pieces stay empty; text after a fourth '='
        // is dropped.
        for (auto& p : piece) {
            const auto at = faces.find('=');
            p = faces.substr(0, at);
            faces = at == std::string_view::npos ? std::string_view() : faces.substr(at + 1);
        }
        const bool listed = std::find(offered.begin(), offered.end(), card.name) != offered.end();
        out << "| " << card.name << " | " << card.digit << " | " << piece[0] << " " << piece[1] << " | " << piece[2]
            << " " << piece[3] << " | " << (listed ? "yes" : "no") << " |\n";
    }
    return out.str();
}

// Copies the guide line by line, keeping each begin and end line and dropping the lines between
// them. The fresh table goes in just before the end line. Every line is written back with "\n", so
// a guide whose last line lacks a line break gains one.
std::optional<std::string> regenerate(const std::string& guide, std::string& error) {
    std::istringstream in(guide);
    std::string out, line, open;
    std::size_t number = 0, openedAt = 0;
    while (std::getline(in, line)) {
        ++number;
        const bool end = line == kEndMarker;
        if (!open.empty()) {
            // Inside a block even another begin line is dropped as old table text; only the end
            // line closes it.
            if (!end) continue;  // the old table: replaced below
            // Only the three names checked at the begin line can be open here, so anything other
            // than "events" or "commands" is "event-cards".
            out += open == "events" ? eventsTable() : open == "commands" ? commandsTable() : eventCardsTable();
            open.clear();
        } else if (end) {
            error = "line " + std::to_string(number) + ": an end line without a begin line";
            return std::nullopt;
        } else if (line.starts_with(kBeginMarker) && line.ends_with(" -->")) {
            // The name is what lies between the prefix and " -->" (4 characters): "<!--
            // quorvel-tables: events -->" opens "events". The end line also starts with the
            // prefix, but the branches above catch it first.
            open = line.substr(kBeginMarker.size(), line.size() - kBeginMarker.size() - 4);
            openedAt = number;
            if (open != "events" && open != "commands" && open != "event-cards") {
                error = "line " + std::to_string(number) + ": no table is called \"" + open + "\"";
                return std::nullopt;
            }
        }
        out += line + "\n";
    }
    // A block still open when the text runs out is an error reported at its begin line, and no
    // text is returned.
    if (!open.empty()) {
        error = "line " + std::to_string(openedAt) + ": the " + open + " table has no end line";
        return std::nullopt;
    }
    return out;
}

}  // namespace quorvel::guide
