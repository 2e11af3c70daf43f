#pragma once

namespace quorvel::eventcards {

// The steps of the event kinds' machines on the battle's second action queue, under the numbers
// the queue carries and a deep trace prints.
enum class EventCardStep : int {
    DrawUsStep2 = 5,
    DrawUsStep3 = 6,
    DrawComStep2 = 7,
    DrawComStep4 = 8,
    DrawComStep3 = 9,
    BrkUsStep2 = 11,
    BrkUsStep5 = 12,
    BrkComStep2 = 13,
    BrkComStep4 = 14,
    BrkComStep5 = 15,
    HplUsStep2 = 16,
    HplUsStep3 = 17,
    HplComStep2 = 18,
    HplComStep3 = 19,
    HplComStep4 = 20,
    HpwUsStep2 = 39,
    HpwUsStep3 = 40,
    HpwComStep2 = 41,
    HpwComStep3 = 42,
    HpwComStep4 = 43,
};

inline constexpr int code(EventCardStep s) { return static_cast<int>(s); }

inline constexpr EventCardStep kEventCardSteps[] = {
    EventCardStep::DrawUsStep2,  EventCardStep::DrawUsStep3, EventCardStep::DrawComStep2, EventCardStep::DrawComStep4,
    EventCardStep::DrawComStep3, EventCardStep::BrkUsStep2,  EventCardStep::BrkUsStep5,   EventCardStep::BrkComStep2,
    EventCardStep::BrkComStep4,  EventCardStep::BrkComStep5, EventCardStep::HplUsStep2,   EventCardStep::HplUsStep3,
    EventCardStep::HplComStep2,  EventCardStep::HplComStep3, EventCardStep::HplComStep4,  EventCardStep::HpwUsStep2,
    EventCardStep::HpwUsStep3,   EventCardStep::HpwComStep2, EventCardStep::HpwComStep3,  EventCardStep::HpwComStep4,
};

}  // namespace quorvel::eventcards
