#pragma once

#include <functional>

#include "platform/Dialogs.h"

namespace quorvel {

// Every way into the game from Qt's event loop (a scheduler tick, a button, a card click, a
// dialog's answer) goes through this guard. An error thrown there is a fault in the game, never
// a script's own error, which the script layer reports; it must not reach Qt's event loop, which
// would end the program without a word, so it is shown through the fatal report instead.
class FatalErrorGuard {
public:
    void reportTo(Dialogs& dialogs) { dialogs_ = &dialogs; }
    // Runs `action`. With no report to show an error in, the error goes on to the caller.
    void run(const std::function<void()>& action) const;

private:
    Dialogs* dialogs_ = nullptr;
};

}  // namespace quorvel
