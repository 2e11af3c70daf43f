#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "WindowMatchGame.h"
#include "battle/Battle.h"
#include "battle/CardBoard.h"
#include "support/BattleInternals.h"

namespace quorvel::test {

// The game as main.cpp wires it, in brawls of 30 cards, its window on the screen: the board
// looked at as drawn, with the cards of a side's row taken off it or left on.
class BrawlBoardGame : public WindowMatchGame {
protected:
    BrawlBoardGame() {
        settings->brawlBox->setChecked(true);
        settings->brawlCount->setText("30");
        window.show();
    }

    const battle::BattleState& state() { return match->battle()->state(); }
    BattleBoard& board() { return match->board(); }
    battle::Battle& battle() { return const_cast<battle::Battle&>(*match->battle()); }
    battle::BattleInternals internals() { return battle::BattleInternals(battle()); }
    bool settled() { return !match->battle()->slideRunning() && !internals().board().aligning(); }

    // The player's or the computer's cards in a place, in their row's order.
    std::vector<int> row(int side, int place) {
        const battle::BattleState& s = state();
        std::vector<int> rows;
        for (int r = 1; r <= s.cardRows.last; ++r)
            if (s.cards[r].owner == side && s.cards[r].place == place && board().card(r).isVisible()) rows.push_back(r);
        std::sort(rows.begin(), rows.end(), [&](int a, int b) { return s.cards[a].order < s.cards[b].order; });
        return rows;
    }
    // The window as drawn, and as drawn with `cards` taken off it.
    std::pair<QImage, QImage> withAndWithout(const std::vector<int>& cards) {
        const QImage with = window.grab().toImage();
        for (int r : cards) board().card(r).hide();
        const QImage without = window.grab().toImage();
        for (int r : cards) board().card(r).show();
        return {with, without};
    }
    // Whether `place` (in the window) looks the same in both pictures.
    static bool same(const std::pair<QImage, QImage>& shots, QRect place) {
        return shots.first.copy(place) == shots.second.copy(place);
    }
    QRect inWindow(const QWidget& w, QRect part) { return part.translated(w.mapTo(&window, QPoint(0, 0))); }
    QRect inWindow(const QWidget& w) { return inWindow(w, w.rect()); }
};

}  // namespace quorvel::test
