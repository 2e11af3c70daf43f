#pragma once

#include <string>

#include "battle/Battle.h"
#include "battle/OpResult.h"

namespace quorvel::battle {

// The checks of an operation's arguments against the battle's rules (side, battle position, card
// row, amounts), worded once for every part of the operations: the script commands', the event
// cards', the player's input and the computer's plan. Each check answers why it refuses, or
// nothing.
class OperationChecks {
protected:
    explicit OperationChecks(Battle& battle) : battle_(battle) {}

    std::string checkSide(int side) const;
    std::string checkPosition(int position) const;
    std::string checkAnnouncedPosition(int position) const;
    std::string checkAmount(const char* what, int amount) const;
    std::string checkRow(int row) const;
    std::string checkCard(int row, int owner, int place) const;
    std::string checkSlot(const char* what, int value, int last) const;
    static std::string placeName(int place);

    // The first error of several checks.
    template <typename... S>
    static OpResult first(const S&... errors) {
        for (const std::string* e : {&errors...})
            if (!e->empty()) return {*e};
        return {};
    }

    Battle& battle_;
};

}  // namespace quorvel::battle
