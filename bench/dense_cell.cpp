// Building the branches of a net of n traces: once crowded into one cell of
// the 20 x 20 grid (two anchor traces stretch the box over a large board),
// once spread over the same board. The crowded case must cost at most a small multiple of
// the spread one.

#include <iterator>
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

int const cStep = 100000;
int const cWidth = 20000;
int const cBoard = 200000000;  // 20 cm

struct SNet {
    CNotifyManager nm;
    CIDManager ids;
    CTraceContainer traces{nm, ids};
    CViaContainer vias{nm, ids};
    CBranchContainer branches{nm, ids};
};

void trace(SNet& net, cpp::CPoint a, cpp::CPoint b, int layer)
{
    cpp::CPolygon points{a};
    points.AddPoint(b);
    net.traces.AddTrace(CShape(points), "LYR_" + std::to_string(layer), cWidth);
}

// A fan-out under a ball grid: a k x k lattice of vias at the given pitch,
// joined on layer 2 by a trace between each via and its right-hand neighbour
// (and down the first column),
// each with a stub on layer 1 from the via to its pad. Every via touches the
// stub's end and the ends of the layer-2 traces, so the via phase reclassifies
// the one large branch again and again.
void draw(SNet& net, int traces, int pitch)
{
    trace(net, cpp::CPoint(0, 0), cpp::CPoint(cStep, 0), 1);
    trace(net, cpp::CPoint(cBoard - cStep, cBoard), cpp::CPoint(cBoard, cBoard), 1);
    int k = 1;
    while (2 * k * k < traces)
        ++k;
    auto const at = [pitch](int c, int r) { return cpp::CPoint(cStep + c * pitch, cStep + r * pitch); };
    for (int r = 0; r < k; ++r)
        for (int c = 0; c < k; ++c) {
            net.vias.AddVia(at(c, r), "LYR_1", "LYR_2");
            trace(net, at(c, r), cpp::CPoint(at(c, r).GetX() + pitch / 2, at(c, r).GetY() + pitch / 2), 1);
            if (c + 1 < k)
                trace(net, at(c, r), at(c + 1, r), 2);
            if (c == 0 && r + 1 < k)
                trace(net, at(c, r), at(c, r + 1), 2);
        }
}

void build(benchmark::State& state, int pitch)
{
    SNet net;
    draw(net, static_cast<int>(state.range(0)), pitch);
    for (auto _ : state) {
        net.branches.Clear();
        net.branches.Init(net.traces, net.vias);
    }
    state.counters["branches"] =
        static_cast<double>(std::distance(net.branches.BranchBegin(), net.branches.BranchEnd()));
}

// Inside one cell (cells are 1 cm wide), or over the whole board.
void denseCell(benchmark::State& state) { build(state, 90000); }
void spread(benchmark::State& state) { build(state, (cBoard - 2 * cStep) / 101); }

}  // namespace

BENCHMARK(denseCell)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(spread)->Arg(20000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
