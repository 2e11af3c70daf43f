#pragma once

namespace quorvel::vbs {

struct Procedure;

// Whether a procedure reads and changes nothing but its arguments and its own variables: it
// reaches no script-level name (variable or procedure), no object, no Err, no clock, no random
// numbers, no message box and no code compiled at run time, and traps no error. Called again with
// equal arguments it answers the same and leaves no trace, so a host may reuse its first answer.
// The test is conservative: a procedure it cannot see through counts as not self-contained.
bool isSelfContained(const Procedure& procedure);

}  // namespace quorvel::vbs
