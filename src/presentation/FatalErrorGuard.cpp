/*
 * Runs an action and turns any exception it throws into a single fatal report under the game's
 * title, adding what() for std::exception.
 */
#include "presentation/FatalErrorGuard.h"

#include <exception>
#include <string>

namespace quorvel {

namespace {
constexpr const char* kTitle = "Quorvel";
}  // namespace

void FatalErrorGuard::run(const std::function<void()>& action) const {
    try {
        action();
    } catch (const std::exception& e) {
        // With no report set, `throw;` sends the same exception on to the caller.
        if (!dialogs_) throw;
        dialogs_->fatal(std::string("The game met an error it cannot go on from:\n") + e.what(), kTitle);
    } catch (...) {
        if (!dialogs_) throw;
        dialogs_->fatal("The game met an error it cannot go on from.", kTitle);
    }
}

}  // namespace quorvel
