// The whole-design steps on a generated design of repeated FPGA clusters of
// about VEK_BENCH_MB megabytes (default 100), with their yardsticks in the
// same run:
//   walk_ours / walk_tcl: the text read and every element walked by our list
//     value and by libtcl (Tcl_ListObjGetElements);
//   load: the text read into a list value and CLayoutDatabase::Load;
//   save: Save into a list value; write: that list's text; free_saved: the
//     saved list dropped; load_save_free: read, load, save, write and the
//     saved list dropped in one step (the database is dropped untimed);
//   copy_to_scenario / copy_to_org: CopyOrgDataToScenario on a loaded design,
//     CopyScenarioToOrgData after it;
//   destroy: a loaded database destroyed.
// Peak memory of reading and loading is measured once, in a forked child
// before any run (VmHWM over VmRSS before), and given over the text's size.
// BM_Ratios reports each target ratio from the fastest runs.

#include <cstdlib>
#include <memory>
#include <string>

#include <db/componentdatabase.h>
#include <db/version.h>
#include <lib/manager.h>
#include <res/profile.h>
#include <tcl/interpreter.h>
#include <vek/db/layoutdatabase.h>

#include "bench/listwalk.h"
#include "tests/support/designgen.h"

namespace {

using namespace vekbench;

const std::string& Text()
{
    static const std::string text = [] {
        const char* mb = std::getenv("VEK_BENCH_MB");
        const double size = mb ? std::atof(mb) : 100.0;
        const unsigned clusters = vektest::clustersForBytes(static_cast<std::size_t>((size > 0 ? size : 100.0) * 1e6));
        return vektest::designText(vektest::SDesignShape{clusters, 1});
    }();
    return text;
}

const char* const cFile = "/tmp/vek_bench_design/board.lay";

// A database as a host makes one.
struct SDatabase {
    lib::KManager manager;
    res::CProfile profile;
    tcl::CInterpreter interpreter;
    vek::db::CLayoutDatabase db{manager, profile, interpreter};

