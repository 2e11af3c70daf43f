#pragma once

#include <functional>

#include "platform/Dialogs.h"

namespace quorvel {

// Message boxes asked for from any thread, shown on the window's: a script's error report can
// come from the computer's decision, which runs off the window's thread.
class GuiThreadDialogs : public Dialogs {
public:
    explicit GuiThreadDialogs(Dialogs& shown) : shown_(shown) {}

    DialogAnswer message(const std::string& text, const std::string& title, DialogButtons buttons,
                         DialogIcon icon) override;
    void fatal(const std::string& text, const std::string& title) override;

private:
    // Runs `show` on the window's thread and waits for it there.
    static void onWindowThread(const std::function<void()>& show);

    Dialogs& shown_;
};

}  // namespace quorvel
