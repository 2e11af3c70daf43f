/*
 * Records each dialog the game asks for and answers it from a queue, running whileShown while the
 * message is still up.
 */
#include "platform/Dialogs.h"

namespace quorvel {

DialogAnswer RecordingDialogs::message(const std::string& text, const std::string& title, DialogButtons buttons,
                                       DialogIcon icon) {
    shown.push_back({text, title, buttons, icon, false});
    // Called after the message is recorded and before an answer is taken, with the entry just
    // pushed.
    if (whileShown) whileShown(shown.back());
    if (!answers.empty()) {
        const DialogAnswer a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    return buttons == DialogButtons::YesNo ? DialogAnswer::Yes : DialogAnswer::Ok;
}

// Does not end anything; only the ended flag records that a fatal message came.
void RecordingDialogs::fatal(const std::string& text, const std::string& title) {
    shown.push_back({text, title, DialogButtons::Ok, DialogIcon::Critical, true});
    ended = true;
}

}  // namespace quorvel
