// Reading, walking and writing a database-sized list text with our list value
// and with real Tcl. The text is about VEK_BENCH_MB megabytes (default 100).
//   ParseWalk: the text becomes a value, every element of every level is
//     visited, and entity lists get keyword lookups (ListFile / Tcl_ListObj*).
//   Write: the walked tree, rebuilt as lists of elements, is written as text
//     (StringGet / Tcl_GetString); both writers must give the same text.
// tcl_time_per_ours is Tcl's fastest run over ours, tcl_first_per_ours the
// same for the first runs. Peak memory of each task is measured once, before
// any run, in a forked child: bytes above the process's size before the task
// (peak_MB), and that over the text's size (peak_per_text).

#include <vector>

#include "bench/listwalk.h"

namespace {

using namespace vekbench;

// ---- the text ---------------------------------------------------------------

struct TextBuilder {
    std::string out;
    unsigned long next = 1;

    void Pair(const char* key, unsigned long value)
    {
        out += " {";
        out += key;
        out += ' ';
        out += std::to_string(value);
        out += '}';
    }
    void Pair(const char* key, const std::string& value)
    {
        out += " {";
        out += key;
        out += ' ';
        out += value;
        out += '}';
    }
    void Point(const char* key, unsigned long x, unsigned long y)
    {
        out += " {";
        out += key;
        out += ' ';
        out += std::to_string(x);
        out += ' ';
        out += std::to_string(y);
        out += '}';
    }
    void Shape(unsigned long x, unsigned long y)
    {
        out += " {SHAPE {TYPE RECT}";
        Point("POINT", x, y);
        Point("POINT", x + 200000, y);
        Point("POINT", x + 200000, y + 200000);
        Point("POINT", x, y + 200000);
        out += '}';
    }
    unsigned long Id() { return next++; }
};

// A layout database text: component types with pin types, components, and
// nets with pins, traces with segments, and vias.
std::string DatabaseText(std::size_t bytes)
{
    TextBuilder t;
    t.out.reserve(bytes + (1 << 20));
    t.out += "{DATABASE_TYPE LAYOUT}\n{CROSSCOUNT 3}\n{LAYOUT\n  {COMPONENT_TYPES";
    const unsigned types = 20, pinsPerType = 64;
    for (unsigned c = 1; c <= types; ++c) {
        t.out += "\n    {COMPONENT_TYPE";
        t.Pair("ID", c);
        t.Pair("NAME", "TYPE_" + std::to_string(c));
        t.Pair("ISFPGA", c == 1 ? 1ul : 0ul);
        t.Pair("PART_NUMBER", "{PN " + std::to_string(c) + "}");
        t.out += " {RULES_STRING {}}\n      {PIN_TYPES";
        for (unsigned p = 1; p <= pinsPerType; ++p) {
            t.out += "\n        {PIN_TYPE";
            t.Pair("ID", t.Id());
            t.Pair("PIN_NUMBER", "P" + std::to_string(p));
            t.Pair("SIGNAL_NAME", "SIG" + std::to_string(p));
            t.out += " {SHAPE";
            t.Shape(p * 1000, p * 2000);
            t.out += "} {SIDE MOUNT} {PADSTACKTYPE PIN_SMD} {FIXED 0}}";
        }
        t.out += "}}";
    }
    t.out += "}\n  {COMPONENTS";
    const unsigned components = 2000;
    for (unsigned c = 1; c <= components; ++c) {
        t.out += "\n    {COMPONENT";
        t.Pair("ID", c);
        t.Pair("COMPONENT_TYPE_ID", 1 + c % types);
        t.Point("POSITION", c * 10000, c * 20000);
        t.Pair("ANGLE", (c % 4) * 90ul);
        t.out += " {LAYER LYR_1} {MIRROR 0} {FIXED 0} {HIDDEN 0} {PLACED 1}";
        t.Pair("REFDES", "U" + std::to_string(c));
        t.out += '}';
    }
    t.out += "}\n  {NETS";
    for (unsigned long n = 1; t.out.size() < bytes; ++n) {
        t.out += "\n    {NET";
        t.Pair("ID", n);
        t.Pair("NAME", n % 50 ? "n" + std::to_string(n) : "{Net (unused) " + std::to_string(n) + "}");
        t.Pair("INTERNAL", n % 7 == 0 ? 1ul : 0ul);
        t.out += "\n      {PINS";
        for (unsigned p = 0; p < 4; ++p) {
            t.out += " {PIN";
            t.Pair("ID", t.Id());
            t.Pair("COMPONENT_NAME", "U" + std::to_string(1 + (n + p) % components));
            t.Pair("PIN_NUMBER", "P" + std::to_string(1 + p));
            t.out += '}';
        }
        t.out += "}\n      {TRACES";
        for (unsigned r = 0; r < 3; ++r) {
            t.out += "\n        {TRACE";
            t.Pair("ID", t.Id());
            t.out += " {SEGMENTS";
            for (unsigned s = 0; s < 4; ++s) {
                t.out += " {SEGMENT";
                t.Pair("ID", t.Id());
                t.Point("BEGIN_POINT", n * 100 + s, r * 1000 + s);
                t.Point("END_POINT", n * 100 + s + 1, r * 1000 + s + 1);
                t.out += '}';
            }
            t.out += '}';
            t.Pair("LAYER_NAME", "LYR_" + std::to_string(1 + r));
            t.Pair("WIDTH", 127000ul);
            t.out += '}';
        }
        t.out += "}\n      {VIAS";
        for (unsigned v = 0; v < 2; ++v) {
            t.out += " {VIA";
            t.Pair("ID", t.Id());
            t.Point("POSITION", n * 100, v * 1000);
            t.out += " {BEGIN_LAYER_NAME LYR_1} {END_LAYER_NAME LYR_2}}";
        }
        t.out += "}}";
    }
    t.out += "}\n  {IGNORE_LENGTH_NETS n1}}\n{PCBUNIT MM}\n{NUMBER_OF_LAYERS 4}\n";
    return t.out;
}

const std::string& Text()
{
    static const std::string text = [] {
        const char* mb = std::getenv("VEK_BENCH_MB");
        const double size = mb ? std::atof(mb) : 100.0;
        return DatabaseText(static_cast<std::size_t>((size > 0 ? size : 100.0) * 1e6));
    }();
    return text;
}

// The walked tree again, as lists of elements, for the writers.
CObject RebuildOurs(const CObject& list)
{
    CObject copy;
    const std::size_t n = list.size();
    for (unsigned i = 0; i < n; ++i) {
        const CObject element = list[i];
        copy.push_back(element.size() > 1 ? RebuildOurs(element) : element);
    }
    return copy;
}

// Every list RebuildTcl made, for ForgetTclText.
std::vector<Tcl_Obj*>& TclLists()
{
    static std::vector<Tcl_Obj*> lists;
    return lists;
}

Tcl_Obj* RebuildTcl(Tcl_Obj* list)
{
    int n = 0;
    Tcl_Obj** elements = nullptr;
    Tcl_ListObjGetElements(nullptr, list, &n, &elements);
    Tcl_Obj* copy = Tcl_NewListObj(0, nullptr);
    TclLists().push_back(copy);
    for (int i = 0; i < n; ++i) {
        int m = 0;
        Tcl_Obj** words = nullptr;
        const bool nested = Tcl_ListObjGetElements(nullptr, elements[i], &m, &words) == TCL_OK && m > 1;
        Tcl_ListObjAppendElement(nullptr, copy, nested ? RebuildTcl(elements[i]) : elements[i]);
    }
    return copy;
}

// Drops the text of every list RebuildTcl made, so Tcl has to write it again.
void ForgetTclText()
{
    for (Tcl_Obj* list : TclLists())
        Tcl_InvalidateStringRep(list);
}

// ---- peak memory ------------------------------------------------------------

// Peaks measured before any benchmark ran, so that no child starts with memory
// an earlier run freed (Tcl keeps what it frees for its own reuse).
std::map<std::string, double>& Peaks()
{
    static std::map<std::string, double> peaks;
    return peaks;
}

void ReportPeak(benchmark::State& state, const char* name)
{
    const double peak = Peaks()[name];
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["peak_per_text"] = peak / static_cast<double>(Text().size());
    state.counters["text_MB"] = static_cast<double>(Text().size()) / 1e6;
}

void Ratio(benchmark::State& state, const char* ours, const char* theirs)
{
    if (Seconds().count(ours) && Seconds().count(theirs)) {
        state.counters["tcl_time_per_ours"] = Seconds()[theirs] / Seconds()[ours];
        state.counters["tcl_first_per_ours"] = FirstSeconds()[theirs] / FirstSeconds()[ours];
    }
}

// ---- the benchmarks ---------------------------------------------------------

Tally& OursTally()
{
    static Tally tally;
    return tally;
}

void BM_ParseWalk_Ours(benchmark::State& state)
{
    OursTally() = TimedWalkOurs(state, Text());
    state.counters["elements"] = static_cast<double>(OursTally().elements);
    ReportPeak(state, "walk_ours");
}

void BM_ParseWalk_Tcl(benchmark::State& state)
{
    const Tally seen = TimedWalkTcl(state, Text());
    if (!(seen == OursTally()))
        state.SkipWithError("Tcl's walk saw other elements than ours");
    Ratio(state, "walk_ours", "walk_tcl");
    ReportPeak(state, "walk_tcl");
}

const CObject& OursTree()
{
    static const CObject tree = RebuildOurs(CObject(std::string(Text())));
    return tree;
}

Tcl_Obj* TclTree()
{
    static Tcl_Obj* const tree = [] {
        Tcl_Obj* root = NewTclText(Text());
        Tcl_Obj* copy = RebuildTcl(root);
        Tcl_IncrRefCount(copy);
        Tcl_DecrRefCount(root);
        return copy;
    }();
    return tree;
}

void BM_Write_Ours(benchmark::State& state)
{
    std::size_t length = 0;
    OursTree();
    Timed(
        state, "write_ours", Text().size(), [] { return 0; }, [&](int) { length = OursTree().StringGet().size(); }, [](int) {});
    state.counters["written_MB"] = static_cast<double>(length) / 1e6;
    ReportPeak(state, "write_ours");
}

void BM_Write_Tcl(benchmark::State& state)
{
    TclTree();
    Timed(
        state, "write_tcl", Text().size(), [] { ForgetTclText(); return 0; },
        [](int) { benchmark::DoNotOptimize(Tcl_GetString(TclTree())); }, [](int) {});
    if (OursTree().StringGet() != Tcl_GetString(TclTree()))
        state.SkipWithError("Tcl wrote another text than ours");
    Ratio(state, "write_ours", "write_tcl");
    ReportPeak(state, "write_tcl");
}

// Peak memory of each task, each in a child of this still untouched process.
void MeasurePeaks()
{
    Peaks()["walk_ours"] = PeakBytes([] {
        const CObject root{std::string(Text())};
        Tally tally;
        WalkOurs(root, tally);
    });
    Peaks()["walk_tcl"] = PeakBytes([] {
        Tcl_Obj* root = NewTclText(Text());
        Tally tally;
        WalkTcl(root, tally);
    });
    Peaks()["write_ours"] = PeakBytes([] {
        const CObject tree = RebuildOurs(CObject(std::string(Text())));
        benchmark::DoNotOptimize(tree.StringGet().size());
    });
    Peaks()["write_tcl"] = PeakBytes([] {
        Tcl_Obj* root = NewTclText(Text());
        Tcl_Obj* copy = RebuildTcl(root);
        Tcl_IncrRefCount(copy);
        benchmark::DoNotOptimize(Tcl_GetString(copy));
    });
}

BENCHMARK(BM_ParseWalk_Ours)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ParseWalk_Tcl)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Write_Ours)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Write_Tcl)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    return vekbench::Main(argc, argv, [] {
        Text();
        MeasurePeaks();
    });
}
