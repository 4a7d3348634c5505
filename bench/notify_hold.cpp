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

template <class T>
struct SCounter : vek::db::CObserver<T> {
    void notify(T const&) override { ++count; }
    long count = 0;
};

// n distinct entities announced twice each while held, then one flush.
void holdAndFlush(benchmark::State& state)
{
    unsigned const n = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        vek::db::CNotifyManager manager;
        vek::db::CNotifier<SEntity> change(manager), remove(manager);
        SCounter<SEntity> counter;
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

// The net-line container of a net: equal when the parent nets are.
struct SPartList {
    unsigned parent;
    unsigned GetParentNetID() const { return parent; }
    bool operator==(SPartList const& o) const { return parent == o.parent; }
};

// Changes of the net lines of n nets, twice each, while held.
void holdPartLists(benchmark::State& state)
{
    unsigned const n = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        vek::db::CNotifyManager manager;
        vek::db::CNotifier<SPartList> change(manager);
        SCounter<SPartList> counter;
        change.Register(&counter);
        manager.SetWorkingMode(vek::db::CNotifyManager::eHold);
        for (int round = 0; round < 2; ++round)
            for (unsigned i = 1; i <= n; ++i)
                change.Notify(SPartList{i});
        manager.SetWorkingMode(vek::db::CNotifyManager::eImmediate);
        benchmark::DoNotOptimize(counter.count);
    }
    state.SetItemsProcessed(state.iterations() * 2 * static_cast<long>(n));
}
BENCHMARK(holdPartLists)->RangeMultiplier(10)->Range(100, 100000);

}  // namespace

BENCHMARK_MAIN();
