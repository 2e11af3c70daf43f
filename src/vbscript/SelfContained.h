#pragma once

#include <optional>
#include <vector>

namespace quorvel::vbs {

struct Procedure;
class Globals;

// Whether a procedure reads and changes nothing but its arguments and its own variables: it
// reaches no script-level variable, no object, no Err, no clock, no random numbers, no message box
// and no code compiled at run time, and traps no error; the script's own procedures it calls
// (named in `globals`, the table of the engine that runs it) keep to the same. Called again with
// equal arguments it answers the same and leaves no trace, so a host may reuse its first answer.
// The test is conservative: a procedure it cannot see through counts as not self-contained.
bool isSelfContained(const Procedure& procedure, const Globals& globals);

// What a procedure reads of one argument: the elements it reaches with constant whole-number
// indexes, or the whole value when it uses the argument any other way (also passing it on).
struct ArgumentReads {
    bool whole = false;
    std::vector<std::vector<int>> cells;
    // Whether it is used other than by its elements and its bounds (copied, walked with For Each,
    // handed whole to a built-in function, or to a procedure of the script's that so uses it):
    // when not, every element a call reads is an element read, which an engine's read mark
    // (ReadMark.h) reports.
    bool escapes = false;
};

// For a self-contained procedure that changes none of its arguments, what it reads of each
// parameter (in order), also through the script's own procedures it hands them to; its answer
// then depends on those values alone, whichever path a call takes. Nothing when the procedure is
// not self-contained or may change an argument (also where a procedure it hands an argument to
// may, or calls itself with it).
std::optional<std::vector<ArgumentReads>> argumentReads(const Procedure& procedure, const Globals& globals);

}  // namespace quorvel::vbs
