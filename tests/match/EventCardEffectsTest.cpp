#include <algorithm>

#include "../eventcards/EventCardFixture.h"
#include "battle/MatchStartSteps.h"
#include "battle/PlayerInput.h"
#include "battle/ScriptOperations.h"
#include "battle/TimeBar.h"
#include "battle/TurnTimeBar.h"
#include "opponent/BattlePlanner.h"
#include "support/BattleInternals.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel::eventcards::testing {
namespace {

int countOf(const std::vector<Sound>& v, Sound x) { return static_cast<int>(std::count(v.begin(), v.end(), x)); }

// The event-card battle with the computer opponent's planner at hand, for a test that lets it play.
struct PlannedFixture : EventCardFixture {
    opponent::BattlePlanner planner{random};
};

struct PlayerCase {
    const char* name;
    const char* card;
    int phase;            // the step the card is played in
    int deckLeft;         // cards left in the deck, -1 as dealt
    int discarded;        // action cards on the discard pile
    int comHand;          // the computer's hand cards
    int hpBelowMax;       // the front character's lost HP
    int handGain;         // the player's hand afterwards, less before (without the event card)
    int comHandLoss;
    std::vector<std::string> messages;
};

TEST(Effects, ThePlayersCardsRunToTheirEndAndOnlyThenReArmTheClicks) {
    const PlayerCase cases[] = {
        {"draw after the discards go back", "機會3", kPhaseMove, 2, 6, 0, 0, 3, 0, {}},
        {"draw from an empty deck", "機會2", kPhaseMove, 0, 0, 0, 0, 0, 0, {}},
        {"curse two of five", "詛咒術2", kPhasePlayerAttacks, -1, 0, 5, 0, 0, 2, {}},
        {"curse more than there are", "詛咒術5", kPhaseComputerAttacks, -1, 0, 2, 0, 0, 2, {}},
        {"heal one point short of the maximum", "HP回復3", kPhaseMove, -1, 0, 0, 1, 0, 0, {"你的HP恢復了1點。"}},
        {"holy water", "聖水", kPhaseMove, -1, 0, 0, 0, 0, 0, {}},
    };
    for (const PlayerCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlannedFixture f;
        f.battle.setPlanner(&f.planner);
        battle::MatchStartSteps(f.battle).startFirstTurn();
        ASSERT_TRUE(f.scheduler.runUntil([&] { return f.battle.playerTurnOpen(); }, 60000));
        const auto& released = f.events.released;
        if (c.deckLeft >= 0) f.shapeDeck(c.deckLeft, c.discarded);
        f.giveActionCards(kComputer, c.comHand - f.s().handCount[kComputer]);
        f.s().hp[1][1] = f.s().hpMax[1][1] - c.hpBelowMax;
        f.s().battlePhase = c.phase;
        const int row = f.dealEventCard(kPlayer, c.card);
        const int hand = f.s().handCount[kPlayer] - 1;
        const int comHand = f.s().handCount[kComputer];
        const int fieldBefore = f.s().fieldCount[kPlayer];
        const std::size_t messages = f.view.messages.size();

        EXPECT_TRUE(battle::PlayerInput(f.battle).screenClick(row).ok());
        ASSERT_TRUE(f.cards.effects().busy(kPlayer));
        bool armedEarly = false;
        ASSERT_TRUE(f.scheduler.runUntil(
            [&] {
                armedEarly = armedEarly || (f.cards.effects().busy(kPlayer) && f.s().cardClickArmed == 1);
                return !f.cards.effects().busy(kPlayer);
            },
            20000));
        f.scheduler.advance(1000);  // the last hand re-alignments
        EXPECT_FALSE(armedEarly);
        EXPECT_EQ(f.s().cardClickArmed, 1);
        EXPECT_EQ(f.s().cards[row].place, kDiscarded);
        EXPECT_FALSE(f.s().cardVisible[row]);
        EXPECT_EQ(f.s().fieldCount[kPlayer], fieldBefore);
        EXPECT_EQ(f.s().handCount[kPlayer] - hand, c.handGain);
        EXPECT_EQ(f.count(kPlayer, kInHand), f.s().handCount[kPlayer]);
        EXPECT_EQ(comHand - f.s().handCount[kComputer], c.comHandLoss);
        EXPECT_EQ(f.count(kComputer, kInHand), f.s().handCount[kComputer]);
        if (c.deckLeft >= 0) {
            EXPECT_EQ(f.s().deckCardsLeft, c.deckLeft + c.discarded - c.handGain);
        }
        EXPECT_EQ(f.s().hp[1][1], f.s().hpMax[1][1]);
        const std::vector<std::string> shown(f.view.messages.begin() + static_cast<long>(messages), f.view.messages.end());
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(countOf(f.view.sounds, Sound::EventCardPlayed), 1);  // the event-card sound, at the consume
        if (std::string(c.card) == "聖水") {
            EXPECT_EQ(released, (std::vector<std::pair<int, int>>{{1, 1}}));
        }
        if (std::string(c.card) == "HP回復3") {
            EXPECT_EQ(f.events.count(48), 1);
        }
    }
}

// The player's time runs out right after an event card was played: the turn closes, but the step
// goes on only once the card has run its steps, and every card ends where the counts say.
TEST(Effects, ATimeUpWaitsForThePlayersEventCardToEnd) {
    struct Case {
        const char* name;
        const char* card;
        int phase;
    };
    const Case cases[] = {
        {"curse in the player's attack", "詛咒術2", kPhasePlayerAttacks},
        {"curse in the player's defence", "詛咒術2", kPhaseComputerAttacks},
        {"draw in the move step", "機會3", kPhaseMove},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlannedFixture f;
        f.battle.setPlanner(&f.planner);
        battle::MatchStartSteps(f.battle).startFirstTurn();
        // The real step, reached by letting the earlier player turns close with OK.
        for (int turns = 0; turns < 20; ++turns) {
            ASSERT_TRUE(f.scheduler.runUntil([&] { return f.battle.playerTurnOpen() && f.s().cardClickArmed == 1; }, 600000));
            if (f.s().battlePhase == c.phase) break;
            internals(f.battle).bnokClick();
        }
        ASSERT_EQ(f.s().battlePhase, c.phase);
        f.giveActionCards(kComputer, 3);
        const int comHand = f.s().handCount[kComputer];
        const int turn = f.s().turnNumber;
        const int row = f.dealEventCard(kPlayer, c.card);
        EXPECT_TRUE(battle::PlayerInput(f.battle).screenClick(row).ok());
        internals(f.battle).timeBar().runTo(TimeBar::kTimeUpAt - TimeBar::kStepPerTick);

        ASSERT_TRUE(f.scheduler.runUntil([&] { return !f.cards.effects().busy(kPlayer); }, 20000));
        if (c.card == std::string("詛咒術2")) {
            EXPECT_EQ(comHand - f.s().handCount[kComputer], 2);
        }
        ASSERT_TRUE(f.scheduler.runUntil([&] { return f.s().turnNumber > turn || f.battle.endPageShown(); }, 600000));
        EXPECT_EQ(f.s().cards[row].place, kDiscarded);
        for (int side : {kPlayer, kComputer}) {
            EXPECT_EQ(f.count(side, kInHand), f.s().handCount[side]);
            EXPECT_EQ(f.count(side, kOnField), 0);
            EXPECT_EQ(f.s().fieldCount[side], 0);
        }
    }
}

// A script's card control plays the computer's event card at the card-step event that opens the
// computer's attack: the card's slide onto the field is still running when the step goes on, and
// its landing must still start the card's steps.
TEST(Effects, AComputersCardPlayedAsTheFightStepOpensRunsItsSteps) {
    struct Case {
        const char* card;
        PhaseEvent event;
    };
    const Case cases[] = {{"HP回復3", PhaseEvent::FightCardStepAttacker}, {"詛咒術2", PhaseEvent::FightCardStepDefender}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        PlannedFixture f;
        f.battle.setPlanner(&f.planner);
        int row = 0;
        int turn = 0;
        f.events.react = [&](ScriptOperations&, const RecordingPhaseEvents::Raised& raised) {
            const BattleState& s = internals(f.battle).state();
            if (row != 0 || raised.code != code(c.event) || s.battlePhase != kPhaseComputerAttacks) return;
            turn = s.turnNumber;
            row = f.dealEventCard(kComputer, c.card);
            internals(f.battle).cardPlayCom(row);  // as AtkingOneSelfCardControl plays it
        };
        auto runUntil = [&f](auto done) {
            return f.scheduler.runUntil(
                [&] {
                    if (f.battle.playerTurnOpen() && f.s().cardClickArmed == 1) internals(f.battle).bnokClick();
                    return done();
                },
                600000);
        };
        battle::MatchStartSteps(f.battle).startFirstTurn();
        ASSERT_TRUE(runUntil([&] { return row != 0; }));
        ASSERT_TRUE(f.cards.effects().busy(kComputer));
        // The card ends within its turn (its deck entry deals it again in turn 5, and it would end there).
        ASSERT_TRUE(runUntil([&] { return !f.cards.effects().busy(kComputer) || f.s().turnNumber > turn; }));
        ASSERT_FALSE(f.cards.effects().busy(kComputer));
        ASSERT_TRUE(runUntil([&] { return f.s().turnNumber > turn || f.battle.endPageShown(); }));
        EXPECT_EQ(f.s().cards[row].place, kDiscarded);
        EXPECT_FALSE(f.s().cardVisible[row]);
        for (int side : {kPlayer, kComputer}) {
            EXPECT_EQ(f.count(side, kInHand), f.s().handCount[side]);
            EXPECT_EQ(f.count(side, kOnField), 0);
        }
    }
}

}  // namespace
}  // namespace quorvel::eventcards::testing