    bool Load(const std::string& text)
    {
        tcl::CObject object{std::string(text)};
        const ::db::CPartIdProvider partIds;
        std::string error;
        return db.Load(cFile, object, ::db::CDatabaseVersion(1, 0), partIds, &error);
    }
    tcl::CObject Save() const
    {
        tcl::CObject object;
        std::string error;
        db.Save(cFile, object, &error, false, 1, 0, "bench");
        return object;
    }
};

std::unique_ptr<SDatabase> Loaded()
{
    std::unique_ptr<SDatabase> d(new SDatabase);
    if (!d->Load(Text()))
        std::abort();
    return d;
}

std::map<std::string, double>& Peaks()
{
    static std::map<std::string, double> peaks;
    return peaks;
}

double TextBytes() { return static_cast<double>(Text().size()); }

void BM_Walk_Ours(benchmark::State& state) { TimedWalkOurs(state, Text()); }

void BM_Walk_Tcl(benchmark::State& state) { TimedWalkTcl(state, Text()); }

void BM_Load(benchmark::State& state)
{
    Timed(
        state, "load", Text().size(), [] { return std::unique_ptr<SDatabase>(new SDatabase); },
        [](std::unique_ptr<SDatabase>& d) {
            if (!d->Load(Text()))
                std::abort();
        },
        [](std::unique_ptr<SDatabase>& d) { d.reset(); });
    state.counters["text_MB"] = TextBytes() / 1e6;
    state.counters["peak_MB"] = Peaks()["load"] / 1e6;
    state.counters["peak_per_text"] = Peaks()["load"] / TextBytes();
}

// The design that save, write and free work on, loaded once.
std::unique_ptr<SDatabase>& Shared()
{
    static std::unique_ptr<SDatabase> d;
    if (!d)
        d = Loaded();
    return d;
}

void BM_Save(benchmark::State& state)
{
    Shared();
    Timed(
        state, "save", Text().size(), [] { return CObject(); }, [](CObject& saved) { saved = Shared()->Save(); },
        [](CObject&) {});
}

void BM_Write(benchmark::State& state)
{
    const CObject saved = Shared()->Save();
    std::size_t written = 0;
    Timed(
        state, "write", Text().size(), [] { return 0; }, [&](int) { written = saved.StringGet().size(); },
        [](int) {});
    state.counters["written_MB"] = static_cast<double>(written) / 1e6;
}

void BM_FreeSaved(benchmark::State& state)
{
    Timed(
        state, "free_saved", Text().size(), [] { return Shared()->Save(); }, [](CObject& list) { list = CObject(); },
        [](CObject&) {});
    Shared().reset();
}

void BM_LoadSaveFree(benchmark::State& state)
{
    Timed(
        state, "load_save_free", Text().size(), [] { return std::unique_ptr<SDatabase>(new SDatabase); },
        [](std::unique_ptr<SDatabase>& d) {
            if (!d->Load(Text()))
                std::abort();
            CObject saved = d->Save();
            benchmark::DoNotOptimize(saved.StringGet().size());
        },
        [](std::unique_ptr<SDatabase>& d) { d.reset(); });
}

void BM_CopyToScenario(benchmark::State& state)
{
    Timed(
        state, "copy_to_scenario", Text().size(), [] { return Loaded(); },
        [](std::unique_ptr<SDatabase>& d) { d->db.CopyOrgDataToScenario(); },
        [](std::unique_ptr<SDatabase>& d) { d.reset(); });
}

void BM_CopyToOrg(benchmark::State& state)
{
    Timed(
        state, "copy_to_org", Text().size(),
        [] {
            std::unique_ptr<SDatabase> d = Loaded();
            d->db.CopyOrgDataToScenario();
            return d;
        },
        [](std::unique_ptr<SDatabase>& d) { d->db.CopyScenarioToOrgData(); },
        [](std::unique_ptr<SDatabase>& d) { d.reset(); });
}

void BM_Destroy(benchmark::State& state)
{
    Timed(
        state, "destroy", Text().size(), [] { return Loaded(); },
        [](std::unique_ptr<SDatabase>& d) { d.reset(); }, [](std::unique_ptr<SDatabase>&) {});
}

// Each target's ratio: ours over the yardstick, from the fastest runs.
void BM_Ratios(benchmark::State& state)
{
    for (auto _ : state) {
    }
    std::map<std::string, double>& s = Seconds();
    auto ratio = [&](const char* name, double ours, const char* yardstick) {
        if (s.count(yardstick) && s[yardstick] > 0 && ours > 0)
            state.counters[name] = ours / s[yardstick];
    };
    auto t = [&](const char* name) { return s.count(name) ? s[name] : 0.0; };
    ratio("load_per_walk_ours", t("load"), "walk_ours");
    ratio("load_per_walk_tcl", t("load"), "walk_tcl");
    ratio("save_write_per_walk_ours", t("save") + t("write"), "walk_ours");
    ratio("load_save_free_per_walk_tcl", t("load_save_free"), "walk_tcl");
    ratio("copy_to_scenario_per_load", t("copy_to_scenario"), "load");
    ratio("copy_to_org_per_load", t("copy_to_org"), "load");
    ratio("destroy_per_load", t("destroy"), "load");
    ratio("free_saved_per_walk_ours", t("free_saved"), "walk_ours");
    state.counters["peak_per_text"] = Peaks()["load"] / TextBytes();
}

BENCHMARK(BM_Walk_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Walk_Tcl)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FreeSaved)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadSaveFree)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CopyToScenario)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CopyToOrg)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Destroy)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Ratios)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    return vekbench::Main(argc, argv, [] {
        Text();
        // The peak of reading and loading.
        Peaks()["load"] = PeakBytes([] {
            SDatabase d;
            if (!d.Load(Text()))
                std::abort();
        });
    });
}
