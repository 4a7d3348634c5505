// Rebuilding the branches of one net (Clear, then Init) with many traces of
// five segments each, drawn as connected chains that change layer through a
// via every fifth trace. The time per trace must not grow with the number of
// traces: at constant density (the board grows with the routing), on a
// board of fixed size, where the cells of the grid fill up, and without vias,
// where the whole net is one cell.

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include <cpp/geometry.h>
#include <vek/db/branchcontainer.h>
#include <vek/db/idmanager.h>
#include <vek/db/notify.h>
#include <vek/db/shape.h>
#include <vek/db/tracecontainer.h>
#include <vek/db/viacontainer.h>

namespace {

using namespace vek::db;

int const cStep = 100000;      // one segment: 0.1 mm
int const cWidth = 20000;      // trace width
int const cChainLength = 20;   // traces per chain
int const cTracesPerVia = 5;

struct SNet {
    CNotifyManager nm;
    CIDManager ids;
    CTraceContainer traces{nm, ids};
    CViaContainer vias{nm, ids};
    CBranchContainer branches{nm, ids};
};

// Chains of cChainLength traces of 5 segments; each trace starts where the one
// before it ends; every cTracesPerVia-th trace ends in a via and the next one
// runs on the other layer. Without vias every chain stays on layer 1.
void draw(SNet& net, int traces, int side, bool vias)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> anywhere(0, side / cStep);
    std::uniform_int_distribution<int> direction(0, 3);
    int const dx[] = {1, -1, 0, 0};
    int const dy[] = {0, 0, 1, -1};
    cpp::CPoint at;
    int layer = 1;
    for (int t = 0; t < traces; ++t) {
        if (t % cChainLength == 0) {
            at = cpp::CPoint(anywhere(random) * cStep, anywhere(random) * cStep);
            layer = 1;
        }
        cpp::CPolygon points{at};
        for (int s = 0; s < 5; ++s) {
            int const d = direction(random);
            at = cpp::CPoint(std::min(side, std::max(0, at.GetX() + dx[d] * cStep)),
                             std::min(side, std::max(0, at.GetY() + dy[d] * cStep)));
            points.AddPoint(at);
        }
        net.traces.AddTrace(CShape(points), "LYR_" + std::to_string(layer), cWidth);
        if (vias && t % cTracesPerVia == cTracesPerVia - 1) {
            net.vias.AddVia(at, "LYR_1", "LYR_2");
            layer = 3 - layer;
        }
    }
}

void rebuild(benchmark::State& state, int side, bool vias = true)
{
    SNet net;
    int const traces = static_cast<int>(state.range(0));
    draw(net, traces, side, vias);
    std::size_t branches = 0;
    for (auto _ : state) {
        net.branches.Clear();
        net.branches.Init(net.traces, net.vias);
        branches = static_cast<std::size_t>(std::distance(net.branches.BranchBegin(), net.branches.BranchEnd()));
        benchmark::DoNotOptimize(branches);
    }
    state.counters["branches"] = static_cast<double>(branches);
    state.counters["per_trace"] =
        benchmark::Counter(static_cast<double>(traces), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
    state.SetComplexityN(traces);
}

// About 400 traces per square centimetre whatever the count.
void constantDensity(benchmark::State& state)
{
    double const area = static_cast<double>(state.range(0)) / 400.0;  // cm²
    rebuild(state, static_cast<int>(std::sqrt(area) * 1e7));
}

// A board of 5 x 5 cm.
void fixedBoard(benchmark::State& state) { rebuild(state, 50000000); }

// No vias: the net is not divided, and everything is compared in one cell.
void oneCell(benchmark::State& state) { rebuild(state, 50000000, false); }

}  // namespace

// 1250 to 80,000 traces, doubling.
void traceCounts(benchmark::internal::Benchmark* b)
{
    for (int n = 1250; n <= 80000; n *= 2)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond)->Complexity();
}

BENCHMARK(constantDensity)->Apply(traceCounts);
BENCHMARK(fixedBoard)->Apply(traceCounts);
BENCHMARK(oneCell)->Apply(traceCounts);

BENCHMARK_MAIN();
