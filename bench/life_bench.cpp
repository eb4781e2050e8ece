// A whole pet life of 151 virtual minutes on the headless program, with
// every clock of every window running. Reports the wall time of one life
// and the events (clock ticks and user actions) handled per second of wall
// time. Each life-clock minute writes "dragon.dat" with an fsync, so the
// wall time (Time) runs well above the CPU time on a busy disk.
#include "life_player.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

constexpr int kLifeMinutes = 151;

void BM_WholeLife(benchmark::State& state)
{
    bench::LifeFigures figures;
    const std::clock_t cpuStart = std::clock();
    for (auto _ : state) {
        bench::LifePlayer player;
        figures = player.play(kLifeMinutes);
        benchmark::DoNotOptimize(figures);
    }
    const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double events = static_cast<double>(figures.ticks + figures.userEvents);
    state.counters["events"] = events;
    state.counters["ticks"] = static_cast<double>(figures.ticks);
    state.counters["games"] = static_cast<double>(figures.games);
    state.counters["age"] = figures.finalAge;
    state.counters["events/s"] =
        benchmark::Counter(events, benchmark::Counter::kIsIterationInvariantRate);
    if (cpuSeconds > 0)
        state.counters["events/cpu_s"] = events * static_cast<double>(state.iterations()) / cpuSeconds;
}
BENCHMARK(BM_WholeLife)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// Building the whole program and starting it (title skipped): what a
// test or the real program pays before the first event.
void BM_StartUp(benchmark::State& state)
{
    for (auto _ : state) {
        bench::LifePlayer player;
        benchmark::DoNotOptimize(player.play(0));
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
