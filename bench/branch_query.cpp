// GetConnectedBranch at trace ends of a net with n branches (one short trace
// each, on a grid of positions, a via beside every tenth): the time per query
// must stay nearly flat from 500 to 50,000 branches. Beside it, the first
// query after a change, which builds the index again.

#include <memory>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include <cpp/geometry.h>
#include <vek/db/branch.h>
#include <vek/db/branchcontainer.h>
#include <vek/db/compcontainer.h>
#include <vek/db/connectivity.h>
#include <vek/db/idmanager.h>
#include <vek/db/net.h>
#include <vek/db/netcontainer.h>
#include <vek/db/notify.h>
#include <vek/db/shape.h>
#include <vek/db/tracecontainer.h>
#include <vek/db/viacontainer.h>

namespace {

using namespace vek::db;

int const cPitch = 1000000;
int const cWidth = 20000;

// A net of n branches, one short trace each on a grid of positions side
// wide, a via beside every tenth.
struct SGround {
    explicit SGround(int count) : n(count)
    {
        while (side * side < n)
            ++side;
        for (int i = 0; i < n; ++i) {
            cpp::CPoint const at((i % side) * cPitch, (i / side) * cPitch);
            cpp::CPolygon points{at};
            points.AddPoint(cpp::CPoint(at.GetX() + cPitch / 4, at.GetY()));
            net->GetTraces().AddTrace(CShape(points), "LYR_" + std::to_string(1 + i % 2), cWidth);
            if (i % 10 == 0)
                net->GetVias().AddVia(cpp::CPoint(at.GetX() + cPitch / 2, at.GetY()), "LYR_1", "LYR_2");
        }
        net->UpdateBranches();
    }

    int n;
    int side = 1;
    CNotifyManager nm;
    CIDManager ids;
    CCompContainer comps{nm, ids};
    CNetContainer nets{nm, ids, comps};
    boost::shared_ptr<CNet> net = nets.AddNet("GND");
    boost::shared_ptr<const CNet> view = net;
};

void query(benchmark::State& state)
{
    SGround g(static_cast<int>(state.range(0)));
    std::mt19937 random(3);
    std::uniform_int_distribution<int> any(0, g.n - 1);
    for (auto _ : state) {
        int const i = any(random);
        cpp::CPoint const at((i % g.side) * cPitch + cPitch / 4, (i / g.side) * cPitch);
        benchmark::DoNotOptimize(GetConnectedBranch(g.view, at, 1, CPinType::PIN_THROUGH));
    }
    state.SetComplexityN(g.n);
}

// The first query after a branch changes its points: the index is built
// again from all branches.
void firstQuery(benchmark::State& state)
{
    SGround g(static_cast<int>(state.range(0)));
    CBranch& changed = **g.net->GetBranches().BranchBegin();
    for (auto _ : state) {
        changed.ClearOuters();
        benchmark::DoNotOptimize(GetConnectedBranch(g.view, cpp::CPoint(cPitch / 4, 0), 1, CPinType::PIN_THROUGH));
    }
    state.SetComplexityN(g.n);
}

}  // namespace

BENCHMARK(query)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(firstQuery)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
