// The cost of one Run as the game makes it: a small entry function taking the twelve input
// arrays by reference, an event entry that dispatches on its code and returns a command list,
// the main(n) question, and a script that keeps module variables and calls a helper. The game's
// engines take code compiled once for every engine (Program): argument 1; argument 0 measures
// the engine compiling the same text itself beside it.
#include <benchmark/benchmark.h>

#include <vector>

#include "vbscript/Engine.h"
#include "vbscript/Program.h"

using namespace quorvel::vbs;

namespace {

const char* kScript =
    "Function main(n)\r\n"
    "  If n = 1 Then main = \"SKILL\" Else main = \"1#2#99\"\r\n"
    "End Function\r\n"
    "Function atking(oNs, ZRTPersonVS, ZRTPageCardNumVS, AtkingPagetotVS, ZRTPersonBuffVSF, ZRTPersonBuffVSS, "
    "AtkingckVSS, AtkingckVSF, ZRTAtkingVSF, ZRTAtkingVSS, ZRTActualStatusVS, ZRTVSStageNum)\r\n"
    "  If oNs = 99 And ZRTAtkingVSF(1, 1, 1) > 0 Then\r\n"
    "    atking = \"EventActiveAIScore\"\r\n"
    "  Else\r\n"
    "    atking = \"\"\r\n"
    "  End If\r\n"
    "End Function\r\n"
    // The shape of a skill's event entry: the event code picks a case, which reads the arrays and
    // builds the command list it returns.
    "Function onevent(oNs, ZRTPersonVS, ZRTPageCardNumVS, AtkingPagetotVS, ZRTPersonBuffVSF, ZRTPersonBuffVSS, "
    "AtkingckVSS, AtkingckVSF, ZRTAtkingVSF, ZRTAtkingVSS, ZRTActualStatusVS, ZRTVSStageNum)\r\n"
    "  Dim cmd\r\n"
    "  cmd = \"\"\r\n"
    "  Select Case oNs\r\n"
    "    Case 1, 2: cmd = \"SKILL\"\r\n"
    "    Case 12\r\n"
    "      If AtkingPagetotVS(1, 1) > 3 Then cmd = cmd & \"DAMAGE#1#\" & AtkingPagetotVS(1, 1) & \";\"\r\n"
    "    Case 99\r\n"
    "      If ZRTAtkingVSF(1, 1, 1) > 0 Then\r\n"
    "        cmd = cmd & \"HEAL#\" & ZRTAtkingVSF(1, 1, 1) & \";\"\r\n"
    "        cmd = cmd & \"MESSAGE#\" & ZRTVSStageNum(1) & \";\"\r\n"
    "      End If\r\n"
    "    Case Else: cmd = \"\"\r\n"
    "  End Select\r\n"
    "  onevent = cmd\r\n"
    "End Function\r\n";

// Argument 0: the engine compiles the text itself; 1: it takes the text compiled once.
void load(Engine& e, const char* text, const benchmark::State& state) {
    if (state.range(0) == 0) e.AddCode(text);
    else e.AddProgram(Program::Compile(text));
}

std::vector<Variant> gameArrays() {
    std::vector<Variant> a;
    a.push_back(Variant::integer(99));
    a.push_back(Variant::newArray({{1, 2}, {1, 3}, {1, 4}, {1, 30}, {1, 11}}));
    a.push_back(Variant::newArray({{1, 84}, {1, 6}}));
    a.push_back(Variant::newArray({{1, 2}, {1, 5}}));
    a.push_back(Variant::newArray({{1, 2}, {1, 3}, {1, 1}, {1, 2}}));
    a.push_back(Variant::newArray({{1, 2}, {1, 3}, {1, 1}}));
    a.push_back(Variant::newArray({{1, 8}, {1, 3}}));
    a.push_back(Variant::newArray({{1, 8}, {1, 1}}));
    a.push_back(Variant::newArray({{1, 2}, {1, 3}, {1, 2}}));
    a.push_back(Variant::newArray({{0, 20}}));
    a.push_back(Variant::newArray({{1, 2}, {1, 3}, {1, 2}}));
    a.push_back(Variant::newArray({{1, 1}}));
    a[8].at({1, 1, 1}) = Variant::integer(20);
    return a;
}

void BM_RunAtkingWithTwelveArrays(benchmark::State& state) {
    Engine e;
    load(e, kScript, state);
    std::vector<Variant> args = gameArrays();
    for (auto _ : state) {
        Variant r = e.Run("atking", args);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_RunAtkingWithTwelveArrays)->Arg(0)->Arg(1);

// The game-shaped Run: twelve arrays by reference, an event-code Select Case and a command list
// built and returned.
void BM_RunEventWithTwelveArrays(benchmark::State& state) {
    Engine e;
    load(e, kScript, state);
    std::vector<Variant> args = gameArrays();
    for (auto _ : state) {
        Variant r = e.Run("onevent", args);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_RunEventWithTwelveArrays)->Arg(0)->Arg(1);

void BM_RunMainQuestion(benchmark::State& state) {
    Engine e;
    load(e, kScript, state);
    std::vector<Variant> args{Variant::integer(2)};
    for (auto _ : state) {
        Variant r = e.Run("main", args);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_RunMainQuestion)->Arg(0)->Arg(1);

// A skill that keeps module variables between runs and calls a helper of its own.
const char* kKeepingScript =
    "Dim total, seen(20), calls\r\n"
    "Function Bump(x) : Bump = x * 2 + 1 : End Function\r\n"
    "Function onevent(n)\r\n"
    "  Dim k\r\n"
    "  For k = 1 To 20\r\n"
    "    seen(k) = (seen(k) + Bump(k)) Mod 7\r\n"
    "    total = (total + seen(k) * n) Mod 1000\r\n"
    "    calls = calls + 1\r\n"
    "  Next\r\n"
    "  onevent = total\r\n"
    "End Function\r\n";

void BM_RunWithModuleVariablesAndAHelper(benchmark::State& state) {
    Engine e;
    load(e, kKeepingScript, state);
    std::vector<Variant> args{Variant::integer(3)};
    for (auto _ : state) {
        Variant r = e.Run("onevent", args);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_RunWithModuleVariablesAndAHelper)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
