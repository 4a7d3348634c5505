// A board of 20,000 nets over 5,000 placed components: the net container
// loaded from its list (every pin bound on the way), saved, copied into
// another database's managers, all pins bound again both ways, the branches
// of every net rebuilt, and the lookups by net name, held and absent, over
// containers of growing size (complexity reported against log n; loads, saves
// and bindings against n log n), against a walk of the same list through the
// list layer alone. "s_per_net" is the time per net; arg 1 of the load and the
// walk says whether the list text is parsed afresh (0) or already parsed (1),
// of the save whether the list is also turned into text (1) or not (0).
//
// Each net has two or three pins (a resistor pin by number, an IC pin by
// signal, every tenth net an FPGA pin by signal among 500), a trace of two
// segments, every fourth net a via.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>

#include <cpp/geometry.h>
#include <tcl/object.h>
#include <vek/db/comp.h>
#include <vek/db/compcontainer.h>
#include <vek/db/comptype.h>
#include <vek/db/idmanager.h>
#include <vek/db/net.h>
#include <vek/db/netcontainer.h>
#include <vek/db/notify.h>
#include <vek/db/pintype.h>
#include <vek/db/shape.h>

namespace {

using namespace vek::db;

int const cNets = 20000;
int const cFpgas = 4;
int const cFpgaPins = 500;
int const cIcs = 996;
int const cIcPins = 16;
int const cPassives = 4000;

std::string num(int i) { return std::to_string(i); }
std::string netName(int i) { return "N" + num(i) + (i % 50 == 0 ? "(Net0)" : ""); }

std::string netText(int i)
{
    std::string const x = num(i * 100);
    std::string t = "{NET {ID " + num(i + 1) + "} {NAME " + netName(i) + "} {INTERNAL 0} {PINS";
    int pin = i * 3;
    t += " {PIN {ID " + num(++pin) + "} {COMPONENT_NAME R" + num(i % cPassives + 1) + "} {PIN_NUMBER " +
         num(i / cPassives % 2 + 1) + "}}";
    t += " {PIN {ID " + num(++pin) + "} {COMPONENT_NAME U" + num(cFpgas + i % cIcs + 1) + "} {SIGNAL_NAME S" +
         num(i % cIcPins + 1) + "} {PIN_NUMBER " + num(i % cIcPins + 1) + "} {PIN_NAME P}}";
    if (i % 10 == 0)
        t += " {PIN {ID " + num(++pin) + "} {COMPONENT_NAME U" + num(i % cFpgas + 1) + "} {SIGNAL_NAME IO_" +
             num(i / 10 % cFpgaPins) + "}}";
    t += "} {TRACES {TRACE {ID " + num(i + 1) + "} {SEGMENTS {SEGMENT {ID " + num(2 * i + 1) + "} {BEGIN_POINT " + x +
         " 0} {END_POINT " + x + " 500}} {SEGMENT {ID " + num(2 * i + 2) + "} {BEGIN_POINT " + x + " 500} {END_POINT " +
         x + " 900}}} {LAYER_NAME LYR_" + num(i % 4 + 1) + "} {WIDTH 127}}}";
    if (i % 4 == 0)
        t += " {VIAS {VIA {ID " + num(i / 4 + 1) + "} {POSITION " + x + " 900} {BEGIN_LAYER_NAME LYR_1} "
             "{END_LAYER_NAME LYR_4}}}";
    return t + "}";
}

// The section holding the "NETS" list of count nets.
std::string sectionText(int count)
{
    std::string t = "LAYOUT {NETS";
    for (int i = 0; i < count; ++i)
        t += " " + netText(i);
    return t + "}";
}

// One database's managers, component types and components.
struct SBoard {
    SBoard()
    {
        auto const fpga = type("FPGA", true, cFpgaPins, "A", "IO_");
        auto const ic = type("IC", true, cIcPins, "", "S");
        auto const res = type("RES", false, 2, "", "");
        for (int i = 1; i <= cFpgas; ++i)
            place(fpga, "U" + num(i));
        for (int i = 1; i <= cIcs; ++i)
            place(ic, "U" + num(cFpgas + i));
        for (int i = 1; i <= cPassives; ++i)
            place(res, "R" + num(i));
    }
    // Pin numbers prefix + 1.., signals signal + 0.. (none without a prefix).
    boost::shared_ptr<CCompType> type(std::string const& name, bool isFpga, int pins, std::string const& prefix,
                                      std::string const& signal)
    {
        auto const t =
            boost::make_shared<CCompType>(nm, ids, fileName, name, isFpga, "PN", CShape(), false, "", nullptr, nullptr);
        for (int p = 0; p < pins; ++p)
            t->AddPinType(prefix + num(p + 1), "", signal.empty() ? "" : signal + num(prefix.empty() ? p + 1 : p),
                          CShape(cpp::CBox(p * 10, 0, p * 10 + 5, 5)), CPinType::MOUNT, CPinType::PIN_SMD, false);
        return t;
    }
    void place(boost::shared_ptr<CCompType> const& t, std::string const& refDes)
    {
        comps.AddComp(t, cpp::CPoint(0, 0), 0, "LYR_1", false, refDes, "PN", true, false);
    }

