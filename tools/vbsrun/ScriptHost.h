#pragma once

#include <chrono>
#include <ostream>
#include <string>

#include "vbscript/Engine.h"

namespace quorvel::vbs {

// The test host's WScript object: WScript.Echo a, b writes the arguments' text joined by a
// space and a newline to the stream it was given, as it is called: a script may echo far more
// than is worth holding.
class WScriptObject final : public Object {
public:
    explicit WScriptObject(std::ostream& out) : out_(out) {}
    std::string typeName() const override { return "Object"; }
    bool invoke(Invoke kind, std::string_view name, std::span<Variant> args, Variant& result) override;

protected:
    void lastRelease() noexcept override {}  // owned by the host

private:
    std::ostream& out_;
};

// How a script file ended, for vbsrun and the case runner.
struct ScriptOutcome {
    enum Kind { Ok, CompileError, RuntimeError } kind = Ok;
    int line = 0;
    int number = 0;
    std::string description;
};

// How the engine gets the text: compiled by the engine itself (AddCode), or compiled once and
// taken compiled, as the game loads its scripts (Program::Compile, AddProgram).
enum class Loading { OwnCode, Program };

// Runs a script text's top level with WScript.Echo (and MsgBox) writing to `out`; a timeout of
// zero keeps the engine's own.
ScriptOutcome runScriptText(const std::string& text, std::ostream& out,
                            std::chrono::milliseconds timeout = std::chrono::milliseconds(0),
                            Loading loading = Loading::OwnCode);

}  // namespace quorvel::vbs
