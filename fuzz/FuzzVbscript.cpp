// Compiles and runs a script text with a short time-out: any crash, sanitizer report, run far past
// the time-out (SlowRunWatch) or runaway memory is a fault of the engine; script errors are not.
// Each text runs with the evaluator's fast paths and by the general evaluation alone, both as code
// an engine compiles itself and as a program compiled once that two engines take and run in
// turns, as the game loads its scripts: what each engine prints and the error it ends with must be
// the same, or a fast path (or the shared code's switch between engines) has drifted. main(1)'s
// answer is read as text inside its run, as the game reads answers (an object's default member, an
// array's error): script code that runs outside every run is a fault of the engine.
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "FuzzReach.h"
#include "OutsideRunsCheck.h"
#include "SlowRunWatch.h"
#include "vbscript/Engine.h"
#include "vbscript/Interp.h"
#include "vbscript/Program.h"

namespace {

// Long enough for every case file of the project, short enough to fuzz many texts a second.
constexpr std::chrono::milliseconds kFuzzTimeout{200};
// The processor time a run may take at most: the time-out and the last piece of work, which the
// sanitizers slow down (freeing what the run made included). Below libFuzzer's -timeout.
constexpr std::chrono::milliseconds kSlowRun{5000};

using quorvel::vbs::Variant;

// WScript.Echo writes each argument's text, or its type where it has none, to the run's record.
class EchoSink final : public quorvel::vbs::Object {
public:
    explicit EchoSink(std::string& out, int& echoes) : out_(out), echoes_(echoes) {}
    std::string typeName() const override { return "Object"; }
    bool invoke(quorvel::vbs::Invoke, std::string_view name, std::span<Variant> args, Variant&) override {
        if (name == "quit") return true;
        if (name != "echo") return false;
        ++echoes_;
        for (const Variant& a : args) {
            try {
                out_ += a.deref().toUtf8();
            } catch (const quorvel::vbs::ScriptError&) {
                out_ += "<type " + std::to_string(static_cast<int>(a.deref().type())) + ">";
            }
            out_ += ' ';
        }
        out_ += '\n';
        return true;
    }

protected:
    void lastRelease() noexcept override {}

private:
    std::string& out_;
    int& echoes_;
};

struct Outcome {
    std::string output;
    std::string error;  // empty when the run ended without one
    bool timedOut = false;
    int echoes = 0;  // WScript.Echo calls
};

// An engine with the WScript object, running the text's top-level code and then main(1), its
// outcome the output and the first error.
struct Run {
    Outcome o;
    EchoSink wscript{o.output, o.echoes};
    quorvel::vbs::Engine engine;
    Run() {
        wscript.retain();
        engine.AddObject("WScript", &wscript);
        engine.SetTimeout(kFuzzTimeout);
    }
    template <class Step>
    void step(Step&& s) {
        if (!o.error.empty()) return;
        try {
            s(engine);
        } catch (const quorvel::vbs::ScriptError& e) {
            o.timedOut = e.number() == quorvel::vbs::err::ScriptTimeout;
            o.error = std::to_string(e.number()) + " " + e.description() + " at line " + std::to_string(e.line());
        }
    }
    void main() {
        step([this](quorvel::vbs::Engine& e) {
            Variant n = Variant::integer(1);
            e.Run("main", std::span<Variant>(&n, 1), [&](Variant* answer) {
                if (answer) {
                    o.output += "answer " + answer->toUtf8() + "\n";
                    *answer = Variant();
                }
                n = Variant();
            });
        });
    }
};

Outcome runOnce(const std::string& text, bool fastPaths) {
    static SlowRunWatch& watch = *new SlowRunWatch(kSlowRun);
    SlowRunWatch::Run watched(watch);
    quorvel::vbs::Interp::setFastPaths(fastPaths);
    Run run;
    run.step([&](quorvel::vbs::Engine& e) { e.AddCode(text); });
    run.main();
    return std::move(run.o);
}

// The text compiled once and taken by an engine, and with `two` by a second one that runs in turns
// with it; both outcomes.
std::pair<Outcome, Outcome> runShared(const std::string& text, bool fastPaths, bool two) {
    static SlowRunWatch& watch = *new SlowRunWatch(kSlowRun);
    SlowRunWatch::Run watched(watch);
    quorvel::vbs::Interp::setFastPaths(fastPaths);
    Run a, b;
    std::shared_ptr<const quorvel::vbs::Program> program;
    a.step([&](quorvel::vbs::Engine&) { program = quorvel::vbs::Program::Compile(text); });
    if (!program) return {a.o, a.o};
    a.step([&](quorvel::vbs::Engine& e) { e.AddProgram(program); });
    if (two) b.step([&](quorvel::vbs::Engine& e) { e.AddProgram(program); });
    a.main();
    if (two) b.main();
    return {std::move(a.o), std::move(b.o)};
}

void mustAgree(const char* what, const Outcome& fast, const Outcome& general) {
    if (fast.output == general.output && fast.error == general.error) return;
    std::fprintf(stderr, "%s differ\n--- fast paths:\n%s[%s]\n--- general paths:\n%s[%s]\n", what, fast.output.c_str(),
                 fast.error.c_str(), general.output.c_str(), general.error.c_str());
    std::abort();
}

// Texts whose result depends on the clock: the two runs may rightly differ.
bool readsTheClock(std::string_view text) {
    std::string word;
    auto clockWord = [&] {
        return word == "now" || word == "date" || word == "time" || word == "timer" || word == "randomize";
    };
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            continue;
        }
        if (clockWord()) return true;
        word.clear();
    }
    return clockWord();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto start = std::chrono::steady_clock::now();
    const OutsideRunsCheck check("the engine");
    Outcome fast = runOnce(text, true);
    // The engine's inputs are texts whose code runs and says what it found: the fast and the general
    // paths are held to each other by what they print.
    if (fast.echoes > 0) fuzzReached();
    // A text that outlasted its time-out (a built-in's long step) is not run again, so that no
    // input takes the fuzzer's per-input limit several times over.
    if (fast.timedOut || std::chrono::steady_clock::now() - start > kFuzzTimeout) return 0;
    Outcome general = runOnce(text, false);
    // The general evaluation is slower, so a run near the time-out may end in one way only.
    if (general.timedOut || readsTheClock(text)) {
        quorvel::vbs::Interp::setFastPaths(true);
        return 0;
    }
    mustAgree("fast paths and general paths", fast, general);
    // The shared code compiles as into an engine without the WScript object, so its reference is
    // the general evaluation of the shared code.
    const Outcome sharedGeneral = runShared(text, false, false).first;
    auto [first, second] = runShared(text, true, true);
    quorvel::vbs::Interp::setFastPaths(true);
    if (sharedGeneral.timedOut || first.timedOut || second.timedOut) return 0;
    mustAgree("shared code's fast paths and general paths", first, sharedGeneral);
    mustAgree("a second engine's run of shared code and the general paths", second, sharedGeneral);
    return 0;
}
