#pragma once

#include <optional>
#include <string>

#include "SimOptions.h"
#include "battle/Battle.h"
#include "characters/CharacterRecords.h"
#include "scripting/ScriptSystem.h"

namespace quorvel::sim {

// Seats both teams from the character files: named characters at their last level, the others
// drawn at random (a random level too). Every file the scan refused is named on stderr with why,
// after `program`. Nothing and `error` set when a name is unknown, a file cannot be read or there
// are no characters at all.
std::optional<battle::TeamSetup> seatTeams(CharacterRecords& records, Random& random, const SimOptions& options,
                                           const char* program, std::string& error);

// The scripts' options of such a battle: the game's own, but for the time-out when one is given.
scripting::ScriptOptions scriptOptionsOf(const SimOptions& options);

}  // namespace quorvel::sim
