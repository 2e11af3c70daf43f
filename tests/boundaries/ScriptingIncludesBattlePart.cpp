// A source of the script layer (it links the battle) that reaches for one of the battle's parts,
// the turn flow, behind the battle's private headers. The include must not be found: the layers
// above see the battle's state, view, hooks and operations, never its parts. Without
// QUORVEL_PLANT it is the control that shows the battle's front header is found.
#ifdef QUORVEL_PLANT
#include "battle/TurnFlow.h"
#endif
#include "battle/Battle.h"

namespace quorvel {

int probeBattleFront() { return 0; }

}  // namespace quorvel
