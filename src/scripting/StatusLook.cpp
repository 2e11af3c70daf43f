/*
 * Builds the figure looks the battle screen shows: one from an actual status's own fields, one
 * from the character's record by side and slot, and a game-folder path for a picture a script
 * names. Offsets stored as text become integers through textToInt.
 */
#include "scripting/StatusLook.h"

#include "battle/NumberText.h"
#include "characters/PersonInfo.h"
#include "platform/AppFolder.h"
#include "scripting/ScriptLimits.h"
#include "scripting/ScriptTexts.h"

namespace quorvel::scripting {

battle::FigureLook statusLook(const ActualStatus& status) {
    return {status.figure,   status.shadow, status.strip, status.portrait, battle::textToInt(status.shadowLeft),
            battle::textToInt(status.shadowTop)};
}

battle::FigureLook ownLook(const PersonInfo& info, int side, int slot) {
    return {info.at(side, slot, cell::personmini),
            info.at(side, slot, cell::personsmalldown),
            info.at(side, slot, cell::personf),
            info.at(side, slot, cell::personbig),
            battle::textToInt(info.at(side, slot, cell::smalldownleft)),
            battle::textToInt(info.at(side, slot, cell::smalldowntop))};
}

// When normalising yields an empty path, the cut text is returned as written, so the screen still
// receives the name and can report it.
std::string scriptPicture(const std::string& piece) {
    std::string written = cutText(piece, kMaxScriptTextCharacters);
    std::string path = AppFolder::normalise(written);
    return path.empty() ? written : path;
}

}  // namespace quorvel::scripting
