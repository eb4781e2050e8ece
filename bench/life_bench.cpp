// A whole pet life of 151 virtual minutes on the headless program, with
// every clock of every window running, reported as CPU time (the process's,
// whatever the disk does) and wall time. Each life-clock minute writes
// "dragon.dat" through the real store (write, fsync, rename): on a RAM disk
// (/dev/shm, where fsync returns at once) the figure is the logic's; on the
// temporary folder's disk it is what a real save costs as well.
#include "life_player.h"

#include "pet/save_record.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr int kLifeMinutes = 151;

// Where the save file goes: 0 a RAM disk, 1 the temporary folder's disk.
std::filesystem::path storeFolder(std::int64_t which)
{
    if (which == 0 && std::filesystem::is_directory("/dev/shm"))
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

void BM_WholeLife(benchmark::State& state)
{
    const std::filesystem::path base = storeFolder(state.range(0));
    state.SetLabel(state.range(0) == 0 ? "store on a RAM disk (no fsync wait)"
                                       : "store on disk (fsync)");
    bench::LifeFigures figures;
    for (auto _ : state) {
        bench::LifePlayer player(base);
        figures = player.play(kLifeMinutes);
        benchmark::DoNotOptimize(figures);
    }
    const double events = static_cast<double>(figures.ticks + figures.userEvents);
    state.counters["events"] = events;
    state.counters["ticks"] = static_cast<double>(figures.ticks);
    state.counters["games"] = static_cast<double>(figures.games);
    state.counters["age"] = figures.finalAge;
    // Per second of the process's CPU time.
    state.counters["events/cpu_s"] =
        benchmark::Counter(events, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WholeLife)
    ->ArgName("disk")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime();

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

// Reading a "dragon.dat" made to be slow: quotes, each a candidate end of
// the name, before a long run of blanks. The time grows with the file's
// size, not with its square.
void BM_DecodeCraftedRecord(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    const std::string bytes = std::string(1024, '"') + std::string(size, ' ');
    for (auto _ : state)
        benchmark::DoNotOptimize(pet::decode(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeCraftedRecord)
    ->RangeMultiplier(4)
    ->Range(1 << 14, 1 << 20)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
