// Binding every pin of one FPGA again (CNetContainer::BindAllNetPins(false)):
// one component of a type with n balls, one net per ball, each pin named by
// its signal. The time per pin must not grow with the size of the FPGA.

#include <string>

#include <benchmark/benchmark.h>

#include <cpp/geometry.h>
#include <vek/db/comp.h>
#include <vek/db/compcontainer.h>
#include <vek/db/comptype.h>
#include <vek/db/comptypecontainer.h>
#include <vek/db/idmanager.h>
#include <vek/db/net.h>
#include <vek/db/netcontainer.h>
#include <vek/db/notify.h>
#include <vek/db/shape.h>

namespace {

using namespace vek::db;

struct SBoard {
    std::string file = "board.lay";
    CNotifyManager nm;
    CIDManager ids;
    CCompTypeContainer types{nm, ids, file};
    CCompContainer comps{nm, ids};
    CNetContainer nets{nm, ids, comps};
};

void rebind(benchmark::State& state)
{
    int const balls = static_cast<int>(state.range(0));
    SBoard board;
    auto const type = board.types.AddCompType(true, "FPGA", "XC", CShape(), false);
    for (int i = 0; i < balls; ++i)
        type->AddPinType("B" + std::to_string(i), "P" + std::to_string(i), "SIG_" + std::to_string(i), CShape(),
                         CPinType::MOUNT, CPinType::PIN_SMD, false);
    board.comps.AddComp(type, cpp::CPoint(0, 0), 0, "LYR_1", false, "U1", "XC", true, false);
    for (int i = 0; i < balls; ++i) {
        auto const net = board.nets.AddNet("N" + std::to_string(i));
        // The signal in another letter case: the lookup folds it.
        net->AddPin("U1", "sig_" + std::to_string(i), "P" + std::to_string(i), "B" + std::to_string(i));
    }
    board.nets.BindAllNetPins(false);
    for (auto _ : state)
        board.nets.BindAllNetPins(false);
    state.SetComplexityN(balls);
    state.counters["per_pin"] = benchmark::Counter(static_cast<double>(balls),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(rebind)->Arg(400)->Arg(1600)->Arg(6400)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
