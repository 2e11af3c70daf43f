#pragma once

#include <filesystem>
#include <memory>

#include "GameFixture.h"
#include "setup/WindowMatch.h"

namespace quorvel::test {

// The game as main.cpp wires it, on the sample characters and the game's own pictures and scripts.
class WindowMatchGame : public GameFixture {
protected:
    WindowMatchGame() {
        std::filesystem::copy(std::filesystem::path(QUORVEL_SOURCE_DIR) / "data", root,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        runBattle = [this](const PreparedMatch& m) { match->run(m); };
        startToModeSelect();
        match = std::make_unique<WindowMatch>(
            WindowMatch::Services{window, scheduler, audio, *sounds, *records, dialogs, random, folder});
        match->onAbandoned = [this] { startup->returnToMenu(); };
    }
    ~WindowMatchGame() override { match.reset(); }

    std::unique_ptr<WindowMatch> match;
};

}  // namespace quorvel::test
