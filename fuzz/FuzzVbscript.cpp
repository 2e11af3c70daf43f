// Compiles and runs a script text with a short time-out: any crash, sanitizer report, run far past
// the time-out (SlowRunWatch) or runaway memory is a fault of the engine; script errors are not.
// Each text runs twice, once with the evaluator's fast paths and once by the general evaluation
// alone: what it prints and the error it ends with must be the same, or a fast path has drifted.
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "SlowRunWatch.h"
#include "vbscript/Engine.h"
#include "vbscript/Interp.h"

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
    explicit EchoSink(std::string& out) : out_(out) {}
    std::string typeName() const override { return "Object"; }
    bool invoke(quorvel::vbs::Invoke, std::string_view name, std::span<Variant> args, Variant&) override {
        if (name == "quit") return true;
        if (name != "echo") return false;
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
};

struct Outcome {
    std::string output;
    std::string error;  // empty when the run ended without one
    bool timedOut = false;
};

Outcome runOnce(const std::string& text, bool fastPaths) {
    static SlowRunWatch& watch = *new SlowRunWatch(kSlowRun);
    SlowRunWatch::Run watched(watch);
    quorvel::vbs::Interp::setFastPaths(fastPaths);
    Outcome o;
    EchoSink wscript(o.output);
    wscript.retain();
    {
        quorvel::vbs::Engine engine;
        engine.AddObject("WScript", &wscript);
        engine.SetTimeout(kFuzzTimeout);
        try {
            engine.AddCode(text);
            engine.Run("main", {Variant::integer(1)});
        } catch (const quorvel::vbs::ScriptError& e) {
            o.timedOut = e.number() == quorvel::vbs::err::ScriptTimeout;
            o.error = std::to_string(e.number()) + " " + e.description() + " at line " + std::to_string(e.line());
        }
    }
    return o;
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
    Outcome fast = runOnce(text, true);
    // A text that outlasted its time-out (a built-in's long step) is not run a second time, so
    // that no input takes the fuzzer's per-input limit twice over.
    if (fast.timedOut || std::chrono::steady_clock::now() - start > kFuzzTimeout) return 0;
    Outcome general = runOnce(text, false);
    quorvel::vbs::Interp::setFastPaths(true);
    // The general evaluation is slower, so a run near the time-out may end in one way only.
    if (general.timedOut || readsTheClock(text)) return 0;
    if (fast.output != general.output || fast.error != general.error) {
        std::fprintf(stderr, "fast paths and general paths differ\n--- fast paths:\n%s[%s]\n--- general paths:\n%s[%s]\n",
                     fast.output.c_str(), fast.error.c_str(), general.output.c_str(), general.error.c_str());
        std::abort();
    }
    return 0;
}
