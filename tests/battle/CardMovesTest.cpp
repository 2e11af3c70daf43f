#include "BattleFixture.h"
#include "battle/BoardLayout.h"
#include "battle/CardBoard.h"
#include "support/BattleInternals.h"

namespace quorvel::battle::testing {
namespace {

TEST(CardMoves, HandAndFieldTargets) {
    BattleFixture f;
    struct Case {
        int side;
        int count;
        int left;
        int top;
    };
    for (const Case c : {Case{1, 1, 2640, 6700}, Case{1, 9, 9840, 6700}, Case{1, 10, 2640, 7500}, Case{1, 12, 4440, 7500},
                         Case{2, 1, 10560, -600}, Case{2, 5, 10560 - 4 * 240, -600}}) {
        f.s().handCount[c.side] = c.count;
        const CardPosition at = internals(f.battle).board().handTarget(c.side);
        EXPECT_EQ(at.left, c.left) << c.side << "/" << c.count;
        EXPECT_EQ(at.top, c.top) << c.side << "/" << c.count;
    }
    f.s().fieldCount = {1, 3};
    EXPECT_EQ(internals(f.battle).board().playTarget(1).left, 5260);
    EXPECT_EQ(internals(f.battle).board().playTarget(1).top, 4840);
    EXPECT_EQ(internals(f.battle).board().playTarget(2).left, 6260);
    EXPECT_EQ(internals(f.battle).board().playTarget(2).top, 1120);
    // With no card on the field the target is the first field place, never somewhere stale.
    f.s().fieldCount = {};
    EXPECT_EQ(internals(f.battle).board().playTarget(1).left, fieldSlot(1, 1, 1).left);
    EXPECT_EQ(internals(f.battle).board().playTarget(1).top, fieldSlot(1, 1, 1).top);
}

// Up to the count its places hold a row stands at its own places; past it every card of the row
// is spaced evenly, each keeping a strip of its own in sight, where it hides nothing the player
// reads.
TEST(CardMoves, RowsPastTheirPlacesAreSpacedEvenlyOnTheBoard) {
    // The player's hand: a line of nine at 900 twips, then a second line risen to Top 7500, so that
    // the top of each card stands above the message log (from Top 8100), at 900 twips while its
    // cards fit before the OK picture (from Left 8040), spaced evenly up to it past that.
    EXPECT_EQ(handRoom(kPlayer), 15);
    for (int count = 1; count <= 60; ++count) {
        EXPECT_EQ(handOverLog(count), count > 9) << count;
        for (int k = 1; k <= std::min(count, 9); ++k) EXPECT_EQ(handSlot(kPlayer, k, count).left, 2640 + 900 * (k - 1));
        for (int k = 10; k <= count; ++k) {
            const CardPosition at = handSlot(kPlayer, k, count);
            EXPECT_EQ(at.top, 7500) << k << "/" << count;
            EXPECT_LE(at.left + kCardWidth, 8040) << k << "/" << count;
            if (count <= 15) {
                EXPECT_EQ(at.left, 2640 + 900 * (k - 10)) << k << "/" << count;
            } else if (k > 10) {
                EXPECT_GE(at.left - handSlot(kPlayer, k - 1, count).left, (8040 - kCardWidth - 2640) / (count - 10));
            }
        }
        // Crowded, the second line still starts under the first place and ends right before OK.
        if (count > 15) {
            EXPECT_EQ(handSlot(kPlayer, 10, count).left, 2640) << count;
            EXPECT_EQ(handSlot(kPlayer, count, count).left, 8040 - 810) << count;
        }
    }
    // The computer's hand: 240 twips apart from the right while its 45 places last.
    EXPECT_EQ(handRoom(kComputer), 45);
    EXPECT_EQ(handSlot(kComputer, 45, 45).left, 0);
    for (int count : {46, 60}) {
        EXPECT_EQ(handSlot(kComputer, 1, count).left, 10560) << count;
        EXPECT_EQ(handSlot(kComputer, count, count).left, 0) << count;
        for (int k = 1; k <= count; ++k) {
            const int left = handSlot(kComputer, k, count).left;
            EXPECT_GE(left, 0) << k << "/" << count;
            EXPECT_LE(left + kSmallCardWidth, kBoardWidth) << k << "/" << count;
            if (k > 1) {
                EXPECT_LT(left, handSlot(kComputer, k - 1, count).left) << k << "/" << count;
            }
        }
    }
    // The player's field row: 980 twips apart, newest rightmost, while its 11 places last.
    EXPECT_EQ(fieldRoom(kPlayer), 11);
    EXPECT_EQ(fieldSlot(kPlayer, 1, 3).left, 5260 - 960);
    EXPECT_EQ(fieldSlot(kPlayer, 3, 3).left, 6260);
    EXPECT_EQ(fieldSlot(kPlayer, 1, 11).left, 460);
    EXPECT_EQ(fieldSlot(kPlayer, 11, 11).left, 10260);
    for (int count : {12, 20, 31}) {
        for (int i = 1; i <= count; ++i) {
            const CardPosition at = fieldSlot(kPlayer, i, count);
            EXPECT_GE(at.left, 0) << i << "/" << count;
            EXPECT_LE(at.left + kCardWidth, kBoardWidth) << i << "/" << count;
            EXPECT_EQ(at.top, 4840);
            if (i > 1) {
                EXPECT_GE(at.left - fieldSlot(kPlayer, i - 1, count).left, (kBoardWidth - kCardWidth) / (count - 1));
            }
        }
    }
    // The computer's field row keeps between the player's passive skills and deck count (to Left
    // 2535) and the computer's passive skills and the step label (from Left 8760): at its own
    // places while its six fit there, spaced evenly between the two past that.
    EXPECT_EQ(fieldRoom(kComputer), 6);
    EXPECT_EQ(fieldSlot(kComputer, 1, 6).left, 5260 - 5 * 480);
    EXPECT_EQ(fieldSlot(kComputer, 6, 6).left, 5260 + 5 * 500);
    for (int count = 1; count <= 31; ++count) {
        EXPECT_GE(fieldSlot(kComputer, 1, count).left, 2535) << count;
        EXPECT_LE(fieldSlot(kComputer, count, count).left + kCardWidth, 8760) << count;
        for (int i = 2; i <= count; ++i) {
            EXPECT_EQ(fieldSlot(kComputer, i, count).top, 1120);
            if (count > 6) {
                EXPECT_GE(fieldSlot(kComputer, i, count).left - fieldSlot(kComputer, i - 1, count).left,
                          (8760 - kCardWidth - 2535) / (count - 1));
            }
        }
        if (count > 6) {
            EXPECT_EQ(fieldSlot(kComputer, 1, count).left, 2535) << count;
            EXPECT_EQ(fieldSlot(kComputer, count, count).left + kCardWidth, 8760) << count;
        }
    }
}

TEST(CardMoves, SlideStepsAreATwelfthCutTowardZero) {
    struct Case {
        CardPosition from;
        int dx, dy;
    };
    for (const Case c : {Case{{2640, 6700}, -200, -478}, Case{{5260, 4840}, -418, -323}}) {
        EXPECT_EQ(slideStep(kDeckPoint.left - c.from.left), c.dx);
        EXPECT_EQ(slideStep(kDeckPoint.top - c.from.top), c.dy);
    }
    EXPECT_EQ(slideStep(11), 0);
    EXPECT_EQ(slideStep(-13), -1);
    EXPECT_EQ(slideStep(12), 1);
    // A card moving straight down lands on its first tick; a long slide takes twelve.
    EXPECT_EQ(slideTicks({240, 960}, {240, 6700}, 0, 478), 1);
    EXPECT_EQ(slideTicks({2640, 6700}, kDeckPoint, -200, -478), 12);
}

TEST(CardMoves, SortKeepsItsSwapOrderForEqualKeys) {
    BattleFixture f;
    CardTable& t = f.s().cards;
    const int rows[3] = {4, 7, 9};
    const int orders[3] = {5, 5, 3};
    for (int i = 0; i < 3; ++i) {
        t[rows[i]].owner = 1;
        t.setPlace(rows[i], kInHand);
        t[rows[i]].order = orders[i];
    }
    internals(f.battle).board().handSort(1);
    const auto& list = f.s().cardSortBuffer[2];
    EXPECT_EQ(list[1][1], 9);
    EXPECT_EQ(list[2][1], 7);
    EXPECT_EQ(list[3][1], 4);
    EXPECT_EQ(list[4][1], 0);

    // The computer's hand list also holds its field cards marked to play; its field list only
    // the cards played (mark 2).
    t[20].owner = 2;
    t.setPlace(20, kOnField);
    t.setMark(20, kMarkComputerChosen);
    t[20].order = 1;
    t[21].owner = 2;
    t.setPlace(21, kInHand);
    t[21].order = 2;
    internals(f.battle).board().handSort(2);
    internals(f.battle).board().fieldSort(2);
    EXPECT_EQ(f.s().cardSortBuffer[4][1][1], 20);
    EXPECT_EQ(f.s().cardSortBuffer[4][2][1], 21);
    EXPECT_EQ(f.s().cardSortBuffer[3][1][1], 0);
    EXPECT_EQ(f.s().cardSortBuffer[2][1][1], 9);  // the player's list is untouched
}

// Deals `n` cards into a side's hand and lets them arrive.
void dealTo(BattleFixture& f, int side, int n) {
    for (int i = 0; i < n; ++i) {
        internals(f.battle).board().cardDealFromDeck(side, internals(f.battle).board().pickDeckRow());
        f.scheduler.advance(200);
    }
}

TEST(CardMoves, DiscardSlidesToTheDeckAndTheHandClosesItsGap) {
    BattleFixture f;
    dealTo(f, 1, 4);
    internals(f.battle).board().handSort(1);
    const int second = f.s().cardSortBuffer[2][2][1];
    const int fourth = f.s().cardSortBuffer[2][4][1];
    internals(f.battle).board().setOneStepRow(kPlayer, second);
    internals(f.battle).board().cardDiscard(1, second);
    EXPECT_EQ(f.s().handCount[kPlayer], 3);
    EXPECT_EQ(internals(f.battle).board().leavingOrder(kPlayer), 2);
    f.scheduler.advance(500);
    EXPECT_EQ(f.s().cards[second].place, kDiscarded);
    EXPECT_FALSE(f.s().cardVisible[second]);
    EXPECT_EQ(f.s().cardPos[second].left, 240);
    EXPECT_EQ(f.s().cardPos[fourth].left, 2640 + 2 * 900);
    EXPECT_FALSE(internals(f.battle).board().aligning());
}

TEST(CardMoves, ASecondSlideFinishesTheFirstBeforeItStarts) {
    BattleFixture f;
    std::vector<int> finished;
    f.hooks.onSlideFinish = [&](int code) { finished.push_back(code); };
    const int a = 3, b = 5;
    for (int row : {a, b}) {
        f.s().cards.setPlace(row, kDiscarded);
        f.s().cardPos[row] = kDeckPoint;
    }
    internals(f.battle).board().cardReturnToHand(1, a, SlideFinish::DiscardReturned);
    f.scheduler.advance(30);  // the first card is halfway
    internals(f.battle).board().cardReturnToHand(1, b, SlideFinish::EventCardAhead);
    // The first card is in its place and its own finish action has run.
    EXPECT_EQ(finished, std::vector<int>{22});
    EXPECT_EQ(f.s().cardPos[a].left, 2640);
    EXPECT_EQ(f.s().cardPos[a].top, 6700);
    f.scheduler.advance(500);
    EXPECT_EQ(finished, (std::vector<int>{22, 21}));
    EXPECT_EQ(f.s().cardPos[b].left, 3540);
}

TEST(CardMoves, ADiscardCutShortByAReturnStillHidesItsCardAndAligns) {
    BattleFixture f;
    dealTo(f, 1, 3);
    internals(f.battle).board().handSort(1);
    const int first = f.s().cardSortBuffer[2][1][1];
    const int third = f.s().cardSortBuffer[2][3][1];
    int back = 0;
    for (int row = 1; row <= f.s().deckSize() && back == 0; ++row)
        if (f.s().cards[row].place == kInDeck) back = row;
    f.s().cards.setPlace(back, kDiscarded);
    std::vector<int> finished;
    f.hooks.onSlideFinish = [&](int code) { finished.push_back(code); };

    internals(f.battle).board().setOneStepRow(kPlayer, first);
    internals(f.battle).board().cardDiscard(1, first);
    f.scheduler.advance(30);
    // A command returns a used card while the discarded one is still on its way.
    internals(f.battle).board().cardReturnToHand(1, back, SlideFinish::DiscardReturned);
    EXPECT_TRUE(finished.empty());  // the command is not resumed by the discard's landing
    EXPECT_FALSE(f.s().cardVisible[first]);
    EXPECT_EQ(f.s().cardPos[first].left, 240);
    f.scheduler.advance(500);
    EXPECT_EQ(finished, std::vector<int>{22});
    EXPECT_EQ(f.s().cardPos[third].left, 2640 + 900);  // the hand closed the gap
    EXPECT_EQ(f.s().cardPos[back].left, 2640 + 2 * 900);
}

TEST(CardMoves, ASlideThatAFinishActionStartsIsFinishedToo) {
    BattleFixture f;
    dealTo(f, 1, 2);
    internals(f.battle).board().handSort(1);
    const int first = f.s().cardSortBuffer[2][1][1];
    int a = 0, b = 0;
    for (int row = 1; row <= f.s().deckSize() && b == 0; ++row) {
        if (f.s().cards[row].place != kInDeck) continue;
        f.s().cards.setPlace(row, kDiscarded);
        (a == 0 ? a : b) = row;
    }
    std::vector<int> finished;
    f.hooks.onSlideFinish = [&](int code) {
        finished.push_back(code);
        if (finished.size() == 1) {  // the first return goes on by discarding a hand card
            internals(f.battle).board().setOneStepRow(kPlayer, first);
            internals(f.battle).board().cardDiscard(1, first);
        }
    };
    internals(f.battle).board().cardReturnToHand(1, a, SlideFinish::DiscardReturned);
    f.scheduler.advance(30);
    internals(f.battle).board().cardReturnToHand(1, b, SlideFinish::EventCardAhead);
    EXPECT_EQ(finished, std::vector<int>{22});
    EXPECT_FALSE(f.s().cardVisible[first]);  // the discard landed and hid its card
    EXPECT_EQ(f.s().cardPos[first].left, 240);
    f.scheduler.advance(500);
    EXPECT_EQ(finished, (std::vector<int>{22, 21}));
    EXPECT_EQ(f.s().handCount[kPlayer], 3);
}

TEST(CardMoves, StealMovesACardAcrossAndBothHandsAlign) {
    BattleFixture f;
    dealTo(f, 2, 3);
    dealTo(f, 1, 1);
    internals(f.battle).board().handSort(2);
    const int first = f.s().cardSortBuffer[4][1][1];
    const int third = f.s().cardSortBuffer[4][3][1];
    std::vector<std::pair<int, int>> aligned;
    f.hooks.onHandAlignFinish = [&](int side, int code) { aligned.push_back({side, code}); };
    internals(f.battle).board().cardStealComToUs(first);
    f.scheduler.advance(500);
    EXPECT_EQ(f.s().handCount.values, (std::array<int, 2>{2, 2}));
    EXPECT_EQ(f.s().cards[first].owner, 1);
    EXPECT_EQ(f.s().cardPos[first].left, 2640 + 900);
    EXPECT_EQ(f.s().cardPos[third].left, 10560 - 240);
    EXPECT_EQ(aligned.size(), 1u);
    EXPECT_EQ(aligned[0].first, 2);
}

// The layers above hand the battle codes and words of their own; the battle carries them in its
// types and hands them back as the same numbers, also those it has no name for.
TEST(CardMoves, CodesOfTheLayersReachTheHooksUnchanged) {
    BattleFixture f;
    dealTo(f, 1, 2);
    std::vector<int> finished;
    std::vector<std::pair<int, int>> aligned;
    f.hooks.onSlideFinish = [&](int code) { finished.push_back(code); };
    f.hooks.onHandAlignFinish = [&](int side, int word) { aligned.push_back({side, word}); };

    int back = 0;
    for (int row = 1; row <= f.s().deckSize() && back == 0; ++row)
        if (f.s().cards[row].place == kInDeck) back = row;
    f.s().cards.setPlace(back, kDiscarded);
    internals(f.battle).board().cardReturnToHand(kPlayer, back, SlideFinish{99});
    f.scheduler.advance(500);
    EXPECT_EQ(finished, std::vector<int>{99});
    EXPECT_TRUE(aligned.empty());  // a code the battle does not own closes up no hand

    internals(f.battle).board().handSort(kPlayer);
    internals(f.battle).board().setHandAlignFinish(kPlayer, HandAlignFinish{41});
    internals(f.battle).board().cardStealUsToCom(f.s().cardSortBuffer[2][1][1]);
    f.scheduler.advance(500);
    EXPECT_EQ(aligned, (std::vector<std::pair<int, int>>{{kPlayer, 41}}));
}

TEST(CardMoves, CollectSweepsBothFieldsToTheDiscard) {
    BattleFixture f;
    dealTo(f, 1, 3);
    dealTo(f, 2, 2);
    // Lay every hand card on its field.
    for (int side = 1; side <= 2; ++side) {
        internals(f.battle).board().handSort(side);
        const int n = f.s().handCount[side];
        for (int i = 1; i <= n; ++i) {
            const int row = f.s().cardSortBuffer[side == 1 ? 2 : 4][i][1];
            f.s().cards.setPlace(row, kOnField);
            f.s().cards.setMark(row, side == 2 ? kMarkComputerPlayed : kMarkNone);
            f.s().cardPos[row] = fieldSlot(side, i, n);
        }
        f.s().fieldCount[side] = n;
        f.s().handCount[side] = 0;
    }
    bool done = false;
    const auto start = f.scheduler.now();
    internals(f.battle).board().collectFields([&] { done = true; });
    ASSERT_TRUE(f.scheduler.runUntil([&] { return done; }));
    EXPECT_GE(f.scheduler.now() - start, 1500);  // three collect steps of 500 ms
    EXPECT_EQ(f.s().fieldCount.values, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(internals(f.battle).board().collectSide(), 3);
    EXPECT_EQ(f.count(1, kDiscarded), 3);
    EXPECT_EQ(f.count(2, kDiscarded), 2);

    // An empty field is collected at once and the collect moves on.
    done = false;
    internals(f.battle).board().collectFields([&] { done = true; });
    ASSERT_TRUE(f.scheduler.runUntil([&] { return done; }));
    EXPECT_EQ(f.s().fieldCount.values, (std::array<int, 2>{0, 0}));
}

TEST(CardMoves, RevealShowsTheCardWhereItLies) {
    BattleFixture f;
    dealTo(f, 2, 1);
    internals(f.battle).board().handSort(2);
    const int row = f.s().cardSortBuffer[4][1][1];
    const auto pos = f.s().cardPos[row];
    const CardPlace place = f.s().cards[row].place;
    internals(f.battle).board().cardReveal(row);
    EXPECT_EQ(f.s().cardPos[row].left, pos.left);
    EXPECT_EQ(f.s().cards[row].place, place);
    EXPECT_EQ(f.view.sounds.back(), Sound::ComputerCardShown);
}

}  // namespace
}  // namespace quorvel::battle::testing
