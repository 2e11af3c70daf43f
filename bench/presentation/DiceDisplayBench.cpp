// The dice display with large totals. A roll is laid out in one go at its start, on the window's
// thread, and every fade tick touches every die created: both must stay small enough that the
// window keeps answering, up to the 16-bit 32767 dice a side.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>
#include <random>

#include "platform/AppFolder.h"
#include "platform/Scheduler.h"
#include "presentation/DiceDisplay.h"
#include "support/RecordingAudio.h"

namespace {

// `dice` dice, each a success with the game's odds (a face of 1 or 6), or every one a success.
QString rolled(int dice, bool allSucceed, std::mt19937& random) {
    QString faces(dice, QLatin1Char('1'));
    if (allSucceed) return faces;
    std::uniform_int_distribution<int> face(1, 6);
    for (QChar& f : faces)
        if (const int v = face(random); v != 1 && v != 6) f = QLatin1Char('0');
    return faces;
}

struct Roll {
    quorvel::AppFolder folder{QUORVEL_SOURCE_DIR "/data"};
    quorvel::Scheduler scheduler;
    quorvel::RecordingAudio audio;
    quorvel::DiceDisplay display{scheduler, audio, folder};

    explicit Roll(const benchmark::State& state) {
        std::mt19937 random(7);
        const int dice = static_cast<int>(state.range(0));
        const bool allSucceed = state.range(1) != 0;
        display.setAttacker(1);
        display.setDiceStrings(rolled(dice, allSucceed, random), rolled(dice, allSucceed, random));
    }
};

// The start alone: every die created and laid out.
void BM_DiceRollStart(benchmark::State& state) {
    Roll r(state);
    for (auto _ : state) {
        r.display.start();
        state.PauseTiming();
        r.scheduler.runUntil([&] { return r.display.diceStop(); });
        r.audio.log.clear();
        state.ResumeTiming();
    }
    state.counters["dice"] = static_cast<double>(r.display.usTotal() + r.display.comTotal());
}

// The whole roll in virtual time: the start and every tick of its timers.
void BM_DiceRollWhole(benchmark::State& state) {
    Roll r(state);
    std::int64_t ticks = 0;
    for (auto _ : state) {
        const std::int64_t begin = r.scheduler.now();
        r.display.start();
        r.scheduler.runUntil([&] { return r.display.diceStop(); });
        ticks = (r.scheduler.now() - begin) / quorvel::battle::dice::kTickMs;
        r.audio.log.clear();
    }
    state.counters["ticks"] = static_cast<double>(ticks);
}

// Dice a side, and whether every die succeeds (the most success dice a roll lays out).
void DiceCounts(benchmark::internal::Benchmark* b) {
    for (int dice : {130, 600, 32767}) b->Args({dice, 0});
    b->Args({32767, 1});
}
BENCHMARK(BM_DiceRollStart)->Apply(DiceCounts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiceRollWhole)->Apply(DiceCounts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
