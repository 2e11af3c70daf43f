#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "battle/BattleView.h"
#include "platform/Scheduler.h"

namespace quorvel {

class BattleBoard;

// Moves card widgets on the board tick by tick: the one card slide of the board, and row
// re-alignments, several of which may run at once. Where a card ends is the engine's word; the
// animator only moves it there and reports when it is done.
class CardAnimator {
public:
    using Done = std::function<void()>;
    static constexpr int kTickMs = 10;

    CardAnimator(BattleBoard& board, Scheduler& scheduler);

    // The slide of one card from `from` to `to`, landing on tick `ticks`: on each tick before that
    // the card moves a twelfth of the distance, as the engine counted its ticks.
    void slide(int row, battle::CardPosition from, battle::CardPosition to, int ticks, Done done);
    void align(const std::vector<battle::CardSlide>& moves, int ticks, Done done);
    bool sliding() const;
    // Where a card is now, in twips.
    battle::CardPosition position(int row) const;
    void place(int row, battle::CardPosition at);
    // Ends every animation without reporting (a new match).
    void stopAll();

private:
    struct Move {
        int row;
        battle::CardPosition from;
        battle::CardPosition to;
    };
    struct Run {
        Run(Scheduler& scheduler, CardAnimator& owner);
        std::vector<Move> moves;
        int ticks = 0;
        int done = 0;
        bool slide = false;
        Done finished;
        ScopedTimer timer;
        void tick(CardAnimator& owner);
    };
    Run& freeRun(std::vector<std::unique_ptr<Run>>& pool);

    BattleBoard& board_;
    Scheduler& scheduler_;
    std::unique_ptr<Run> slide_;
    std::vector<std::unique_ptr<Run>> aligns_;
    std::vector<battle::CardPosition> positions_;
};

}  // namespace quorvel
