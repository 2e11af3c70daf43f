/*
 * Runs a script text under the engine with a WScript object whose Echo writes straight to the
 * given stream. A ScriptError from loading or running becomes the returned outcome; any other
 * exception goes on to the caller.
 */
#include "ScriptHost.h"

namespace quorvel::vbs {

bool WScriptObject::invoke(Invoke kind, std::string_view name, std::span<Variant> args, Variant& result) {
    (void)kind;
    (void)result;
    if (name == "echo") {
        // Made whole first: an argument that cannot be shown raises before any of the line is out.
        std::string line;
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (i) line += ' ';
            const Variant& v = args[i].deref();
            if (v.isNull()) line += "Null";
            else line += v.toUtf8();
        }
        line += '\n';
        out_ << line;
        return true;
    }
    // "quit" is accepted and does nothing here; any other name returns false.
    if (name == "quit") return true;
    return false;
}

ScriptOutcome runScriptText(const std::string& text, std::ostream& out, std::chrono::milliseconds timeout,
                            Loading loading) {
    WScriptObject host(out);
    host.retain();
    ScriptOutcome outcome;
    Engine engine;
    if (timeout.count() > 0) engine.SetTimeout(timeout);
    engine.AddObject("WScript", &host);
    engine.SetMessageBoxHandler([&out](const std::string& text) { out << text << '\n'; });
    try {
        if (loading == Loading::Program) engine.AddProgram(Program::Compile(text));
        else engine.AddCode(text);
    } catch (const ScriptError& e) {
        // vbsrun turns this kind into its exit status: 65 for a compile error, 70 otherwise.
        outcome.kind = e.isCompileError() ? ScriptOutcome::CompileError : ScriptOutcome::RuntimeError;
        outcome.line = e.line();
        outcome.number = e.number();
        outcome.description = e.description();
    }
    return outcome;
}

}  // namespace quorvel::vbs
