// One step of work and its undo on a database of many component types: every
// type is changed, a tenth are removed and as many added, then Undo(1) puts
// everything back. The cost per component type must not grow with their number.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <cpp/geometry.h>
#include <db/componentdatabase.h>
#include <db/version.h>
#include <lib/manager.h>
#include <res/profile.h>
#include <tcl/interpreter.h>
#include <tcl/object.h>
#include <vek/db/comptypecontainer.h>
#include <vek/db/layoutdatabase.h>
#include <vek/db/shape.h>

namespace {

std::string section(unsigned types)
{
    std::string text = "{LAYOUT {COMPONENT_TYPES";
    for (unsigned id = 1; id <= types; ++id)
        text += " {COMPONENT_TYPE {ID " + std::to_string(id) + "} {NAME T" + std::to_string(id) +
                "} {ISFPGA 0} {PART_NUMBER P} {PIN_TYPES {PIN_TYPE {ID " + std::to_string(id) +
                "} {PIN_NUMBER 1} {SIDE MOUNT} {PADSTACKTYPE PIN_SMD} {FIXED 0}}}}";
    return text + "}}";
}

void changeAndUndo(benchmark::State& state)
{
    const unsigned n = static_cast<unsigned>(state.range(0));
    lib::KManager manager;
    res::CProfile profile;
    tcl::CInterpreter interpreter;
    const db::CPartIdProvider partIds;
    vek::db::CLayoutDatabase database(manager, profile, interpreter);
    tcl::CObject object(section(n));
    std::string error;
    if (!database.Load("/bench/board.lay", object, db::CDatabaseVersion("1.0"), partIds, &error))
        state.SkipWithError(error.c_str());
    vek::db::CCompTypeContainer& types = database.GetCompTypesOrg();
    const vek::db::CShape square(cpp::CBox(0, 0, 10, 10));
    for (auto _ : state) {
        database.NewVersion();
        for (auto it = types.CompTypeBegin(); it != types.CompTypeEnd(); ++it)
            (*it)->SetRulesString("changed");
        for (unsigned id = 1; id <= n; id += 10) {
            types.RemoveCompType(id);
            types.AddCompType(false, "Added", "P", square, false);
        }
        database.Undo(1);
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(changeAndUndo)->RangeMultiplier(4)->Range(64, 1 << 14)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
