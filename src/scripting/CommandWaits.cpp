// How a waiting command is resumed, and the follow-up run of the issuing script.
#include "scripting/CommandWaits.h"

#include <algorithm>

#include "battle/Battle.h"
#include "battle/PhaseEvent.h"
#include "scripting/ScriptIndex.h"
#include "scripting/ScriptSystem.h"

namespace quorvel::scripting {

namespace {

// A card's landing is not among these: the command that moved the card hears it itself, since
// the finish code names only the kind of command and two of a kind may wait at once.
class CommandResumes : public battle::BattleHooks {
public:
    explicit CommandResumes(ScriptSystem& system) : system_(system) {}

    void handAligned(int side, battle::HandAlignFinish) override { system_.handClosed(side); }

private:
    ScriptSystem& system_;
};

}  // namespace

std::unique_ptr<battle::BattleHooks> makeCommandResumes(ScriptSystem& system) {
    return std::make_unique<CommandResumes>(system);
}

void ScriptSystem::resumeCommand(int depth, const std::string& name, int step) {
    if (depth < 1 || depth > state_.depth()) return;
    auto& frame = state_.frames[static_cast<std::size_t>(depth)];
    if (frame.command != name || frame.step != 0) return;
    frame.step = step;
    state_.handWaits.erase(depth);
}

std::function<void(bool moved)> ScriptSystem::awaitHandClosing(int depth, const std::string& name, int side, int step) {
    state_.handWaits[depth] = {side, step, false};
    return [this, depth, name, side, step](bool moved) {
        const auto wait = state_.handWaits.find(depth);
        if (wait == state_.handWaits.end() || wait->second.side != side || wait->second.step != step) return;
        if (moved)
            wait->second.left = true;
        else
            resumeCommand(depth, name, step);
    };
}

void ScriptSystem::handClosed(int side) {
    // Copied: a resumed frame leaves the map.
    const auto waits = state_.handWaits;
    for (const auto& [depth, wait] : waits)
        if (wait.side == side && wait.left && depth <= state_.depth())
            resumeCommand(depth, state_.frames[static_cast<std::size_t>(depth)].command, wait.step);
}

void ScriptSystem::RunFollowUp(const ScriptId& issuer, int depth, int code, const std::vector<int>& arguments) {
    const int side = issuer.side;
    const int record = issuer.slot;
    const int position = state_.frames[static_cast<std::size_t>(depth)].position;
    const FrameScope opened(*this);
    const int d = opened.depth();
    if (record < 1 || record > 3) return;
    switch (issuer.kind) {
        case ScriptKind::ActiveSkill:
            ActiveSkillTrigger(side, record, issuer.skill, code, position, arguments, d);
            break;
        case ScriptKind::PassiveSkill:
            PassiveSkillTrigger(side, record, issuer.skill, code, position, arguments, d);
            break;
        case ScriptKind::ActualStatus:
            ActualStatusScriptTrigger(side, record, code, position, arguments, d);
            break;
        case ScriptKind::Buff: {
            const auto& names = catalogue_.buffNames();
            const auto k = static_cast<std::size_t>(issuer.buff);
            // A buff is asked only while the character still holds it.
            if (k < names.size()) {
                const auto& buffs = state_.statusCollections[side][record];
                const std::string key = asciiLower(names[k]);
                if (std::any_of(buffs.begin(), buffs.end(),
                                [&](const Buff& b) { return asciiLower(b.identifier) == key; }))
                    BuffScriptTrigger(side, record, names[k], code, position, arguments, d);
            }
            break;
        }
        case ScriptKind::None:
            break;
    }
}

}  // namespace quorvel::scripting
