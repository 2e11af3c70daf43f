// A source of a layer above the script layer (it links scripting) that reaches past the script
// layer's interface into one of its implementation headers. The include must not be found: a
// library's dependants see only the headers it lists as public. Without QUORVEL_PLANT it is the
// control that shows the public header is found.
#ifdef QUORVEL_PLANT
#include "scripting/CardFields.h"
#endif
#include "scripting/ScriptIndex.h"

namespace quorvel {

int probeScriptingInterface() { return 0; }

}  // namespace quorvel
