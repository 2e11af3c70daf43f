#pragma once

#include <functional>

#include "platform/Dialogs.h"

class QWidget;

namespace quorvel {

// Message boxes of the program, with the game's own texts and titles.
class QtDialogs : public Dialogs {
public:
    // `endProgram` ends the program at once after a fatal message.
    QtDialogs(QWidget* parent, std::function<void()> endProgram);

    DialogAnswer message(const std::string& text, const std::string& title, DialogButtons buttons,
                         DialogIcon icon) override;
    void fatal(const std::string& text, const std::string& title) override;

private:
    QWidget* parent_;
    std::function<void()> endProgram_;
};

}  // namespace quorvel
