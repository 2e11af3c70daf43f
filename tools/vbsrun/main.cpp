// vbsrun [--timeout SECONDS] [--program] FILE.vbs: runs a script's top-level code with the test
// host's WScript.Echo, which prints as the script goes. The time-out (default the engine's own)
// lets benchmarks run on a loaded machine. With --program the engine takes the text compiled once,
// as the game loads its scripts; without, it compiles the text itself.
// Exit codes: 0 success (and for --help), 65 compile error, 70 uncaught run-time error, 66
// unreadable file (also one with bytes Big5 does not have in its code), 64 a wrong command line.
#include <charconv>
#include <chrono>
#include <iostream>
#include <string>
#include <string_view>

#include "ScriptHost.h"
#include "platform/TextFile.h"
#include "vbscript/SourceText.h"

namespace {

// A year: the benchmarks ask for days (600000 seconds) so that a loaded machine never stops them,
// and a run's deadline (its start plus the time-out, in the clock's nanoseconds) stays far from
// overflowing.
constexpr long long kMaxTimeoutSeconds = 365LL * 24 * 60 * 60;

// The --timeout value: whole seconds from 1 to kMaxTimeoutSeconds, nothing else.
bool parseTimeout(std::string_view text, std::chrono::milliseconds& timeout) {
    long long seconds = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, seconds);
    if (text.empty() || ec != std::errc() || ptr != end || seconds < 1 || seconds > kMaxTimeoutSeconds) return false;
    timeout = std::chrono::seconds(seconds);
    return true;
}

constexpr const char* kUsage =
    "usage: vbsrun [--timeout SECONDS] [--program] FILE.vbs\n"
    "Runs the file's top-level code with the game's script engine; WScript.Echo prints.\n"
    "  --timeout SECONDS  stop a run after that many whole seconds, 1 to 31536000 (default 10,\n"
    "                     as in the game)\n"
    "  --program          take the text compiled once, as the game loads its scripts\n"
    "  -h, --help         print this and end\n"
    "Ends with status 0 when the file ran, 65 when it does not compile, 70 on a run-time\n"
    "error (a time-out too), 66 when it cannot be read, 64 for a wrong command line.\n";

}  // namespace

int main(int argc, char** argv) {
    std::chrono::milliseconds timeout(0);
    auto loading = quorvel::vbs::Loading::OwnCode;
    while (argc > 2) {
        const std::string option = argv[1];
        if (option == "--timeout" && argc > 3) {
            if (!parseTimeout(argv[2], timeout)) {
                std::cerr << "vbsrun: --timeout takes whole seconds from 1 to " << kMaxTimeoutSeconds << ", not \""
                          << argv[2] << "\"\n";
                return 64;
            }
            argv += 2;
            argc -= 2;
        } else if (option == "--program") {
            loading = quorvel::vbs::Loading::Program;
            argv += 1;
            argc -= 1;
        } else {
            break;
        }
    }
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (argc != 2) {
        std::cerr << kUsage;
        return 64;
    }
    quorvel::TextFileResult file = quorvel::readTextFile(argv[1]);
    if (!file.ok) {
        std::cerr << argv[1] << ": " << file.error << "\n";
        return 66;
    }
    // As the game reads it: bytes Big5 does not have are read as U+FFFD in a comment or a string,
    // with a note; in code they leave a file that cannot be read.
    if (file.strayLine > 0) {
        if (const auto line = quorvel::vbs::firstLineInCode(file.text, quorvel::kReplacementCharacter)) {
            std::cerr << argv[1] << ": text is neither UTF-8, UTF-16 nor Big5: read as Big5, line " << *line
                      << " holds bytes Big5 does not have (saved as Windows-1252? save it as UTF-8)\n";
            return 66;
        }
        std::cerr << argv[1] << ": " << quorvel::strayBytesSaid(file) << "\n";
    }
    quorvel::vbs::ScriptOutcome r = quorvel::vbs::runScriptText(file.text, std::cout, timeout, loading);
    std::cout << std::flush;
    if (r.kind == quorvel::vbs::ScriptOutcome::Ok) return 0;
    std::cerr << argv[1] << ":" << r.line << ": error " << r.number << ": " << r.description << "\n";
    return r.kind == quorvel::vbs::ScriptOutcome::CompileError ? 65 : 70;
}
