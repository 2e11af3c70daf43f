/*
 * Builds a phase event's integer argument list from the event's layout and hands it, together with
 * the side and run mode, to runPhaseScripts. Every list that is not empty starts with the event's
 * code.
 */
#include "battle/EventRaiser.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quorvel::battle {

void EventRaiser::raise(PhaseEvent event, int side, RunMode mode, std::initializer_list<int> args) {
    const PhaseEventInfo& info = phaseEventInfo(event);
    std::vector<int> list;
    switch (info.layout) {
        case ArgumentLayout::None:
            break;
        case ArgumentLayout::Fixed: {
            const int n = info.argumentCount();
            // Passing more arguments than the fixed layout holds throws before any script runs.
            if (static_cast<int>(args.size()) > n)
                throw std::logic_error("event " + std::string(info.name) + " takes " + std::to_string(n) +
                                       " arguments");
            // For example, with n=3 and args {5} the list is {code, 5, 0, 0}.
            list.assign(static_cast<std::size_t>(n) + 1, 0);
            std::copy(args.begin(), args.end(), list.begin() + 1);
            list[0] = code(event);
            break;
        }
        case ArgumentLayout::AsGiven:
            // With this layout any number of arguments is allowed, and they follow the code just
            // as they were given.
            list.assign(1, code(event));
            list.insert(list.end(), args.begin(), args.end());
            break;
    }
    events_.runPhaseScripts(side, event, mode, std::move(list));
}

}  // namespace quorvel::battle
