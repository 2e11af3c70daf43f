// A battle source that reaches up into the script layer. Built with only the battle's own usage
// requirements, the include must not be found: the battle sees its own headers and those of the
// libraries it links, and scripting is not one of them. Without QUORVEL_PLANT it is the control
// that shows the rest of the file builds.
#ifdef QUORVEL_PLANT
#include "scripting/CommandTable.h"
#endif
#include "battle/NumberText.h"

namespace quorvel::battle {

int probeBattleOnly() { return textToInt("12"); }

}  // namespace quorvel::battle
