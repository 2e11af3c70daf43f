#include <gtest/gtest.h>

#include "CardWorld.h"
#include "battle/BoardLayout.h"
#include "battle/CardBoard.h"
#include "battle/QueueCodes.h"
#include "battle/Totals.h"
#include "eventcards/EventCards.h"
#include "support/BattleInternals.h"

namespace quorvel::scripting::testing {
namespace {

using battle::kComputer;
using battle::kDiscarded;
using battle::kInDeck;
using battle::kInHand;
using battle::kPlayer;

const std::string kAfter = "=BattleSendMessage#after=";

// Deals `n` cards to the player without waiting for each slide, then discards `discard` of them.
void drain(CardWorld& w, int n, int discard) {
    std::vector<int> rows;
    for (int i = 0; i < n; ++i) {
        rows.push_back(internals(w.battle).board().pickDeckRow());
        internals(w.battle).board().cardDealFromDeck(kPlayer, rows.back());
    }
    w.settle();
    for (int i = 0; i < discard; ++i) {
        internals(w.battle).board().cardDiscard(kPlayer, rows[static_cast<std::size_t>(i)]);
        w.settle();
    }
}

TEST(DrawCommands, DrawsActionCardsOneSlideAfterAnother) {
    struct Case {
        const char* name;
        int deckLeft, discards, count;
        int drawn, deckAfter;
    };
    const std::vector<Case> cases = {
        {"a full deck", -1, 0, 3, 3, -1},
        {"the discards go back before the first card", 2, 5, 3, 3, 4},
        {"the deck runs dry part-way: the command ends with what it drew", 1, 0, 3, 1, 0},
        {"count 0 draws nothing and recycles nothing", 2, 5, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardWorld w;
        if (c.deckLeft >= 0) drain(w, w.s().deckCardsLeft - c.deckLeft - c.discards, 0), drain(w, c.discards, c.discards);
        ASSERT_TRUE(c.deckLeft < 0 || w.s().deckCardsLeft == c.deckLeft);
        const int hand = w.s().handCount[kPlayer];
        const int left = w.s().deckCardsLeft;
        w.run(kPlayer, "AtkingDrawCards#1,1," + std::to_string(c.count) + kAfter);
        EXPECT_EQ(w.s().handCount[kPlayer], hand + c.drawn);
        EXPECT_EQ(w.s().deckCardsLeft, c.deckAfter < 0 ? left - c.drawn : c.deckAfter);
        ASSERT_EQ(w.said.size(), 1u);
        EXPECT_FALSE(internals(w.battle).board().slideRunning());
        EXPECT_EQ(w.s().handCount[kPlayer] > hand, c.drawn > 0);
        EXPECT_TRUE(w.scripts.state().drawCycles.empty());
        w.expectCardsConserved();
        EXPECT_FALSE(w.dialogs.ended);
    }
}

// The other side draws when the target is 2; each card arrives 200 ms after the one before it.
TEST(DrawCommands, TheOtherSideDrawsEachCardAfterThePreviousSlide) {
    CardWorld w;
    const std::int64_t start = w.scheduler.now();
    w.run(kPlayer, "AtkingDrawCards#2,1,2" + kAfter);
    EXPECT_EQ(w.s().handCount[kComputer], 2);
    EXPECT_EQ(w.s().handCount[kPlayer], 0);
    ASSERT_EQ(w.said.size(), 1u);
    // Two draws of at least 200 ms each.
    EXPECT_GE(w.said[0].at - start, 400);
}

// A draw asked while another card still slides leaves that card's landing to it: the discarded
// card is hidden and the hand closes up, and the command goes on only once its own card is in.
TEST(DrawCommands, ADrawAskedDuringAnotherSlideLeavesThatSlidesLandingAlone) {
    CardWorld w;
    drain(w, 3, 0);
    internals(w.battle).board().handSort(kPlayer);
    const int gone = w.s().cardSortBuffer[2][1][1];
    internals(w.battle).board().setOneStepRow(kPlayer, gone);
    internals(w.battle).board().cardDiscard(kPlayer, gone);
    ASSERT_TRUE(internals(w.battle).board().slideRunning());
    w.run(kPlayer, "AtkingDrawCards#1,1,1" + kAfter);
    w.settle();
    EXPECT_FALSE(w.s().cardVisible[gone]);
    EXPECT_EQ(w.s().cards[gone].place, kDiscarded);
    EXPECT_EQ(w.s().handCount[kPlayer], 3);
    ASSERT_EQ(w.said.size(), 1u);
    // Every hand card lies in its place: the hand closed the discarded card's gap.
    internals(w.battle).board().handSort(kPlayer);
    for (int k = 1; k <= 3; ++k) {
        const int row = w.s().cardSortBuffer[2][static_cast<std::size_t>(k)][1];
        EXPECT_EQ(w.s().cardPos[static_cast<std::size_t>(row)].left, battle::handSlot(kPlayer, k, 3).left) << k;
    }
    w.expectCardsConserved();
}

// A list the battle runs while another list's draw waits (an event raised meanwhile, a frame
// up) counts and takes its own cards: each list goes on once its own cards are in, whichever card
// lands first, also when the deck runs dry under the nested draw.
TEST(DrawCommands, ADrawStartedWhileAnotherWaitsTakesItsOwnCards) {
    struct Case {
        const char* name;
        int deckLeft;  // -1: a full deck
        int outer, inner;
        int usDrawn, comDrawn;
    };
    const std::vector<Case> cases = {
        {"a full deck", -1, 2, 3, 2, 3},
        {"the deck runs dry under the nested draw", 2, 1, 3, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardWorld w;
        if (c.deckLeft >= 0) drain(w, w.s().deckCardsLeft - c.deckLeft, 0);
        const int us = w.s().handCount[kPlayer];
        const int com = w.s().handCount[kComputer];
        // 100 ms in, while the player's first card waits for its timer, the computer's list runs.
        bool nestedRan = false;
        ScopedTimer nested(w.scheduler, 100, [&] {
            nested.setEnabled(false);
            nestedRan = true;
            w.run(kComputer, "AtkingDrawCards#1,1," + std::to_string(c.inner) + "=BattleSendMessage#inner=");
        });
        nested.setEnabled(true);
        w.run(kPlayer, "AtkingDrawCards#1,1," + std::to_string(c.outer) + "=BattleSendMessage#outer=");
        ASSERT_TRUE(nestedRan);
        EXPECT_FALSE(w.dialogs.ended);
        ASSERT_EQ(w.said.size(), 2u);
        EXPECT_EQ(w.said[0].text, "inner");
        EXPECT_EQ(w.said[1].text, "outer");
        EXPECT_EQ(w.s().handCount[kPlayer], us + c.usDrawn);
        EXPECT_EQ(w.s().handCount[kComputer], com + c.comDrawn);
        EXPECT_TRUE(w.scripts.state().drawCycles.empty());
        w.settle();
        w.expectCardsConserved();
    }
}

// The match's own event cards, with both decks empty.
struct EventWorld : CardWorld {
    EventWorld() : cards(match.eventCards) {
        cards.matchStart({});
        cards.decks().clear();
    }
    eventcards::EventCards& cards;
};

TEST(DrawCommands, ComingEventCardsAreDealtAheadOfTheirTurn) {
    EventWorld w;
    ASSERT_EQ(w.cards.count(), 12);
    ASSERT_TRUE(w.cards.decks().insert(kPlayer, 5, "聖水"));
    w.s().turnNumber = 4;
    w.run(kPlayer, "AtkingDrawCards#1,2,1" + kAfter);
    const int row = w.cards.eventCardRow(kPlayer, 5);
    EXPECT_EQ(w.owner(row), kPlayer);
    EXPECT_EQ(w.place(row), kInHand);
    EXPECT_EQ(w.s().turnNumber, 5);
    EXPECT_EQ(w.s().handCount[kPlayer], 1);
    ASSERT_EQ(w.said.size(), 1u);
    // The next entry is empty: nothing is dealt and the turn stays.
    w.run(kPlayer, "AtkingDrawCards#1,2,1" + kAfter);
    EXPECT_EQ(w.s().turnNumber, 5);
    EXPECT_EQ(w.s().handCount[kPlayer], 1);
    // Past the count with the rules box ticked: nothing either.
    ASSERT_TRUE(w.cards.decks().insert(kComputer, 13, "聖水"));
    w.s().turnNumber = 12;
    w.run(kComputer, "AtkingDrawCards#1,2,1" + kAfter);
    EXPECT_EQ(w.s().turnNumber, 12);
    EXPECT_EQ(w.s().handCount[kComputer], 0);
    EXPECT_EQ(w.said.size(), 3u);
    w.expectCardsConserved();
}

TEST(DrawCommands, InsertEventCardShiftsTheDeck) {
    EventWorld w;
    // The deck reads 劍1 劍2 劍3 … 劍7 劍1 劍2 … up to position 18.
    for (int p = 1; p <= 18; ++p) ASSERT_TRUE(w.cards.decks().insert(kComputer, p, "劍" + std::to_string((p - 1) % 7 + 1)));
    // The player's script names the other side with target 2.
    w.run(kPlayer, "BattleInsertEventCard#2,3,聖水=");
    EXPECT_EQ(w.cards.decks().at(kComputer, 2).name, "劍2");
    EXPECT_EQ(w.cards.decks().at(kComputer, 3).name, "聖水");
    EXPECT_EQ(w.cards.decks().at(kComputer, 4).name, "劍3");
    EXPECT_EQ(w.cards.decks().at(kComputer, 18).name, "劍3");  // the former 17th; the 18th is gone
    EXPECT_FALSE(w.cards.decks().at(kComputer, 3).picture.empty());
    // A fractional place is taken to the nearest one.
    w.run(kPlayer, "BattleInsertEventCard#2,5.6,聖水=");
    EXPECT_EQ(w.cards.decks().at(kComputer, 6).name, "聖水");
    EXPECT_EQ(w.cards.decks().at(kComputer, 5).name, "劍4");
    // Position 0 or 19, or a name outside the catalogue: nothing changes, the list goes on.
    const auto before = w.cards.decks().at(kComputer, 1).name;
    for (const char* list : {"BattleInsertEventCard#2,0,聖水=", "BattleInsertEventCard#2,19,聖水=",
                             "BattleInsertEventCard#2,1,nothing like it="})
        w.run(kPlayer, list + std::string("BattleSendMessage#after="));
    EXPECT_EQ(w.cards.decks().at(kComputer, 1).name, before);
    EXPECT_EQ(w.said.size(), 3u);
    // No such side is the command's run-time error.
    EXPECT_THROW(w.run(kPlayer, "BattleInsertEventCard#3,1,聖水="), ScriptFatal);
}

TEST(CutInCommands, ThePictureShowsTheFollowUpRunsOnceAndTheListWaitsForTheClose) {
    CardWorld w("\"BattleSendMessage#follow=\"");
    const std::int64_t start = w.scheduler.now();
    w.run(kPlayer, "AtkingStartPlay#\\gif\\cut.png,0" + kAfter);
    ASSERT_EQ(w.view.cutIns.size(), 1u);
    EXPECT_EQ(w.view.cutIns[0], (std::pair<int, std::string>{kPlayer, "gif\\cut.png"}));
    ASSERT_EQ(w.said.size(), 2u);
    EXPECT_EQ(w.said[0].text, "follow");
    EXPECT_EQ(w.said[1].text, "after");
    // The follow-up comes about a second after the command, the list goes on after two.
    EXPECT_NEAR(static_cast<double>(w.said[0].at - start), 1120, 30);
    EXPECT_NEAR(static_cast<double>(w.said[1].at - start), 2020, 30);
    EXPECT_TRUE(w.scripts.state().cutIns.empty());
}

TEST(CutInCommands, RefusedWhereTheSkillMayNotShowItself) {
    struct Case {
        const char* name;
        int code;
        ScriptKind issuer;
    };
    constexpr ScriptKind kSkill = ScriptKind::ActiveSkill;
    for (const Case& c : {Case{"the attacker's dice roll start", 13, kSkill}, Case{"the defender's", 33, kSkill},
                          Case{"a buff", 9, ScriptKind::Buff}, Case{"a reaction list", 61, kSkill},
                          Case{"a query list", 45, kSkill}}) {
        SCOPED_TRACE(c.name);
        CardWorld w;
        const std::int64_t start = w.scheduler.now();
        w.run(kPlayer, "AtkingStartPlay#\\gif\\cut.png,0" + kAfter, c.code, c.issuer);
        EXPECT_TRUE(w.view.cutIns.empty());
        ASSERT_EQ(w.said.size(), 1u);
        EXPECT_EQ(w.said[0].at, start);
    }
}

// The screen is handed the picture as written: it refuses it, shows nothing and names it.
TEST(CutInCommands, APictureOutsideTheGameFolderShowsNothingAndTheCutInStillEnds) {
    CardWorld w;
    w.run(kComputer, "AtkingStartPlay#..\\..\\secret.png,/etc/passwd" + kAfter);
    ASSERT_EQ(w.view.cutIns.size(), 1u);
    EXPECT_EQ(w.view.cutIns[0], (std::pair<int, std::string>{kComputer, "..\\..\\secret.png"}));
    EXPECT_EQ(w.said.size(), 1u);
}

// A second cut-in started while the first waits (from another event) keeps its own flags: both
// end, each after its own window.
TEST(CutInCommands, OverlappingCutInsEachEnd) {
    CardWorld w;
    ScopedTimer second(w.scheduler, 500, [&] {
        second.setEnabled(false);
        w.run(kComputer, "AtkingStartPlay#\\b.png,0=BattleSendMessage#second=");
    });
    second.setEnabled(true);
    const std::int64_t start = w.scheduler.now();
    w.run(kPlayer, "AtkingStartPlay#\\a.png,0=BattleSendMessage#first=");
    ASSERT_EQ(w.said.size(), 2u);
    EXPECT_EQ(w.said[0].text, "second");
    EXPECT_EQ(w.said[1].text, "first");
    EXPECT_GE(w.said[0].at - start, 2500);
    EXPECT_FALSE(w.dialogs.ended);
}

TEST(DiceCommands, TheSkillsOwnDiceAndItsRunAt62) {
    CardWorld w("\"BattleSendMessage#\" & st(1) & \"/\" & st(2) & \"/\" & st(3) & \"/\" & st(4) & \"/\" & st(5) & \"=\"");
    internals(w.battle).totals().setTotal(kPlayer, 5);
    internals(w.battle).totals().setTotal(kComputer, 3);
    // The player attacks: the difference is the player's successes minus the computer's.
    w.s().fightRecord.fight = 1;
    w.s().fightRecord.firstAttacker = kPlayer;
    const std::int64_t start = w.scheduler.now();
    w.run(kPlayer, "BattleStartDice#x" + kAfter);
    ASSERT_EQ(w.said.size(), 2u);
    const auto record = w.s().skillDiceRecord.arguments();
    EXPECT_EQ(record[0], 62);
    EXPECT_EQ(w.said[0].text, "5/3/" + std::to_string(record[3]) + "/" + std::to_string(record[4]) + "/" +
                                  std::to_string(record[3] - record[4]));
    EXPECT_LE(record[3], 5);
    EXPECT_LE(record[4], 3);
    EXPECT_EQ(w.s().fightRecord.sideDice[kPlayer], 5);
    EXPECT_EQ(w.s().fightRecord.sideDice[kComputer], 3);
    EXPECT_EQ(w.s().diceForFight, 0);
    EXPECT_GT(w.said[0].at, start);
    EXPECT_EQ(w.said[1].text, "after");
    // Without its one field it is refused.
    w.run(kPlayer, "BattleStartDice#" + kAfter);
    EXPECT_EQ(w.said.size(), 3u);
}

// A second skill's dice asked for while the first's still roll: both commands end.
TEST(DiceCommands, OverlappingDiceEachEnd) {
    CardWorld w;
    internals(w.battle).totals().setTotal(kPlayer, 2);
    internals(w.battle).totals().setTotal(kComputer, 2);
    ScopedTimer second(w.scheduler, 100, [&] {
        second.setEnabled(false);
        w.run(kComputer, "BattleStartDice#x=BattleSendMessage#second=");
    });
    second.setEnabled(true);
    w.run(kPlayer, "BattleStartDice#x=BattleSendMessage#first=");
    ASSERT_EQ(w.said.size(), 2u);
    EXPECT_EQ(w.said[0].text, "second");
    EXPECT_EQ(w.said[1].text, "first");
    EXPECT_FALSE(w.dialogs.ended);
}

// The fight's dice rolled while a skill's dice still roll (the battle goes on while the skill's
// list waits): each roll's successes go to its own record, and the fight's damage is dealt once.
TEST(DiceCommands, AFightsDiceDuringASkillsDiceAreTheirOwn) {
    CardWorld w("\"BattleSendMessage#\" & st(4) & \"/\" & st(5) & \"=\"");
    internals(w.battle).totals().setTotal(kPlayer, 5);
    internals(w.battle).totals().setTotal(kComputer, 3);
    w.s().battlePhase = battle::kPhasePlayerAttacks;
    w.s().fightRecord.fight = 1;
    w.s().fightRecord.firstAttacker = kPlayer;
    ScopedTimer fight(w.scheduler, 300, [&] {
        fight.setEnabled(false);
        internals(w.battle).addAction(battle::Action::FightDice);
    });
    fight.setEnabled(true);
    const int hp = w.s().hp[2][1];
    w.run(kPlayer, "BattleStartDice#x" + kAfter);
    w.scheduler.advance(20000);
    // The view hears the fight's damage line too; the script's two lines come in their order.
    std::vector<std::string> scriptSaid;
    for (const auto& line : w.said)
        if (line.text.find("傷害") == std::string::npos) scriptSaid.push_back(line.text);
    ASSERT_EQ(scriptSaid.size(), 2u);
    const auto skill = w.s().skillDiceRecord.arguments();
    EXPECT_EQ(scriptSaid[0], std::to_string(skill[4]) + "/" + std::to_string(skill[5]));
    EXPECT_EQ(scriptSaid[1], "after");
    const int damage = w.s().fightRecord.damage;
    ASSERT_GT(damage, 0) << "this seed's fight hits";
    EXPECT_EQ(damage, w.s().fightRecord.sideSuccesses[kPlayer] - w.s().fightRecord.sideSuccesses[kComputer]);
    EXPECT_EQ(w.s().hp[2][1], hp - damage);
    EXPECT_EQ(std::count_if(w.view.messages.begin(), w.view.messages.end(),
                            [](const std::string& m) { return m.find("傷害") != std::string::npos; }),
              1);
    EXPECT_FALSE(w.dialogs.ended);
}

}  // namespace
}  // namespace quorvel::scripting::testing
