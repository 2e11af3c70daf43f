#pragma once

#include <stdexcept>
#include <string>

namespace quorvel {
class Dialogs;
}

namespace quorvel::scripting {

// The program ends: a script or command error was reported. Thrown after the report so that the
// battle unwinds; the program (or a test) catches it at the top.
class ScriptFatal : public std::runtime_error {
public:
    explicit ScriptFatal(const std::string& report) : std::runtime_error(report) {}
};

// The report of a script that fails to load, answer or run (stage 1 loading, 2 in the battle).
std::string scriptErrorText(int stage, const std::string& location, int number, const std::string& description);
// The report of a command that fails; `text` names the command.
std::string commandErrorText(int code, const std::string& text, int step, int number, const std::string& description);
// What an unknown command is reported as.
std::string commandNotFoundText(const std::string& name);

// Shows fatal reports through the dialogs and ends the run. In test mode errors are not trapped:
// callers rethrow them instead of reporting.
class FatalReporter {
public:
    FatalReporter(Dialogs& dialogs, bool testMode) : dialogs_(dialogs), testMode_(testMode) {}
    bool testMode() const { return testMode_; }
    [[noreturn]] void report(const std::string& text);
    [[noreturn]] void scriptError(int stage, const std::string& location, int number, const std::string& description) {
        report(scriptErrorText(stage, location, number, description));
    }

    // Runs f; an error inside (other than a report already made) becomes the script report of the
    // stage and location, unless test mode leaves it untrapped.
    template <typename F, typename L>
    auto trapScript(int stage, L&& location, F&& f) -> decltype(f());

private:
    Dialogs& dialogs_;
    bool testMode_;
};

}  // namespace quorvel::scripting

#include "vbscript/Error.h"

namespace quorvel::scripting {

template <typename F, typename L>
auto FatalReporter::trapScript(int stage, L&& location, F&& f) -> decltype(f()) {
    if (testMode_) return f();
    try {
        return f();
    } catch (const ScriptFatal&) {
        throw;
    } catch (const vbs::ScriptError& e) {
        scriptError(stage, location(), e.number(), e.description());
    } catch (const std::bad_alloc&) {
        scriptError(stage, location(), vbs::err::OutOfMemory, vbs::errorDescription(vbs::err::OutOfMemory));
    }
}

}  // namespace quorvel::scripting
