#pragma once

#include <functional>
#include <memory>

#include "battle/BattleState.h"
#include "battle/BattleView.h"
#include "platform/Scheduler.h"

namespace quorvel::battle {

// The two small figures on the distance strip: where each stands (its left edge, twips) and its
// slide, 100 twips every 10 ms, into its bay at its end of the strip or out of sight. The
// player's bay ends 1440 twips from the left edge, the computer's begins 1440 from the window's
// right edge; a figure wider than its bay stands flush with the edge. The window moves the
// pictures where `moved` says; the headless screen keeps the same places, so that its battles
// wait as long as the window's.
class StripFigureSlides {
public:
    static constexpr int kTickMs = 10;
    static constexpr int kStep = 100;
    static constexpr int kBay = 1440;

    // `innerWidth` is the window's inner width, where the computer's figure waits out of sight.
    StripFigureSlides(Scheduler& scheduler, int innerWidth);

    // The width of the side's figure picture as loaded; the place stays.
    void setWidth(int side, int width);
    // A new picture of the given width takes the old one's standing: in its bay it stands in its
    // bay, out of sight it stays out of sight; part-way it stays where it is. The next slide then
    // takes as long as it would have, as on a screen that does not read the pictures.
    void takeWidth(int side, int width);
    int width(int side) const { return state(side).width; }
    int left(int side) const { return state(side).left; }
    // Moves the figure at once; a running slide goes on from there.
    void setLeft(int side, int left);
    // Just out of sight at the side's end of the strip.
    void putOut(int side);
    // Where the side's slide-in ends.
    int bay(int side) const;

    // Each side slides by its mode (Stay leaves it alone); `arrived` hears each side whose
    // slide-in ends. A mode given while a slide runs takes over at its next tick.
    void start(FigureMove us, FigureMove com, std::function<void(int side)> arrived);
    void stop();
    bool sliding(int side) const { return state(side).timer->isEnabled(); }

    // The side's figure has a new left.
    std::function<void(int side, int left)> moved;

private:
    struct Figure {
        int left = 0;
        int width = 0;
        FigureMove mode = FigureMove::Stay;
        std::unique_ptr<ScopedTimer> timer;
    };
    Figure& state(int side) { return figures_[side]; }
    const Figure& state(int side) const { return figures_[side]; }
    void tick(int side);
    void place(int side, int left);
    int outOfSight(int side) const;

    int innerWidth_;
    PerSide<Figure> figures_;
    std::function<void(int)> arrived_;
};

}  // namespace quorvel::battle
