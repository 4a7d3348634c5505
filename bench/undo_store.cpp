// Lookups of an undo store with many identifiers, each with a few entries.

#include <vek/db/undocontainer.h>

#include <benchmark/benchmark.h>

namespace {

vek::db::CUndoContainer<unsigned> filled(unsigned ids)
{
    // Three entries per identifier, bounded 1 to 3, 4 to 6 and 7 to 9, share one form, so only the
    // identifier count grows.
    vek::db::CUndoContainer<unsigned> store;
    const tcl::CObject form("{NET {ID 1}}");
    for (unsigned id = 1; id <= ids; ++id)
        for (unsigned first = 1; first < 10; first += 3)
            store.Store(id, first, first + 2, form);
    return store;
}

void hasAndNextFreeVersion(benchmark::State& state)
{
    const unsigned ids = static_cast<unsigned>(state.range(0));
    vek::db::CUndoContainer<unsigned> store = filled(ids);
    unsigned id = 1;
    for (auto _ : state) {
        // 5 lies inside the middle entry's bounds, 4 and 6.
        benchmark::DoNotOptimize(store.Has(id, 5));
        benchmark::DoNotOptimize(store.NextFreeVersion(id));
        // Wraps within 1 to ids: with 16 identifiers, 16 % 16 + 1 gives 1 again, so 0 is not asked
        // for.
        id = id % ids + 1;
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(hasAndNextFreeVersion)->RangeMultiplier(16)->Range(16, 1 << 16)->Complexity(benchmark::oLogN);

}  // namespace

BENCHMARK_MAIN();
