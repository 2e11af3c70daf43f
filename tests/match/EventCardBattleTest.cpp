/*
 * Plays whole battles with event cards, both sides driven by the computer planner, over every
 * mode, both rules settings, team sizes and seeds. EventCardBattle wires the scheduler, random,
 * view, events, battle, event-card layer and planner in its constructor and starts the match;
 * run() starts the first turn and runs until the end page. At each turn end and at the battle's
 * end checkConservation checks that every card row sits in one allowed place, that the hand and
 * field counts agree with the rows, and that each side was dealt exactly the event cards due so
 * far. A second test checks that a seed fixes the whole battle.
 */
#include <set>

#include "../eventcards/EventCardFixture.h"
#include "battle/MatchStartSteps.h"
#include "opponent/BattlePlanner.h"
#include "support/BattleInternals.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel::eventcards::testing {
namespace {

// A whole battle with event cards, both sides played by the computer opponent.
struct EventCardBattle {
    // Members are built in declaration order, so scheduler comes before view and random before
    // planner, which the initialiser list relies on.
    EventCardBattle(std::uint64_t seed, int members, const EventCardOptions& us, const EventCardOptions& com)
        : random(seed), view(scheduler), planner(random) {
        GameOptions options;
        options.autoPlay = true;
        options.eventCards = {{us, com}};
        // The battle is created only after the options hold both sides' event-card settings; the
        // event-card layer, planner and hooks are attached to it before the match starts.
        battle = std::make_unique<Battle>(scheduler, random, view, events, options);
        cards = std::make_unique<EventCards>(*battle, EventCardServices{scheduler, random, events});
        events.attach(*battle);
        battle->setPlanner(&planner);
        cards->attach();
        TeamSetup teams;
        for (int i = 0; i < members; ++i) {
            teams.us.push_back({"us" + std::to_string(i), 6 + 2 * i, 2 + i, 1 + i, 1});
            teams.com.push_back({"com" + std::to_string(i), 7 + i, 3, 1 + i % 2, 1});
        }
        battle::MatchStartSteps(*battle).startMatch(teams);
        SlotTexts digits;
        // Slot i holds the digit (i*5+3)%8: slots 0, 1, 2, 3 get '3', '0', '5', '2', so only '0'
        // to '7' occur, and both sides get the same texts.
        for (int i = 0; i < kSlots; ++i) digits[i] = std::string(1, static_cast<char>('0' + (i * 5 + 3) % 8));
        cards->matchStart({{digits, digits}});
        // At each turn end the check runs with turnEnd true, which also requires both fields to be
        // empty.
        hooks.onTurnEnd = [this] {
            ++turns;
            checkConservation(true);
        };
        battle->addHooks(hooks);
    }

    bool run() {
        battle::MatchStartSteps(*battle).startFirstTurn();
        // The run is bounded by four hours of scheduler time; false means the end page never
        // appeared.
        const bool ended = scheduler.runUntil([&] { return battle->endPageShown(); }, 4LL * 60 * 60 * 1000);
        checkConservation(false);  // a battle may end with cards still on a field
        return ended;
    }

