#pragma once

#include <string>

#include "ScriptWorld.h"
#include "match/HeadlessMatch.h"
#include "support/BattleInternals.h"

namespace quorvel::scripting::testing {

// A whole headless battle, the computer playing both sides, between characters whose skill
// scripts the test writes into a throw-away game folder.
struct ScriptedBattle {
    explicit ScriptedBattle(battle::GameOptions game = withAutoPlay(), std::uint64_t seed = 3, ScriptOptions options = {})
        : root(ScriptWorld::uniqueFolder()),
          random(seed),
          match(std::move(game), random,
                {(std::filesystem::create_directories(root), AppFolder(root)), dialogs, info, files}, options),
          scripts(*match.scripts()) {
        scripts.setTrace([this](const std::string& line) { trace += line + "\n"; });
    }
    ~ScriptedBattle() { std::filesystem::remove_all(root); }

    static battle::GameOptions withAutoPlay() {
        battle::GameOptions game;
        game.autoPlay = true;
        return game;
    }

    // Gives the character at (side, slot) the skill `number` (1..8), lit from the start.
    void skill(int side, int slot, int number, const std::string& id, const std::string& text) {
        const std::string folder = "c" + std::to_string(side) + std::to_string(slot);
        info.at(side, slot, cell::personengname) = folder;
        files.at(side, slot, number, 1) = id;
        files.at(side, slot, number, 2) = id + ".qvevs";
        info.at(side, slot, cell::kSkillGroup, number, number <= 4 ? cell::kActiveSkillIdLayer : cell::kPassiveSkillIdLayer) = id;
        const auto path = root / "character" / folder / (id + ".qvevs");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        lit.push_back({side, slot, number});
    }

    // Seats one character a side with these values and plays until the end page or the limit.
    bool play(int hp, int atk, int def, std::int64_t limitMs = 2LL * 60 * 60 * 1000) {
        battle::TeamSetup teams;
        teams.us.push_back({"us", hp, atk, def, 1});
        teams.com.push_back({"com", hp, atk, def, 1});
        // The lamps are lit once the scripts have started, before the first turn.
        match.match.start(teams);
        for (const auto& [side, slot, number] : lit)
            internals(match.battle).state().skillLamp[side][slot][number][1] = 1;
        match.match.startFirstTurn();
        return match.runToEnd(limitMs);
    }

    struct Lit {
        int side, slot, number;
    };
    std::filesystem::path root;
    RecordingDialogs dialogs;
    Random random;
    PersonInfo info;
    PersonSkillFiles files;
    HeadlessMatch match;
    ScriptSystem& scripts;
    std::vector<Lit> lit;
    std::string trace;
};

}  // namespace quorvel::scripting::testing
