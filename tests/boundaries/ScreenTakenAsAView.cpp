// A source of the window's own that takes the battle screen for the battle's view, to hand it to a
// battle or call its drawing past the door the battle's calls go through (WindowView), where the
// scripts' clock stands still while the screen draws. It must not compile. Without QUORVEL_PLANT
// it is the control: the door itself is the view to hand on.
#include "presentation/BattleScreen.h"

namespace quorvel {

battle::BattleView& probeScreenAsView(BattleScreen& screen) {
#ifdef QUORVEL_PLANT
    return screen;
#else
    return screen.view();
#endif
}

}  // namespace quorvel
