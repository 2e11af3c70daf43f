#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace quorvel {
class Dialogs;
}
namespace quorvel::vbs {
class ScriptError;
}

namespace quorvel::scripting {

// The program ends: a script or command error was reported. Thrown after the report so that the
// battle unwinds; the program (or a test) catches it at the top.
class ScriptFatal : public std::runtime_error {
public:
    explicit ScriptFatal(const std::string& report) : std::runtime_error(report) {}
};

// When a script failed: while the match loads the scripts or during the battle. Its report carries
// the number after "03-".
enum class FailedWhile { Loading = 1, Battling = 2 };

// The report of a script that fails to load, answer or run.
std::string scriptErrorText(FailedWhile when, const std::string& location, int number, const std::string& description);
// The report of a command that fails; `text` names the command.
std::string commandErrorText(int code, const std::string& text, int step, int number, const std::string& description);
// What an unknown command is reported as.
std::string commandNotFoundText(const std::string& name);

// Which script failed, as far as the failing step knows it, for the note that leads the script's
// author to it beside the report (which names no file and no line).
struct FailedScript {
    FailedScript(int engine = 0, int side = 0, int slot = 0, int event = -1, std::string why = {})
        : engine(engine), side(side), slot(slot), event(event), why(std::move(why)) {}
    int engine;  // its engine; 0: the engine last at work
    int side;    // the character it belongs to; 0: as its engine tells, or none
    int slot;
    int event;        // the event it answered; -1: none (the match start)
    std::string why;  // what was wrong, where the engine's error does not say it
};

// Shows fatal reports through the dialogs and ends the run. In test mode errors are not trapped:
// callers rethrow them instead of reporting.
class FatalReporter {
public:
    FatalReporter(Dialogs& dialogs, bool testMode) : dialogs_(dialogs), testMode_(testMode) {}
    bool testMode() const { return testMode_; }
    [[noreturn]] void report(const std::string& text);
    // Whether a report has ended the run.
    bool reported() const { return reported_; }
    [[noreturn]] void scriptError(FailedWhile when, const std::string& location, int number,
                                  const std::string& description) {
        report(scriptErrorText(when, location, number, description));
    }

    // Told of a script's failure just before its report, which may end the program at once.
    using FailureNote = std::function<void(const FailedScript&, const vbs::ScriptError&)>;
    void setFailureNote(FailureNote note) { failureNote_ = std::move(note); }

    // Runs f; an error inside (other than a report already made) becomes the script report of the
    // time and location, unless test mode leaves it untrapped. `blame` says which script failed.
    template <typename F, typename L>
    auto trapScript(FailedWhile when, L&& location, F&& f) -> decltype(f()) {
        return trapScript(when, location, f, [] { return FailedScript{}; });
    }
    template <typename F, typename L, typename B>
    auto trapScript(FailedWhile when, L&& location, F&& f, B&& blame) -> decltype(f());

private:
    void noteFailure(const FailedScript& script, const vbs::ScriptError& error) const;

    Dialogs& dialogs_;
    bool testMode_;
    bool reported_ = false;
    FailureNote failureNote_;
};

}  // namespace quorvel::scripting

#include "vbscript/Error.h"

namespace quorvel::scripting {

template <typename F, typename L, typename B>
auto FatalReporter::trapScript(FailedWhile when, L&& location, F&& f, B&& blame) -> decltype(f()) {
    if (testMode_) return f();
    try {
        return f();
    } catch (const ScriptFatal&) {
        throw;
    } catch (const vbs::ScriptError& e) {
        noteFailure(blame(), e);
        scriptError(when, location(), e.number(), e.description());
    } catch (const std::bad_alloc&) {
        const vbs::ScriptError e(vbs::err::OutOfMemory, vbs::errorDescription(vbs::err::OutOfMemory));
        noteFailure(blame(), e);
        scriptError(when, location(), e.number(), e.description());
    }
}

}  // namespace quorvel::scripting
