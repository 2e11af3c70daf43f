#pragma once

#include <string>

#include "battle/BattleView.h"
#include "scripting/ScriptState.h"

namespace quorvel {
class PersonInfo;
}

namespace quorvel::scripting {

// The look an actual status lends its character, the shadow's offsets taken to the nearest whole
// number.
battle::FigureLook statusLook(const ActualStatus& status);
// The character's own look from its record. Both sides' offsets are read by their leading number.
battle::FigureLook ownLook(const PersonInfo& info, int side, int slot);
// A picture a script names, as a game-folder path; empty when it leaves the game's folder.
std::string scriptPicture(const std::string& piece);

}  // namespace quorvel::scripting
