/*
 * Maps every finish code and queued step number that drives an event card to its machine (side and
 * kind), the step to write, and whether to run it, queue it, or queue it and open the player's
 * card. Queued rows are numbers on the battle's second action queue. The others are slide finish
 * codes, from the arming slide, the consume slide or a deck draw. For example, slide finish 13
 * runs the player's BRK step 6, which finishes the curse.
 */
#include "eventcards/EventCardSteps.h"

#include "battle/BattleState.h"

namespace quorvel::eventcards {

namespace {
using A = EventArrival;
using T = EventThen;
constexpr int P = battle::kPlayer;
constexpr int C = battle::kComputer;
// Queued numbers and slide codes overlap, so the same code can mean two rows. Code 7 is both the
// computer's queued draw step 2 and the player's arming landing, which is why lookups are split by
// arrival.
constexpr EventCardResume kTable[] = {
    // 機會: draw cards.
    {A::Queued, 5, P, kKindDraw, 2, T::Run},
    {A::Queued, 6, P, kKindDraw, 3, T::Run},
    {A::Queued, 7, C, kKindDraw, 2, T::Run},
    {A::Queued, 8, C, kKindDraw, 4, T::Run},
    {A::Queued, 9, C, kKindDraw, 3, T::Run},
    {A::Armed, 7, P, kKindDraw, 2, T::Queue},
    {A::Consumed, 6, P, kKindDraw, 3, T::Queue},
    {A::Drawn, 8, P, kKindDraw, 3, T::Run},
    {A::Armed, 9, C, kKindDraw, 2, T::Queue},
    {A::Consumed, 10, C, kKindDraw, 4, T::Queue},
    {A::Drawn, 11, C, kKindDraw, 4, T::Run},
    // 詛咒術: take the opponent's hand cards.
    {A::Queued, 11, P, kKindBrk, 2, T::Run},
    {A::Queued, 12, P, kKindBrk, 5, T::Run},
    {A::Queued, 13, C, kKindBrk, 2, T::Run},
    {A::Queued, 14, C, kKindBrk, 4, T::Run},
    {A::Queued, 15, C, kKindBrk, 5, T::Run},
    {A::Armed, 12, P, kKindBrk, 2, T::Queue},
    {A::Consumed, 13, P, kKindBrk, 6, T::Run},
    {A::Armed, 14, C, kKindBrk, 2, T::Queue},
    {A::Consumed, 15, C, kKindBrk, 6, T::Run},
    // HP回復: heal.
    {A::Queued, 16, P, kKindHpl, 2, T::Run},
    {A::Queued, 17, P, kKindHpl, 3, T::Run},
    {A::Queued, 18, C, kKindHpl, 2, T::Run},
    {A::Queued, 19, C, kKindHpl, 3, T::Run},
    {A::Queued, 20, C, kKindHpl, 4, T::Run},
    {A::Armed, 16, P, kKindHpl, 2, T::QueueAndOpen},
    {A::Consumed, 17, P, kKindHpl, 4, T::Run},
    {A::Armed, 18, C, kKindHpl, 2, T::Queue},
    {A::Consumed, 19, C, kKindHpl, 5, T::Run},
    // 聖水: release the statuses.
    {A::Queued, 39, P, kKindHpw, 2, T::Run},
    {A::Queued, 40, P, kKindHpw, 3, T::Run},
    {A::Queued, 41, C, kKindHpw, 2, T::Run},
    {A::Queued, 42, C, kKindHpw, 3, T::Run},
    {A::Queued, 43, C, kKindHpw, 4, T::Run},
    {A::Armed, 41, P, kKindHpw, 2, T::QueueAndOpen},
    {A::Consumed, 42, P, kKindHpw, 4, T::Run},
    {A::Armed, 43, C, kKindHpw, 2, T::Queue},
    {A::Consumed, 44, C, kKindHpw, 5, T::Run},
};

// The first row of the right kind with the code wins; codes within each kind are unique in the
// table, so the order does not matter.
const EventCardResume* find(bool queued, int code) {
    for (const EventCardResume& r : kTable)
        if ((r.arrival == EventArrival::Queued) == queued && r.code == code) return &r;
    return nullptr;
}
}  // namespace

std::span<const EventCardResume> eventCardResumes() { return kTable; }

const EventCardResume* queuedEventStep(int number) { return find(true, number); }

const EventCardResume* eventSlideLanding(int finishCode) { return find(false, finishCode); }

}  // namespace quorvel::eventcards
