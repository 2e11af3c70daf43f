#pragma once

#include <string>

#include "ScriptWorld.h"
#include "scripting/ScriptIndex.h"
#include "support/BattleInternals.h"

namespace quorvel::scripting::testing {

// Runs lists at an event code as a buff of side 1's front character (never skipped by the lit
// rule), or as another script when the test says so.
struct CommandWorld : ScriptWorld {
    explicit CommandWorld(int members = 3, battle::GameOptions game = {}, ScriptOptions options = {})
        : ScriptWorld(std::move(options), std::move(game)) {
        start(members);
    }
    battle::BattleState& b() { return internals(battle).state(); }
    const battle::StepAdjustments& adjusted() { return internals(battle).state().adjustments; }
    void run(const std::string& list, int code, int side = 1) { run(list, code, ScriptId::ofBuff(side, 1, 1)); }
    void run(const std::string& list, int code, const ScriptId& script) {
        const int depth = scripts.openFrame();
        scripts.state().frames[static_cast<std::size_t>(depth)].position = 1;
        scripts.RunCommandList(list, script, code, depth);
        scripts.closeFrame();
    }
    std::string fatal(const std::string& list, int code, int side = 1) {
        try {
            run(list, code, side);
        } catch (const ScriptFatal& e) {
            return e.what();
        }
        return "";
    }
};

}  // namespace quorvel::scripting::testing
