// Redrawing the battle's message log. A skill may send messages of millions of characters at
// every event; the log keeps them all, and each redraw must cost what the five shown rows cost.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "presentation/MessageLog.h"
#include "presentation/NumberLocale.h"
#include "presentation/Twips.h"

namespace {

void BM_MessageLogRedraw(benchmark::State& state) {
    quorvel::MessageLog log;
    log.resize(quorvel::twipsToPixels(4455), quorvel::twipsToPixels(1200));
    const QString message(static_cast<qsizetype>(state.range(0)), QLatin1Char('x'));
    for (int i = 0; i < 6; ++i) log.meaageText(message);
    QImage canvas(log.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        canvas.fill(Qt::black);
        log.render(&canvas);
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
BENCHMARK(BM_MessageLogRedraw)->Arg(40)->Arg(100'000)->Arg(8'000'000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    quorvel::keepCNumbers();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
