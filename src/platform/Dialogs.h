#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quorvel {

enum class DialogButtons { Ok, YesNo };
enum class DialogIcon { None, Information, Exclamation, Critical, Question };
enum class DialogAnswer { Ok, Yes, No };

// Message boxes with the game's own texts and titles. The window shows them with Qt; tests record
// them. Rules code asks through this interface and never opens a window itself.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual DialogAnswer message(const std::string& text, const std::string& title, DialogButtons buttons,
                                 DialogIcon icon) = 0;
    // A script or command error that the game cannot go on from: shows the message, then ends the
    // program. Does not return in the program; a recorder returns so a test can see it happen.
    virtual void fatal(const std::string& text, const std::string& title) = 0;
};

// Records every message and answers with a scripted sequence (Yes / Ok when it runs out).
class RecordingDialogs : public Dialogs {
public:
    struct Shown {
        std::string text;
        std::string title;
        DialogButtons buttons;
        DialogIcon icon;
        bool fatal;
    };

    DialogAnswer message(const std::string& text, const std::string& title, DialogButtons buttons,
                         DialogIcon icon) override;
    void fatal(const std::string& text, const std::string& title) override;

    std::vector<Shown> shown;
    std::vector<DialogAnswer> answers;  // answers given in order
    // Runs while a message is up, before it is answered: what the program does meanwhile.
    std::function<void(const Shown&)> whileShown;
    bool ended = false;                 // a fatal message was shown
};

}  // namespace quorvel
