#pragma once

#include <functional>

#include "platform/Scheduler.h"

namespace quorvel::battle {

// A small figure fading out or in on the board, as the board's figure does it and as a battle
// without a window must time it: the figure and its shadow each have an opacity 0..100; a fade-out
// lowers each that is not 0 by 1 every 10 ms until both are 0, a fade-in raises each that is not
// 100 by 2 (stopping at 100) until both are 100. How long a fade takes thus depends on where the
// opacities stand when it starts. The two fades run on timers of their own and may run together,
// each ending by its own test; a fade asked for while the same fade runs goes on, and both callers
// hear when it ends.
class FigureFade {
public:
    using Done = std::function<void()>;
    static constexpr int kTickMs = 10;
    enum Part { Figure = 0, Shadow = 1 };
    // Where the two opacities are kept: the board's pictures, or two numbers without a window.
    struct Opacities {
        std::function<int(Part)> get;
        std::function<void(Part, int)> set;
    };

    FigureFade(Scheduler& scheduler, Opacities opacities);

    void fadeOut(Done done);
    void fadeIn(Done done);
    bool fadingOut() const { return out_.isEnabled(); }
    bool fadingIn() const { return in_.isEnabled(); }
    // Told as a fade ends, before its callers hear it (true for a fade-out).
    std::function<void(bool out)> ended;

private:
    void outTick();
    void inTick();
    void end(ScopedTimer& timer, Done& done, bool out);

    Opacities opacities_;
    ScopedTimer out_;
    ScopedTimer in_;
    Done outDone_;
    Done inDone_;
};

}  // namespace quorvel::battle
