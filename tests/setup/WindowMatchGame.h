#pragma once

#include <filesystem>
#include <memory>

#include "../presentation/PlayerMouse.h"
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

    // One against one with 金鈴 on the player's side (whose scripts a test may have rewritten), picked
    // as the player picks it on the mode-select page; `start`: the match started too.
    bool goldbellOneAgainstOne(bool start = true) {
        if (!mouse::click(modeSelect->option(1))) return false;
        modeSelect->chooseName(1, 1, modeSelect->nameList(1, 1).findText(QStringLiteral("金鈴")));
        return !start || (mouse::click(modeSelect->startButton()) && match->battle());
    }

    std::unique_ptr<WindowMatch> match;
};

}  // namespace quorvel::test
