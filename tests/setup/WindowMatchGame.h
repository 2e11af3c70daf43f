#pragma once

#include "../presentation/PlayerMouse.h"
#include "GameFixture.h"

namespace quorvel::test {

// The game as main() builds it, on the sample characters and the game's own pictures and scripts,
// at its mode-select page.
class WindowMatchGame : public GameFixture {
protected:
    WindowMatchGame() : GameFixture(Folder::GameData) { startToModeSelect(); }

    // One against one with 金鈴 on the player's side (whose scripts a test may have rewritten), picked
    // as the player picks it on the mode-select page; `start`: the match started too.
    bool goldbellOneAgainstOne(bool start = true) {
        if (!mouse::click(modeSelect->option(1))) return false;
        modeSelect->chooseName(1, 1, modeSelect->nameList(1, 1).findText(QStringLiteral("金鈴")));
        return !start || (mouse::click(modeSelect->startButton()) && match->battle());
    }
};

}  // namespace quorvel::test
