/*
 * Counts the 10 ms ticks the dice display takes for one roll, so a display without a screen waits
 * exactly as long. The count adds the portrait's slide in, the die-by-die reveal, the pause, the
 * success fade-in, the pair cancelling, the hold and final fade, and the slide out. The slides are
 * stepped through as the display moves the portrait, and the other phases are bounded by the
 * header's limits.
 */
#include "battle/DiceTiming.h"

#include <algorithm>

#include "battle/NumberText.h"

namespace quorvel::battle::dice {

int revealLastIndex(int usTotal, int comTotal) { return std::min(std::max(usTotal, comTotal), kMaxRevealIndex); }

int successDiceLaidOut(int successes) { return std::clamp(successes, 0, kMaxSuccessDice); }

int cancelledPairs(int usTrue, int comTrue) { return std::clamp(std::min(usTrue, comTrue), 0, kMaxCancelledPairs); }

PortraitPath portraitPath(int attacker, int width, bool leftZero) {
    // For example a width of 5775 gives 2887.5, which rounds half-even to 2888.
    const int half = roundHalfEven(width / 2.0);
    PortraitPath p;
    if (attacker == 1) {
        // Attacker 1 stops centred at 2580, or at 0 when that would cross the left edge or
        // leftZero is set: width 5775 gives 2580 - 2888 < 0, so 0, and a step of round(5775 / 20)
        // = 289.
        p.target = (2580 - half >= 0 && !leftZero) ? 2580 - half : 0;
        p.step = roundHalfEven((width + p.target) / 20.0);
    } else {
        p.target = 8760 - half;
        // The other attacker stops centred at 8760 but never past flush right: width 5775 gives
        // 5872, so the target is 11340 - 5775 = 5565 and the step round(5775 / 20) = 289.
        if (kDisplayWidth - width <= p.target || leftZero) p.target = kDisplayWidth - width;
        p.step = roundHalfEven((kDisplayWidth - p.target) / 20.0);
    }
    return p;
}

int portraitInTicks(int attacker, int width, bool leftZero) {
    const PortraitPath p = portraitPath(attacker, width, leftZero);
    // A zero step would never arrive, so the slide counts as a single tick.
    if (p.step <= 0) return 1;
    int left = attacker == 1 ? -width : kDisplayWidth;
    int ticks = 1;  // the tick that notices the arrival
    if (attacker == 1) {
        // The last move is clamped so the portrait lands exactly on the target.
        for (; left < p.target; ++ticks) left = (p.target - left < p.step) ? p.target : left + p.step;
    } else {
        for (; left > p.target; ++ticks) left = (left - p.target < p.step) ? p.target : left - p.step;
    }
    return ticks;
}

int portraitOutTicks(int attacker, int width, bool leftZero) {
    const PortraitPath p = portraitPath(attacker, width, leftZero);
    if (p.step <= 0) return 1;
    int left = p.target;
    int ticks = 1;  // the end tick
    if (attacker == 1) {
        // The slide out may overshoot; it ends once the portrait is wholly off the display.
        for (; left > -width; ++ticks) left -= p.step;
    } else {
        for (; left < kDisplayWidth; ++ticks) left += p.step;
    }
    return ticks;
}

int displayTicks(int usTotal, int comTotal, int usTrue, int comTrue, int attacker, int portraitWidth,
                 bool leftZero) {
    // Example: totals 10 and 7, successes 4 and 3, attacker 1, width 5775: 21 ticks in, 5 * 11 =
    // 55 reveal, 101 pause, 6 fade-in, 8 * 3 = 24 cancelling, 141 hold and fade, 21 out, 369 ticks
    // in all.
    const int last = revealLastIndex(usTotal, comTotal);
    const int pairs = cancelledPairs(usTrue, comTrue);
    return portraitInTicks(attacker, portraitWidth, leftZero)  //
           + kTicksPerIndex * (last + 1)                       // reveal, index 0 included
           + kPauseTicks + 1                                   // pause, then the tick that starts the fade-in
           + kFadeInTicks + 1                                  // success dice fade in (the dimming runs alongside)
           + (pairs > 0 ? kTicksPerPair * pairs : 1)           // pair cancelling
           + kHoldTicks + kFinalFadeTicks + 1                  // hold, final fade, hand-over
           + portraitOutTicks(attacker, portraitWidth, leftZero);
}

}  // namespace quorvel::battle::dice
