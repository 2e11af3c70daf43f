// Loading hostile character collections: a 16 MB file of blank lines (the largest file the reader
// takes) and a folder of 20,000 small files. Peak memory: run one benchmark under /usr/bin/time -v.
#include "characters/CharacterRecords.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace quorvel;
namespace fs = std::filesystem;

namespace {

fs::path benchFolder(const std::string& name) {
    const fs::path root = fs::temp_directory_path() / ("quorvel_bench_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "character");
    return root;
}

const std::string kHead = "Q4VX435S\r\nMenuName=甲\r\nMenuList=LV1\r\nEndFirst\r\npersonhp=10\r\n";

// Registers the folder and reads its first character as a player's level choice does.
void loadAndChoose(const fs::path& root) {
    RecordingDialogs dialogs;
    Random random(1);
    CharacterRecords records{AppFolder(root), dialogs, random};
    records.PersonListReload();
    records.selectName(1, 1, 1);
    benchmark::DoNotOptimize(records.personInfo());
}

void BM_SixteenMegabytesOfBlankLines(benchmark::State& state) {
    const fs::path root = benchFolder("blank");
    {
        std::ofstream out(root / "character" / "big.qveci", std::ios::binary);
        out << kHead;
        const std::string blank(1 << 20, '\n');
        for (int i = 0; i < 15; ++i) out << blank;
    }
    for (auto _ : state) loadAndChoose(root);
    fs::remove_all(root);
}
BENCHMARK(BM_SixteenMegabytesOfBlankLines)->Unit(benchmark::kMillisecond);

void BM_TwentyThousandFiles(benchmark::State& state) {
    const fs::path root = benchFolder("many");
    for (int i = 0; i < 20000; ++i)
        std::ofstream(root / "character" / ("c" + std::to_string(i) + ".qveci"))
            << "Q4VX435S\r\nMenuName=c" << i << "\r\nMenuList=LV1=LV2\r\nEndFirst\r\npersonhp=10\r\npersonatk=2\r\n";
    for (auto _ : state) loadAndChoose(root);
    fs::remove_all(root);
}
BENCHMARK(BM_TwentyThousandFiles)->Unit(benchmark::kMillisecond);

}  // namespace
