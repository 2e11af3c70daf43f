// What the battle screen shows of buffs and actual statuses: the status icons of the character
// cards and the look of the front figures; and the holy-water release of buffs.
#include <algorithm>

#include "battle/Battle.h"
#include "battle/NumberText.h"
#include "battle/ScriptOperations.h"
#include "characters/PersonInfo.h"
#include "scripting/BuffCollection.h"
#include "scripting/ScriptIndex.h"
#include "scripting/ScriptSystem.h"
#include "scripting/StatusLook.h"

namespace quorvel::scripting {

namespace {

// What named a buff's icon, for the note of a picture that is not there: the buff's main(4), in
// the file it was given from.
std::string buffIconOrigin(const ScriptCatalogue& catalogue, const std::string& identifier) {
    std::string origin = "main(4) of buff \"" + identifier + "\"";
    const auto& names = catalogue.buffNames();
    const auto k = std::find(names.begin() + 1, names.end(), identifier) - names.begin();
    if (k < static_cast<std::ptrdiff_t>(names.size()))
        origin += " in " + catalogue.scriptFile(buffEngineIndex(static_cast<int>(k)));
    return origin;
}

}  // namespace

std::vector<battle::PhaseEvents::HeldBuff> ScriptSystem::buffsOf(int side, int slot) const {
    std::vector<HeldBuff> out;
    if (side < 1 || side > 2 || slot < 1 || slot > 3) return out;
    for (const Buff& buff : state_.statusCollections[side][slot])
        out.push_back({buff.identifier, buff.value, buff.total, buff.imagePath});
    return out;
}

void ScriptSystem::PersonStatusIconsRefresh(int side) {
    const battle::BattleState& b = battleState();
    for (int position = 1; position <= b.teamState[side].members && position <= 3; ++position) {
        const int slot = b.slotAt(side, position);
        if (slot < 1 || slot > 3) continue;
        std::vector<battle::StatusIcon> icons;
        for (const Buff& buff : state_.statusCollections[side][slot])
            icons.push_back(
                {buff.imagePath, buff.value, buff.total, true, buffIconOrigin(catalogue_, buff.identifier)});
        view().showStatuses(side, slot, icons);
    }
}

void ScriptSystem::PersonBuffRemoveFlagged(int side, int position) {
    const int slot = battleState().slotAt(side, position);
    if (slot < 1 || slot > 3) return;
    auto& buffs = state_.statusCollections[side][slot];
    const std::vector<std::string> asked = buffIdentifiers(buffs);
    if (!asked.empty()) {
        BuffRemoveCheckAll(side, position);
        removeUnkeptBuffs(buffs, asked, state_.buffKeepFlags);
    }
    PersonStatusIconsRefresh(side);
}

void ScriptSystem::showFrontLook(int side, int slot) {
    const ActualStatus& status = state_.actualStatus[side][slot];
    showLook(side, !status.name.empty() && status.complete == "1" ? statusLook(status) : ownLook(info_, side, slot));
}

void ScriptSystem::showLook(int side, const battle::FigureLook& look) {
    if (!ops().setBattleImage(side, look.portrait).ok()) return;
    view().showFigureLook(side, look);
    // The figures are placed anew for the new pictures.
    ops().placeFiguresAgain();
}

void ScriptSystem::FrontHooks::frontChanged(int side) {
    const int slot = system.battleState().frontSlot(side);
    if (slot >= 1 && slot <= 3) system.showFrontLook(side, slot);
}

}  // namespace quorvel::scripting
