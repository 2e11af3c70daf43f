// Compiles and runs a script text with a short time-out: any crash, sanitizer report, hang past
// the time-out or runaway memory is a fault of the engine; script errors are not.
#include "vbscript/Engine.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Long enough for every case file of the project, short enough to fuzz many texts a second.
constexpr std::chrono::milliseconds kFuzzTimeout{200};

class EchoSink final : public quorvel::vbs::Object {
public:
    std::string typeName() const override { return "Object"; }
    bool invoke(quorvel::vbs::Invoke, std::string_view name, std::span<quorvel::vbs::Variant>, quorvel::vbs::Variant&) override {
        return name == "echo" || name == "quit";
    }

protected:
    void lastRelease() noexcept override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    EchoSink wscript;
    wscript.retain();
    quorvel::vbs::Engine engine;
    engine.AddObject("WScript", &wscript);
    engine.SetTimeout(kFuzzTimeout);
    try {
        engine.AddCode(text);
        engine.Run("main", {quorvel::vbs::Variant::integer(1)});
    } catch (const quorvel::vbs::ScriptError&) {
    }
    return 0;
}
