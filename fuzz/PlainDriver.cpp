// The fuzz targets' own main where they are built without libFuzzer: each argument is an input
// file, or a folder whose files are inputs, and each input runs once, in the order given (a
// folder's files by name). So the normal build compiles every target, and an input a fuzzing run
// saved (a crash, a corpus) replays without clang. With --of-its-kind first, an input that the
// target turned away at its door (FuzzReach.h) fails the run: the replay tests' seeds must reach
// the work of their own target.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "../tests/support/InputTimeLimit.h"
#include "FuzzReach.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

enum class Ran { Reached, TurnedAway, Unreadable };

Ran runFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", path.string().c_str());
        return Ran::Unreadable;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    quorvel::test::inputTimeLimit::at(path.string());
    const int before = fuzzInputsReached();
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return fuzzInputsReached() > before ? Ran::Reached : Ran::TurnedAway;
}

}  // namespace

int main(int argc, char** argv) {
    const bool ofItsKind = argc > 1 && std::string(argv[1]) == "--of-its-kind";
    const int first = ofItsKind ? 2 : 1;
    if (argc <= first) {
        std::fprintf(stderr, "usage: %s [--of-its-kind] INPUT_OR_FOLDER...\n", argv[0]);
        return 2;
    }
    // A replay that hangs ends at the test's time limit, naming its input.
    quorvel::test::inputTimeLimit::arm(std::filesystem::path(argv[0]).filename().string());
    int runs = 0, turnedAway = 0;
    for (int i = first; i < argc; ++i) {
        const std::filesystem::path given(argv[i]);
        std::error_code error;
        std::vector<std::filesystem::path> inputs;
        if (std::filesystem::is_directory(given, error)) {
            for (const auto& entry : std::filesystem::directory_iterator(given, error))
                if (entry.is_regular_file(error)) inputs.push_back(entry.path());
            std::sort(inputs.begin(), inputs.end());
        } else {
            inputs.push_back(given);
        }
        if (error) {
            std::fprintf(stderr, "%s: %s\n", given.string().c_str(), error.message().c_str());
            return 1;
        }
        for (const auto& input : inputs) {
            const Ran ran = runFile(input);
            if (ran == Ran::Unreadable) return 1;
            ++runs;
            if (ran == Ran::TurnedAway && ofItsKind) {
                std::fprintf(stderr, "%s: not an input of this target's kind: it was turned away at the door\n",
                             input.string().c_str());
                ++turnedAway;
            }
        }
    }
    std::printf("%d inputs run\n", runs);
    // A folder without inputs replays nothing: a test of it would pass whatever the target does.
    if (ofItsKind && runs == 0) {
        std::fprintf(stderr, "no inputs to run\n");
        return 1;
    }
    return turnedAway == 0 ? 0 : 1;
}
