// Holding many announcements: each new one is tested against those held, so
// the cost per announcement must not grow with the number held.

#include <benchmark/benchmark.h>

#include <vek/db/notify.h>

namespace {

struct SEntity {
    unsigned id;
    unsigned GetID() const { return id; }
    bool operator==(SEntity const& o) const { return id == o.id; }
};

struct SCounter : vek::db::CObserver<SEntity> {
    void notify(SEntity const&) override { ++count; }
    long count = 0;
};

// n distinct entities announced twice each while held, then one flush.
void holdAndFlush(benchmark::State& state)
{
    unsigned const n = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        vek::db::CNotifyManager manager;
        vek::db::CNotifier<SEntity> change(manager), remove(manager);
        SCounter counter;
        change.Register(&counter);
        remove.Register(&counter);
        manager.SetWorkingMode(vek::db::CNotifyManager::eHold);
        for (unsigned i = 1; i <= n; ++i)
            change.Notify(SEntity{i});
        for (unsigned i = 1; i <= n; ++i)
            remove.Notify(SEntity{i});
        manager.SetWorkingMode(vek::db::CNotifyManager::eImmediate);
        benchmark::DoNotOptimize(counter.count);
    }
    state.SetItemsProcessed(state.iterations() * 2 * static_cast<long>(n));
}
BENCHMARK(holdAndFlush)->RangeMultiplier(10)->Range(100, 100000);

}  // namespace

BENCHMARK_MAIN();
