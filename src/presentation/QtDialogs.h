#pragma once

#include <functional>

#include "platform/Dialogs.h"

class QWidget;

namespace quorvel {

// Message boxes of the program, with the game's own texts and titles, over the window the player
// works in: a modal window when one is up, else the parent given.
class QtDialogs : public Dialogs {
public:
    // A fatal report ends the program with this status, as the headless runner's does, so that
    // whatever started the game does not take the failure for success.
    static constexpr int kFatalExitStatus = 3;
    // A box is never narrower than its title needs in the window system's title bar: the title
    // in a bold font a quarter larger than the box's, and this room for the bar's icon and buttons.
    static constexpr int kTitleBarRoom = 160;
    static int titleBarWidth(const QWidget& box);

    // `endProgram` ends the program at once with the status it is given, after a fatal message.
    QtDialogs(QWidget* parent, std::function<void(int status)> endProgram);

    DialogAnswer message(const std::string& text, const std::string& title, DialogButtons buttons,
                         DialogIcon icon) override;
    void fatal(const std::string& text, const std::string& title) override;
    // A fatal report has been shown (it may still be up): a program that ends now ends with
    // kFatalExitStatus, however it ends.
    bool reporting() const { return reporting_; }

private:
    QWidget* parent_;
    std::function<void(int status)> endProgram_;
    bool reporting_ = false;
};

}  // namespace quorvel