    // Every card is in exactly one place, the counts follow the rows, nothing stays on a field,
    // and each side has been dealt the event cards of the turns so far, no more.
    void checkConservation(bool turnEnd) {
        const BattleState& s = internals(*battle).state();
        int hand[3] = {}, field[3] = {};
        for (int row = 1; row <= s.cardRows.last; ++row) {
            const int place = s.cards[row].place;
            // Rows above deckSize are event cards: they may be out of play but never in the deck,
            // while deck rows are never out of play.
            const bool eventRow = row > s.deckSize();
            ASSERT_TRUE(place >= kInHand && place <= kOutOfPlay) << row;
            if (!eventRow) {
                ASSERT_NE(place, kOutOfPlay) << row;
            }
            if (eventRow) {
                ASSERT_NE(place, kInDeck) << row;
            }
            // Owners 1 and 2 index the three-slot arrays; slot 0 stays unused.
            if (place == kInHand) ++hand[s.cards[row].owner];
            if (place == kOnField) ++field[s.cards[row].owner];
        }
        EXPECT_EQ(hand[1], s.handCount[kPlayer]);
        EXPECT_EQ(hand[2], s.handCount[kComputer]);
        EXPECT_EQ(field[1], s.fieldCount[kPlayer]);
        EXPECT_EQ(field[2], s.fieldCount[kComputer]);
        if (turnEnd) {
            EXPECT_EQ(field[1] + field[2], 0);
        }
        for (int side = 1; side <= 2; ++side) {
            int dealt = 0, expected = 0;
            // Each side has 18 event-card turns; a turn's card is due once that turn is reached,
            // lies within count(), and has a deck name found in the catalog.
            for (int t = 1; t <= 18; ++t) {
                const int row = cards->eventCardRow(side, t);
                dealt += s.cards[row].place != kOutOfPlay;
                const bool due = t <= s.turnNumber && t <= cards->count() && !cards->decks().at(side, t).name.empty() &&
                                 findEventCard(cards->decks().at(side, t).name);
                expected += due;
            }
            EXPECT_EQ(dealt, expected) << "side " << side << " turn " << s.turnNumber;
            // No side may still be running an event card's steps at a check.
            EXPECT_FALSE(cards->effects().busy(side));
        }
    }

    Scheduler scheduler;
    Random random;
    HeadlessView view;
    RecordingPhaseEvents events;
    opponent::BattlePlanner planner;
    std::unique_ptr<Battle> battle;
    std::unique_ptr<EventCards> cards;
    battle::testing::TestHooks hooks;
    int turns = 0;
};

EventCardOptions sideOptions(int mode, bool rules) {
    EventCardOptions o;
    o.mode = mode;
    o.rules = rules;
    o.cards[0] = "詛咒術5";
    o.cards[1] = "機會5";
    o.cards[2] = "HP回復3";
    return o;
}

TEST(EventCardBattle, EveryModeEndsWithEveryCardAccountedFor) {
    std::set<int> kindsPlayed;
    for (int mode = 1; mode <= 4; ++mode)
        for (const bool rules : {true, false})
            for (const int members : {1, 3})
                for (std::uint64_t seed = 1; seed <= 3; ++seed) {
                    SCOPED_TRACE(::testing::Message() << "mode " << mode << " rules " << rules << " members " << members
                                                      << " seed " << seed);
                    // The computer gets mode 5 - mode and the opposite rules, so modes 1 and 4,
                    // and 2 and 3, meet each other both ways.
                    EventCardBattle b(seed, members, sideOptions(mode, rules), sideOptions(5 - mode, !rules));
                    battle::testing::watchQueues(*b.battle, [&](int queue, int c) {
                        if (queue != 2) return;
                        const eventcards::EventCardResume* step = eventcards::queuedEventStep(c);
                        // Step 2 of a queued event step records which card kinds took part during
                        // the battle.
                        if (step && step->step == 2) kindsPlayed.insert(step->kind);
                    });
                    ASSERT_TRUE(b.run());
                    EXPECT_NE(internals(*b.battle).state().battleWinner, 0);
                }
    EXPECT_EQ(kindsPlayed, (std::set<int>{1, 2, 3}));  // draws, curses and heals all took part
}

TEST(EventCardBattle, TheSameSeedPlaysTheSameBattle) {
    // The transcript joins every view message and the 18 deck names of both sides; equal seeds
    // must give equal text, and different seeds must not.
    auto transcript = [](std::uint64_t seed) {
        EventCardBattle b(seed, 3, sideOptions(4, true), sideOptions(4, false));
        EXPECT_TRUE(b.run());
        std::string out;
        for (const auto& m : b.view.messages) out += m + "\n";
        for (int p = 1; p <= 18; ++p) out += b.cards->decks().at(1, p).name + b.cards->decks().at(2, p).name;
        return out;
    };
    EXPECT_EQ(transcript(4), transcript(4));
    EXPECT_NE(transcript(4), transcript(5));
}

}  // namespace
}  // namespace quorvel::eventcards::testing
