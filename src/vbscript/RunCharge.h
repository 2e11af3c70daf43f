#pragma once

#include <cstddef>

namespace quorvel::vbs {

// Work whose cost grows with its operands (copying an array, comparing or joining huge texts,
// compiling a text) counts towards the time-out of the engine whose script runs on this thread,
// in work units (see kWorkUnitsPerStep): a loop that copies a huge array in every pass then
// stops on time like any other loop. Outside a run it counts nowhere.
void chargeWork(std::size_t units);

// What work counts, in units of one text unit copied, compared or searched, as near as it costs
// in time: the clock is then read as often whatever a script does.
// An element copied, made or let go: a variant and its reference count.
inline constexpr std::size_t kUnitsPerElement = 16;
// A text made as one piece of a larger result (a part of Split or Filter, an element Join
// converts): an allocation besides its characters.
inline constexpr std::size_t kUnitsPerPiece = 256;
// A node of code run (an operator, a name, a statement): a large loop body or procedure counts
// the nodes it holds each time it runs (WorkStmt), since the steps count only turns and calls.
inline constexpr std::size_t kUnitsPerNode = 16;
// A token of code compiled at run time (Execute, ExecuteGlobal, Eval): the lexer's share.
inline constexpr std::size_t kUnitsPerToken = 256;
// A byte of the nodes a compile makes: the parser's share.
inline constexpr std::size_t kUnitsPerNodeByte = 4;
// Long work is counted a slice at a time as it goes, so that one call over a huge text reads
// the clock on its way and not only before it starts.
inline constexpr std::size_t kWorkSlice = 64 * 1024;

}  // namespace quorvel::vbs
