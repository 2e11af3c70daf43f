#pragma once

#include <cstddef>

namespace quorvel::vbs {

struct MemoryAccount;

// Memory that the scripts of several engines may hold together. A host that keeps many engines
// at once (the skill, buff and status scripts of a match) bounds them all with one budget on top
// of each engine's own limit: past either, a run fails with error 7 "Out of memory". An engine
// counts against the budget from the moment it joins (Engine::ShareMemoryBudget), with what it
// holds already; the budget's bookkeeping stays alive while any of its engines or their values do.
class MemoryBudget {
public:
    explicit MemoryBudget(std::size_t limit);
    ~MemoryBudget();
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    // What the engines have drawn: what they hold and a little slack each (see MemoryAccount).
    std::size_t used() const;
    // How often the budget refused an engine room that its own limit would still have allowed: an
    // "Out of memory" that came with a new refusal is the budget's, not the script's own.
    std::size_t refusals() const;
    // Counts memory that several of the engines share (code compiled once, Program) once, until
    // the budget goes. False, counted as a refusal, when the budget has not the room.
    bool Hold(std::size_t bytes);

private:
    friend class Engine;
    MemoryAccount* account_;
    std::size_t held_ = 0;
};

}  // namespace quorvel::vbs
