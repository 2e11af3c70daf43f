// A source of the window's own that calls the battle screen's drawing directly, past the door the
// battle's view calls go through (WindowView), where the scripts' clock stands still while the
// screen draws. The call must not compile. Without QUORVEL_PLANT it is the control: the same
// drawing through the view compiles.
#include "presentation/BattleScreen.h"

namespace quorvel {

void probeDrawMessage(BattleScreen& screen) {
#ifdef QUORVEL_PLANT
    screen.showMessage("drawn on the scripts' time");
#else
    screen.view().showMessage("drawn on the window's own time");
#endif
}

}  // namespace quorvel
