#pragma once

#include <functional>
#include <memory>
#include <string>

#include "battle/BattleState.h"
#include "presentation/CutInWindow.h"

namespace quorvel {

// The two cut-in windows of a battle (the player's at the left edge, the computer's at the right)
// and what a skill's cut-in command asks of them: show the picture, swap in the second picture
// when the command may go on, and report each step.
class CutInScreens {
public:
    CutInScreens(QWidget& mainWindow, Scheduler& scheduler, const AppFolder& folder,
                 CutInWindow::Placement placement = CutInWindow::placementForPlatform());

    // `second` "0" (or empty) keeps the first picture. `step` hears 0, 1 and 2 as the flags rise.
    // A new cut-in of a side whose window is still open first lets the earlier command go on, so
    // no command waits for a window that was taken from it. `origin` names the command's script
    // in the note of a picture that cannot be shown.
    void show(int side, const std::string& picture, const std::string& second, const std::string& origin,
              std::function<void(int)> step);

    CutInWindow& window(int side) { return side == 1 ? *us_ : *com_; }
    void setSound(std::function<void()> sound);
    void setCloseQuestion(std::function<bool()> ask);

private:
    // The command a window is showing for, and the next step it has not yet heard.
    struct Run {
        std::function<void(int)> step;
        int next = 3;
    };
    battle::PerSide<Run> runs_{};
    std::unique_ptr<CutInWindow> us_;
    std::unique_ptr<CutInWindow> com_;
};

}  // namespace quorvel
