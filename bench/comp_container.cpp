// A board of 20,000 placed components: the container loaded from its list,
// saved and copied into another database's managers, and the lookups by
// reference designator, held and absent, over containers of growing size
// (their complexity is reported against log n), against a walk of the same
// list through the list layer alone. "s_per_comp" is the time per component;
// arg 1 of the load and the walk says whether the list text is parsed afresh
// (0) or already parsed (1), of the save whether the list is also turned into
// text (1) or not (0).

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <cpp/geometry.h>
#include <tcl/object.h>
#include <vek/db/comp.h>
#include <vek/db/compcontainer.h>
#include <vek/db/comptypecontainer.h>
#include <vek/db/idmanager.h>
#include <vek/db/notify.h>

namespace {

using namespace vek::db;

int const cComps = 20000;
int const cTypes = 8;

std::string refDes(int i) { return (i % 3 ? "R" : "U") + std::to_string(i + 1); }

std::string const& typesText()
{
    static std::string const text = [] {
        std::string t = "{COMPONENT_TYPES";
        for (int i = 1; i <= cTypes; ++i)
            t += " {COMPONENT_TYPE {ID " + std::to_string(i) + "} {NAME T" + std::to_string(i) + "}}";
        return t + "}";
    }();
    return text;
}

std::string listText(int count)
{
    std::string t = "{COMPONENTS";
    for (int i = 0; i < count; ++i) {
        t += " {COMPONENT {ID " + std::to_string(i + 1) + "} {COMPONENT_TYPE_ID " + std::to_string(i % cTypes + 1) +
             "} {POSITION " + std::to_string(i * 1270) + " " + std::to_string(-i * 635) + "} {ANGLE " +
             std::to_string(i % 4 * 90) + "} {LAYER LYR_" + std::to_string(i % 2 ? 1 : 8) + "} {MIRROR " +
             std::to_string(i % 2) + "} {FIXED 0} {HIDDEN 0} {PLACED 1} {REFDES " + refDes(i) +
             "} {PARTNUMBER PN-" + std::to_string(i % 50) + "}";
        if (i % 10 == 0)
            t += " {REFERENCED_DIE DIE0} {REFERENCED_PIN A" + std::to_string(i % 30) + "}";
        t += "}";
    }
    return t + "}";
}

// One database's managers and component types.
struct SBoard {
    SBoard() { types.Load(tcl::CObject(typesText())); }
    CNotifyManager nm;
    CIDManager ids;
    std::string fileName = "/designs/board.ldb";
    CCompTypeContainer types{nm, ids, fileName};
    CCompContainer comps{nm, ids};
};

void perComp(benchmark::State& state, int count)
{
    state.counters["s_per_comp"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Load(benchmark::State& state)
{
    std::string const text = listText(cComps);
    tcl::CObject parsed(text);
    parsed.size();
    SBoard board;
    for (auto _ : state) {
        board.comps.Load(state.range(0) ? parsed : tcl::CObject(text), board.types);
        benchmark::DoNotOptimize(board.comps.Size());
    }
    perComp(state, cComps);
}
BENCHMARK(BM_Load)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Every value that the reader reads, through the list layer alone.
void BM_Walk(benchmark::State& state)
{
    std::string const text = listText(cComps);
    tcl::CObject parsed(text);
    parsed.size();
    for (auto _ : state) {
        tcl::CObject const list = state.range(0) ? parsed : tcl::CObject(text);
        tcl::CObject comps;
        tcl::ListFile::Optional(&comps, "COMPONENTS", list);
        long sum = 0;
        for (tcl::ListFile::elements_iterator it("COMPONENT", comps), end; it != end; ++it) {
            tcl::CObject const& c = *it;
            for (char const* key : {"ID", "COMPONENT_TYPE_ID", "ANGLE", "LAYER", "MIRROR", "FIXED", "HIDDEN", "PLACED",
                                    "REFDES", "PARTNUMBER", "REFERENCED_DIE", "REFERENCED_PIN"})
                sum += static_cast<long>(tcl::ListFile::OptionalString(key, c).size());
            tcl::CObject const position = tcl::ListFile::Require("POSITION", c);
            sum += static_cast<long>(position.size() + position[1].StringGet().size() + position[2].StringGet().size());
        }
        benchmark::DoNotOptimize(sum);
    }
    perComp(state, cComps);
}
BENCHMARK(BM_Walk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state)
{
    SBoard board;
    board.comps.Load(tcl::CObject(listText(cComps)), board.types);
    for (auto _ : state) {
        tcl::CObject const saved = board.comps.GetSaveRepresentation();
        benchmark::DoNotOptimize(state.range(0) ? saved.StringGet().size() : saved.size());
    }
    perComp(state, cComps);
}
BENCHMARK(BM_Save)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CopyLoad(benchmark::State& state)
{
    SBoard org;
    org.comps.Load(tcl::CObject(listText(cComps)), org.types);
    SBoard scenario;
    for (auto _ : state) {
        scenario.comps.Load(org.comps, scenario.types);
        benchmark::DoNotOptimize(scenario.comps.Size());
    }
    perComp(state, cComps);
}
BENCHMARK(BM_CopyLoad)->Unit(benchmark::kMillisecond);

// Lookups of every held reference designator (state.range(1) == 1) or of as
// many absent ones (0), in a container of state.range(0) components.
void BM_RefDesLookup(benchmark::State& state)
{
    int const count = static_cast<int>(state.range(0));
    bool const held = state.range(1) != 0;
    SBoard board;
    board.comps.Load(tcl::CObject(listText(count)), board.types);
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back(held ? refDes(i) : "X" + std::to_string(i));
    std::size_t k = 0;
    for (auto _ : state) {
        auto const it = board.comps.GetComp(keys[k]);
        benchmark::DoNotOptimize(it == board.comps.CompEnd());
        k = k + 1 == keys.size() ? 0 : k + 1;
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_RefDesLookup)
    ->ArgsProduct({{1250, 2500, 5000, 10000, 20000}, {1}})
    ->Complexity(benchmark::oLogN);
BENCHMARK(BM_RefDesLookup)
    ->ArgsProduct({{1250, 2500, 5000, 10000, 20000}, {0}})
    ->Complexity(benchmark::oLogN);

// 20,000 components added one by one from their values, each tested for a
// held reference designator first.
void BM_AddByFields(benchmark::State& state)
{
    for (auto _ : state) {
        SBoard board;
        auto const type = *board.types.GetCompType(1);
        for (int i = 0; i < cComps; ++i)
            board.comps.AddComp(type, cpp::CPoint(i, i), 0, "LYR_1", false, refDes(i), "PN", true, false);
        benchmark::DoNotOptimize(board.comps.Size());
    }
    perComp(state, cComps);
}
BENCHMARK(BM_AddByFields)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
