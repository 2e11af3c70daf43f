#pragma once

#include "ReferencePlanner.h"

namespace quorvel::scripting {
class ScriptSystem;
}

namespace quorvel::opponent::reference {

// The skill scoring written out plainly: for every pattern and eligible skill the trigger is
// asked, the input arrays are built afresh from the battle and changed as the pattern would
// show them, and the answers are read. The fast scorer must run the same scripts in the same
// order with the same arrays.
Scoring skillScoring(scripting::ScriptSystem& scripts);

}  // namespace quorvel::opponent::reference