    CNotifyManager nm;
    CIDManager ids;
    std::string fileName = "/designs/board.ldb";
    CCompContainer comps{nm, ids};
    CNetContainer nets{nm, ids, comps};
};

void perNet(benchmark::State& state, int count)
{
    state.counters["s_per_net"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

std::size_t netCount(CNetContainer const& nets)
{
    std::size_t n = 0;
    for (auto it = nets.NetBegin(); it != nets.NetEnd(); ++it)
        ++n;
    return n;
}

void BM_Load(benchmark::State& state)
{
    std::string const text = sectionText(cNets);
    tcl::CObject parsed(text);
    parsed.size();
    SBoard board;
    for (auto _ : state) {
        board.nets.Load(state.range(0) ? parsed : tcl::CObject(text));
        benchmark::DoNotOptimize(board.nets.NetBegin());
    }
    perNet(state, cNets);
}
BENCHMARK(BM_Load)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same load into an empty container: nothing to announce, drop or free first.
void BM_LoadFresh(benchmark::State& state)
{
    std::string const text = sectionText(cNets);
    tcl::CObject parsed(text);
    parsed.size();
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<SBoard>();
        state.ResumeTiming();
        board->nets.Load(parsed);
        state.PauseTiming();
        board->nets.Load(tcl::CObject());
        board.reset();
        state.ResumeTiming();
    }
    perNet(state, cNets);
}
BENCHMARK(BM_LoadFresh)->Unit(benchmark::kMillisecond);

// Every value that the readers read, through the list layer alone.
void BM_Walk(benchmark::State& state)
{
    std::string const text = sectionText(cNets);
    tcl::CObject parsed(text);
    parsed.size();
    using tcl::ListFile;
    auto const texts = [](tcl::CObject const& o, std::initializer_list<char const*> keys) {
        long sum = 0;
        for (char const* key : keys)
            sum += static_cast<long>(ListFile::OptionalString(key, o).size());
        return sum;
    };
    auto const point = [](tcl::CObject const& o, char const* key) {
        tcl::CObject const p = ListFile::Require(key, o);
        return static_cast<long>(p.size() + p[1].StringGet().size() + p[2].StringGet().size());
    };
    for (auto _ : state) {
        tcl::CObject const list = state.range(0) ? parsed : tcl::CObject(text);
        tcl::CObject nets, sub, segments;
        ListFile::Optional(&nets, "NETS", list);
        long sum = 0;
        for (ListFile::elements_iterator net("NET", nets), end; net != end; ++net) {
            sum += texts(*net, {"ID", "NAME", "INTERNAL"});
            if (ListFile::Optional(&sub, "PINS", *net))
                for (ListFile::elements_iterator pin("PIN", sub); pin != end; ++pin)
                    sum += texts(*pin, {"ID", "COMPONENT_NAME", "SIGNAL_NAME", "PIN_NUMBER", "PIN_NAME"});
            if (ListFile::Optional(&sub, "TRACES", *net))
                for (ListFile::elements_iterator trace("TRACE", sub); trace != end; ++trace) {
                    sum += texts(*trace, {"ID", "LAYER_NAME", "WIDTH"});
                    if (ListFile::Optional(&segments, "SEGMENTS", *trace))
                        for (ListFile::elements_iterator s("SEGMENT", segments); s != end; ++s)
                            sum += texts(*s, {"ID"}) + point(*s, "BEGIN_POINT") + point(*s, "END_POINT");
                }
            if (ListFile::Optional(&sub, "VIAS", *net))
                for (ListFile::elements_iterator via("VIA", sub); via != end; ++via)
                    sum += texts(*via, {"ID", "BEGIN_LAYER_NAME", "END_LAYER_NAME"}) + point(*via, "POSITION");
            sum += ListFile::Optional(&sub, "ROUTE_TARGETS", *net) + ListFile::Optional(&sub, "NETLINES", *net);
        }
        benchmark::DoNotOptimize(sum);
    }
    perNet(state, cNets);
}
BENCHMARK(BM_Walk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state)
{
    SBoard board;
    board.nets.Load(tcl::CObject(sectionText(cNets)));
    for (auto _ : state) {
        tcl::CObject const saved = board.nets.GetSaveRepresentation();
        benchmark::DoNotOptimize(state.range(0) ? saved.StringGet().size() : saved.size());
    }
    perNet(state, cNets);
}
BENCHMARK(BM_Save)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CopyLoad(benchmark::State& state)
{
    SBoard org;
    org.nets.Load(tcl::CObject(sectionText(cNets)));
    SBoard scenario;
    for (auto _ : state) {
        scenario.nets.Load(org.nets);
        benchmark::DoNotOptimize(scenario.nets.NetBegin());
    }
    perNet(state, cNets);
}
BENCHMARK(BM_CopyLoad)->Unit(benchmark::kMillisecond);

// BindAllNetPins(arg): true files the bound pins again, false binds every pin anew.
void BM_BindAll(benchmark::State& state)
{
    SBoard board;
    board.nets.Load(tcl::CObject(sectionText(cNets)));
    for (auto _ : state)
        board.nets.BindAllNetPins(state.range(0) != 0);
    perNet(state, cNets);
}
BENCHMARK(BM_BindAll)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The branches of every net rebuilt from its traces and vias.
void BM_UpdateBranches(benchmark::State& state)
{
    SBoard board;
    board.nets.Load(tcl::CObject(sectionText(cNets)));
    for (auto _ : state)
        board.nets.UpdateBranches();
    perNet(state, cNets);
}
BENCHMARK(BM_UpdateBranches)->Unit(benchmark::kMillisecond);

// What the scaling runs time, over state.range(0) nets and the same components.
enum EOp { eLoad, eSave, eBind };

void BM_Scaling(benchmark::State& state, EOp op)
{
    int const count = static_cast<int>(state.range(0));
    tcl::CObject parsed(sectionText(count));
    parsed.size();
    SBoard board;
    board.nets.Load(parsed);
    for (auto _ : state) {
        if (op == eLoad)
            board.nets.Load(parsed);
        else if (op == eSave)
            benchmark::DoNotOptimize(board.nets.GetSaveRepresentation().size());
        else
            board.nets.BindAllNetPins(false);
    }
    state.SetComplexityN(count);
}
BENCHMARK_CAPTURE(BM_Scaling, load, eLoad)
    ->RangeMultiplier(2)
    ->Range(2500, 20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK_CAPTURE(BM_Scaling, save, eSave)
    ->RangeMultiplier(2)
    ->Range(2500, 20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK_CAPTURE(BM_Scaling, bind, eBind)
    ->RangeMultiplier(2)
    ->Range(2500, 20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// Lookups of every held net name (state.range(1) == 1) or of as many absent
// ones (0), in a container of state.range(0) nets.
void BM_NameLookup(benchmark::State& state)
{
    int const count = static_cast<int>(state.range(0));
    bool const held = state.range(1) != 0;
    SBoard board;
    board.nets.Load(tcl::CObject(sectionText(count)));
    if (netCount(board.nets) != static_cast<std::size_t>(count))
        state.SkipWithError("not every net was read");
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back(held ? netName(i) : "X" + num(i));
    std::size_t k = 0;
    for (auto _ : state) {
        auto const it = board.nets.GetNet(keys[k]);
        benchmark::DoNotOptimize(it == board.nets.NetEnd());
        k = k + 1 == keys.size() ? 0 : k + 1;
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_NameLookup)->ArgsProduct({{1250, 2500, 5000, 10000, 20000}, {1}})->Complexity(benchmark::oLogN);
BENCHMARK(BM_NameLookup)->ArgsProduct({{1250, 2500, 5000, 10000, 20000}, {0}})->Complexity(benchmark::oLogN);

}  // namespace

BENCHMARK_MAIN();
