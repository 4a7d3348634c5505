// Adding by a second key into an empty container, n at a time: file net sets
// and external files by path, pin-type groups by component type and name; and
// the lookup of the pin-type groups of a pin type. Each must fit n log n (the
// lookup log n).

#include <cstdlib>
#include <set>
#include <string>

#include <benchmark/benchmark.h>

#include <boost/filesystem/path.hpp>

#include <vek/db/externalfilecontainer.h>
#include <vek/db/filenetset.h>
#include <vek/db/idmanager.h>
#include <vek/db/notify.h>
#include <vek/db/pintypegroup.h>

namespace {

using namespace vek::db;

// The number sits in the directory and the file name stays the same, so each i gives a distinct
// path key: 7 gives /designs/nets/part7/top.def.
boost::filesystem::path pathOf(int i) { return "/designs/nets/part" + std::to_string(i) + "/top.def"; }

void addFileNetSets(benchmark::State& state)
{
    int const n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Built anew in each iteration so that every run starts empty; construction and teardown
        // are therefore timed too. The container is declared last and so destroyed before the two
        // managers it was given.
        CNotifyManager nm;
        CIDManager ids;
        CFileNetSetContainer sets(nm, ids);
        for (int i = 0; i < n; ++i)
            benchmark::DoNotOptimize(sets.AddFileNetSet(pathOf(i)));
    }
    state.SetComplexityN(n);
}

void addExternalFiles(benchmark::State& state)
{
    int const n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CNotifyManager nm;
        CIDManager ids;
        CExternalFileContainer files(nm, ids);
        for (int i = 0; i < n; ++i)
            files.AddExternalFile(pathOf(i), "DEF");
    }
    state.SetComplexityN(n);
}

void addPinTypeGroups(benchmark::State& state)
{
    int const n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CNotifyManager nm;
        CIDManager ids;
        CPinTypeGroupContainer groups(nm, ids);
        // Names repeat across component types but the pair never does: i = 250 gives BANK_50 of
        // component type 3, with pin types 500 and 501. No two groups share a pin type.
        for (int i = 0; i < n; ++i)
            benchmark::DoNotOptimize(groups.AddPinTypeGroup(
                "BANK_" + std::to_string(i % 100), CID<unsigned, CCompType>(1 + i / 100),
                std::set<CID<unsigned, CPinType>>{CID<unsigned, CPinType>(2 * i), CID<unsigned, CPinType>(2 * i + 1)}));
    }
    state.SetComplexityN(n);
}

void pinTypeGroupsOfPinType(benchmark::State& state)
{
    int const n = static_cast<int>(state.range(0));
    CNotifyManager nm;
    CIDManager ids;
    CPinTypeGroupContainer groups(nm, ids);
    // Filled once, outside the timed loop. Group i holds just pin type i, so every id below n
    // belongs to one group.
    for (int i = 0; i < n; ++i)
        groups.AddPinTypeGroup("G" + std::to_string(i), CID<unsigned, CCompType>(1),
                               std::set<CID<unsigned, CPinType>>{CID<unsigned, CPinType>(i)});
    unsigned at = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(groups.GetPinTypeGroupsForPinType(CID<unsigned, CPinType>(at)));
        // 7919 is prime and shares no factor with the sizes from counts, so the steps reach all n
        // ids before repeating, out of order: for n = 1000 they go 0, 919, 838.
        at = (at + 7919) % static_cast<unsigned>(n);
    }
    state.SetComplexityN(n);
}

// Up to VEK_BENCH_MAX_N (default 32,000), doubling from 1,000.
void counts(benchmark::internal::Benchmark* b)
{
    // Read while the benchmarks register, before main, so the variable must be set before the
    // program starts.
    char const* const env = std::getenv("VEK_BENCH_MAX_N");
    int const top = env ? std::atoi(env) : 32000;
    for (int n = 1000; n <= top; n *= 2)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(addFileNetSets)->Apply(counts)->Complexity(benchmark::oNLogN);
BENCHMARK(addExternalFiles)->Apply(counts)->Complexity(benchmark::oNLogN);
BENCHMARK(addPinTypeGroups)->Apply(counts)->Complexity(benchmark::oNLogN);
// Unit must follow Apply here, since counts sets milliseconds and the later call wins.
BENCHMARK(pinTypeGroupsOfPinType)->Apply(counts)->Unit(benchmark::kNanosecond)->Complexity(benchmark::oLogN);

BENCHMARK_MAIN();
