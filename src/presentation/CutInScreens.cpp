/*
 * Routes each side's cut-in to its own window and keeps a Run per side, which holds the command's
 * step callback and the next flag it has yet to hear; this lets a command cut short by a new
 * cut-in still receive its remaining steps.
 */
#include "presentation/CutInScreens.h"

#include <utility>

namespace quorvel {

CutInScreens::CutInScreens(QWidget& mainWindow, Scheduler& scheduler, const AppFolder& folder,
                           CutInWindow::Placement placement)
    : us_(std::make_unique<CutInWindow>(1, mainWindow, scheduler, folder, placement)),
      com_(std::make_unique<CutInWindow>(2, mainWindow, scheduler, folder, placement)) {}

void CutInScreens::show(int side, const std::string& picture, const std::string& second, const std::string& origin,
                        std::function<void(int)> step) {
    // Any side other than 1 goes to the computer's window.
    const int s = side == 1 ? 1 : 2;
    CutInWindow& w = window(s);
    Run& run = runs_[s];
    // The earlier command hears the steps from its next up to 2; a fresh Run's next of 3 means it
    // hears none.
    Run earlier = std::exchange(run, Run{std::move(step), 0});
    for (int n = earlier.next; n <= 2; ++n)
        if (earlier.step) earlier.step(n);
    w.onFlag = [this, &w, s, second, origin](CutInWindow::Flag flag) {
        if (flag == CutInWindow::SecondPicture && !second.empty() && second != "0") w.showSecondPicture(second, origin);
        Run& current = runs_[s];
        current.next = flag + 1;
        // Copied: the step may start the next cut-in of this side, which replaces the run.
        if (auto step = current.step) step(flag);
    };
    w.prepare(picture, origin);
}

void CutInScreens::setSound(std::function<void()> sound) {
    us_->playSound = sound;
    com_->playSound = std::move(sound);
}

void CutInScreens::setCloseQuestion(std::function<bool()> ask) {
    us_->closeQuestion = ask;
    com_->closeQuestion = std::move(ask);
}

}  // namespace quorvel
