/*
 * Tests how event-card effects run inside a battle. The first test has the computer play each of
 * several cards. It watches the battle queues until ComputerPlay has arrived twice while the
 * computer's effect is idle, then checks hands, field, discard pile, messages and sounds. The
 * second test checks the resume table: each queued number and slide code must lead back to exactly
 * one machine step.
 */
#include <algorithm>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "EventCardFixture.h"
#include "battle/QueueCodes.h"
#include "battle/TimeBar.h"
#include "eventcards/EventCardSteps.h"
#include "support/BattleInternals.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel::eventcards::testing {
namespace {

// Counts how often the view played sound x.
int countOf(const std::vector<Sound>& v, Sound x) { return static_cast<int>(std::count(v.begin(), v.end(), x)); }

// usHand is the player's hand before the card, usHandLoss what the card takes from it, and
// comHandGain how much the computer's hand grows.
struct ComputerCase {
    const char* name;
    const char* card;
    int phase;
    int usHand;
    int usHandLoss;
    int comHandGain;  // without the event card
    std::vector<std::string> messages;
};

TEST(Effects, TheComputersCardsRunToTheirEndAndLetItsPlayGoOn) {
    const ComputerCase cases[] = {
        {"curse both cards of the player", "詛咒術3", kPhaseComputerAttacks, 2, 2, 0, {}},
        {"curse an empty hand", "詛咒術1", kPhasePlayerAttacks, 0, 0, 0, {}},
        {"draw", "機會2", kPhaseMove, 1, 0, 2, {}},
        {"heal", "HP回復2", kPhaseMove, 0, 0, 0, {"對方的HP恢復了2點。"}},
        {"holy water", "聖水", kPhaseMove, 0, 0, 0, {}},
    };
    for (const ComputerCase& c : cases) {
        SCOPED_TRACE(c.name);
        EventCardFixture f;
        const auto& released = f.events.released;
        f.giveActionCards(kPlayer, c.usHand);
        // Sets the computer's member at position 1 to 5 HP before each case; the heal case then
        // expects a 2-point message.
        f.s().hp[2][1] = 5;
        f.s().battlePhase = c.phase;
        const int row = f.dealEventCard(kComputer, c.card);
        // The computer's hand without the dealt event card, the baseline for comHandGain.
        const int comHand = f.s().handCount[kComputer] - 1;
        const std::size_t messages = f.view.messages.size();
        int playResumed = 0;
        // Counts ComputerPlay arrivals on queue 2 that come while the computer's effect is not
        // busy; the wait below needs two of them, which shows play went on after the card.
        battle::testing::watchQueues(f.battle, [&](int queue, int code) {
            if (queue == 2 && code == battle::code(Action2::ComputerPlay) && !f.cards.effects().busy(kComputer))
                ++playResumed;
        });
        f.s().comActedFlag = 0;
        internals(f.battle).addAction2(Action2::ComputerPlay);
        // The 20000 limit makes a card that never finishes fail the test instead of hanging it.
        ASSERT_TRUE(f.scheduler.runUntil([&] { return playResumed == 2; }, 20000));
        EXPECT_EQ(f.cards.effects().cell(kComputer, EventCardEffects::kBusy), 0);
        EXPECT_EQ(f.s().cards[row].place, kDiscarded);
        EXPECT_EQ(f.s().handCount[kPlayer], c.usHand - c.usHandLoss);
        EXPECT_EQ(f.count(kPlayer, kInHand), f.s().handCount[kPlayer]);
        EXPECT_EQ(f.s().handCount[kComputer] - comHand, c.comHandGain);
        EXPECT_EQ(f.s().fieldCount[kComputer], 0);
        // Only messages shown after the card was dealt are compared.
        const std::vector<std::string> shown(f.view.messages.begin() + static_cast<long>(messages), f.view.messages.end());
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(countOf(f.view.sounds, Sound::EventCardPlayed), 1);  // at the reveal
        if (std::string(c.card) == "聖水") {
            // The holy water releases the statuses of side 2, position 1 through the scripted
            // events.
            EXPECT_EQ(released, (std::vector<std::pair<int, int>>{{2, 1}}));
        }
    }
}

// The table routes every number the battle hands back: a number listed twice, or a machine's step
// reached under two numbers, would resume the wrong machine. The queued numbers are the ones the
// event cards claim from the battle's queue.
TEST(Effects, EachQueuedNumberAndSlideCodeResumesOnePlace) {
    // Queued numbers and slide codes are separate spaces, so each (isQueued, code) pair must be
    // unique.
    std::set<std::pair<bool, int>> codes;
    std::set<std::tuple<EventArrival, int, int, int>> places;
    std::vector<int> queued;
    for (const EventCardResume& r : eventCardResumes()) {
        const bool isQueued = r.arrival == EventArrival::Queued;
        EXPECT_TRUE(codes.insert({isQueued, r.code}).second) << r.code;
        // Slides are keyed without a step, so two slides may not share arrival, side and kind;
        // queued entries may share them only if their steps differ.
        EXPECT_TRUE(places.insert({r.arrival, r.side, r.kind, isQueued ? r.step : 0}).second) << r.code;
        // The lookup must return this very row of the table.
        EXPECT_EQ(isQueued ? queuedEventStep(r.code) : eventSlideLanding(r.code), &r);
        if (isQueued) queued.push_back(r.code);
    }
    std::sort(queued.begin(), queued.end());
    // These are the twenty numbers 5 to 9, 11 to 20 and 39 to 43; the checks below confirm that 10
    // has no queued step and that 5 is no slide code.
    EXPECT_EQ(queued, (std::vector<int>{5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 39, 40, 41, 42, 43}));
    EXPECT_EQ(queuedEventStep(10), nullptr);
    EXPECT_EQ(eventSlideLanding(5), nullptr);
}

}  // namespace
}  // namespace quorvel::eventcards::testing
