// A command set of many commands: loading and saving it must stay linear and
// close to what the list layer alone needs to walk the same list; adding a
// command must stay logarithmic in the set's size.

#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include <tcl/object.h>

#include <vek/db/unravelcmdset.h>

namespace {

using namespace vek::db;

// The list of a set of n commands, spread evenly over the six kinds, as the
// host hands it over: text, read as a list on demand.
std::string setText(unsigned n)
{
    CNotifyManager nm;
    CIDManager ids;
    CUnravelCmdSet set(nm, ids, "bench");
    for (unsigned i = 0; i < n; ++i) {
        switch (i % 6) {
        case 0: set.GetMoveCmdContainer().AddMoveCmd(i, cpp::CPoint(int(i) * 1000, -int(i))); break;
        case 1: set.GetPlaceCmdContainer().AddPlaceCmd(i, i % 4 == 1); break;
        case 2: set.GetRotateCmdContainer().AddRotateCmd(i, 90); break;
        case 3: set.GetMirrorCmdContainer().AddMirrorCmd(i, true); break;
        case 4: set.GetAssignCmdContainer().AddAssignCmd(i, "A" + std::to_string(i), "DATA[" + std::to_string(i) + "]"); break;
        default: set.GetSwapAssignmentCmd().AddSwapAssignmentCmd(i, "B" + std::to_string(i), "C" + std::to_string(i)); break;
        }
    }
    return set.GetSaveRepresentation().StringGet();
}

// Reads a fresh set from the text and writes it back to text.
std::size_t loadAndSave(std::string const& text)
{
    CNotifyManager nm;
    CIDManager ids;
    CUnravelCmdSet const set(nm, ids, tcl::CObject(text));
    return set.GetSaveRepresentation().StringGet().size();
}

// The same walk with the list layer alone: every field of every command
// looked up as the readers do, and copied into a new list written to text.
std::size_t walk(std::string const& text)
{
    static char const* const plurals[] = {"MOVE_COMMANDS", "PLACE_COMMANDS", "ROTATE_COMMANDS",
                                          "MIRROR_COMMANDS", "ASSIGN_COMMANDS", "SWAP_ASSIGNMENT_COMMANDS"};
    static char const* const fields[][5] = {
        {"ID", "SCENARIO_CMD_INDEX", "COMPONENT_ID", nullptr},
        {"ID", "SCENARIO_CMD_INDEX", "COMPONENT_ID", "IS_PLACE", nullptr},
        {"ID", "SCENARIO_CMD_INDEX", "COMPONENT_ID", "ANGLE", nullptr},
        {"ID", "SCENARIO_CMD_INDEX", "COMPONENT_ID", "MIRROR", nullptr},
        {"ID", "SCENARIO_CMD_INDEX", "COMPONENT_TYPE_ID", "PIN_NUMBER", "SIGNAL_NAME"},
        {"ID", "SCENARIO_CMD_INDEX", "COMPONENT_TYPE_ID", "PIN_NUMBER1", "PIN_NUMBER2"},
    };
    tcl::CObject const list(text);
    tcl::CObject out = tcl::CList("UNRAVEL_CMD_SET");
    out.push_back(tcl::CList("ID", tcl::ListFile::RequireString("ID", list)));
    out.push_back(tcl::CList("NAME", tcl::ListFile::RequireString("NAME", list)));
    for (int k = 0; k < 6; ++k) {
        tcl::CObject sub;
        if (!tcl::ListFile::Optional(&sub, plurals[k], list)) {
            out.push_back(tcl::CObject());
            continue;
        }
        std::string const singular(plurals[k], std::string(plurals[k]).size() - 1);
        tcl::CObject copy = tcl::CList(plurals[k]);
        for (tcl::ListFile::elements_iterator it(singular, sub), end; it != end; ++it) {
            tcl::CObject cmd = tcl::CList(singular);
            for (char const* const* f = fields[k]; f != fields[k] + 5 && *f; ++f)
                cmd.push_back(tcl::CList(*f, tcl::ListFile::RequireString(*f, *it)));
            if (k == 0) {
                tcl::CObject const position = tcl::ListFile::Require("NEW_POSITION", *it);
                tcl::CObject point = tcl::CList("NEW_POSITION");
                point.push_back(position[1].StringGet());
                point.push_back(position[2].StringGet());
                cmd.push_back(point);
            }
            copy.push_back(cmd);
        }
        out.push_back(copy);
    }
    return out.StringGet().size();
}

// run(text) over the text of a set of n commands.
void cmdSet(benchmark::State& state, std::size_t (*run)(std::string const&))
{
    std::string const text = setText(static_cast<unsigned>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(run(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(cmdSet, loadSave, &loadAndSave)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cmdSet, listWalk, &walk)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

// Both on the same 100,000 commands, alternating; "ratio" is load and save
// over the walk.
void cmdSetLoadSaveOverWalk(benchmark::State& state)
{
    using clock = std::chrono::steady_clock;
    std::string const text = setText(static_cast<unsigned>(state.range(0)));
    double model = 0, list = 0;
    for (auto _ : state) {
        auto const t0 = clock::now();
        benchmark::DoNotOptimize(loadAndSave(text));
        auto const t1 = clock::now();
        benchmark::DoNotOptimize(walk(text));
        auto const t2 = clock::now();
        model += std::chrono::duration<double>(t1 - t0).count();
        list += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = model / list;
}
BENCHMARK(cmdSetLoadSaveOverWalk)->Arg(100000)->Unit(benchmark::kMillisecond);

// One more command added to, and removed again from, a set that holds n of
// its kind already.
void cmdSetAdd(benchmark::State& state)
{
    CNotifyManager nm;
    CIDManager ids;
    CUnravelCmdSet set(nm, ids, "bench");
    auto& mirrors = set.GetMirrorCmdContainer();
    for (long i = 0; i < state.range(0); ++i)
        mirrors.AddMirrorCmd(1, true);
    for (auto _ : state) {
        auto const cmd = mirrors.AddMirrorCmd(1, true);
        mirrors.RemoveMirrorCmd(cmd->GetID());
    }
}
BENCHMARK(cmdSetAdd)->RangeMultiplier(10)->Range(1000, 1000000);

}  // namespace

BENCHMARK_MAIN();
