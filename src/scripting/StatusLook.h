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
// A picture a script names (a cut-in, a status's look, a buff's icon), as a game-folder path. One
// that may not be followed (it leaves the game's folder) is kept as written: the screen refuses
// it as it refuses it anywhere, shows nothing and names it.
std::string scriptPicture(const std::string& piece);

}  // namespace quorvel::scripting
