// Load of a whole generated design (about VEK_BENCH_MB megabytes, default
// 100) and, on the same design with its scenario copy filled, one step of
// work that moves one FPGA followed by Undo(1). Undo's counters give its time
// (undo_ms) and that over the best Load time of the same run (undo_per_load),
// and the same for the first undo after the load and the copy (first_undo_*).
// Last, the undo of a pin's new signal name, after which every pin binds anew.

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include <cpp/geometry.h>
#include <db/componentdatabase.h>
#include <db/version.h>
#include <lib/manager.h>
#include <res/profile.h>
#include <tcl/interpreter.h>
#include <tcl/object.h>
#include <vek/db/comp.h>
#include <vek/db/compcontainer.h>
#include <vek/db/layoutdatabase.h>
#include <vek/db/pin.h>

#include "tests/support/designgen.h"

namespace {

const std::string& designText()
{
    static const std::string text = [] {
        const char* mb = std::getenv("VEK_BENCH_MB");
        const double size = mb ? std::atof(mb) : 100.0;
        const double bytes = (size > 0 ? size : 100.0) * 1e6;
        return vektest::designText(vektest::SDesignShape{vektest::clustersForBytes(static_cast<std::size_t>(bytes)), 1});
    }();
    return text;
}

struct SDatabase {
    lib::KManager manager;
    res::CProfile profile;
    tcl::CInterpreter interpreter;
    const db::CPartIdProvider partIds;
    vek::db::CLayoutDatabase database{manager, profile, interpreter};

    bool Load(std::string* error)
    {
        tcl::CObject object(designText());
        return database.Load("/bench/design.lay", object, db::CDatabaseVersion("1.0"), partIds, error);
    }
};

double bestLoadSeconds = 0;

void Load(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<SDatabase>();
        std::string error;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        if (!db->Load(&error))
            state.SkipWithError(error.c_str());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (bestLoadSeconds == 0 || seconds < bestLoadSeconds)
            bestLoadSeconds = seconds;
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.counters["text_MB"] = static_cast<double>(designText().size()) / 1e6;
}

// The component with the most pins of the scenario copy: an FPGA.
boost::shared_ptr<vek::db::CComp> largestComp(vek::db::CCompContainer& comps)
{
    boost::shared_ptr<vek::db::CComp> largest;
    std::size_t most = 0;
    for (auto it = comps.CompBegin(); it != comps.CompEnd(); ++it) {
        std::size_t pins = 0;
        for (auto pin = (*it)->PinBegin(); pin != (*it)->PinEnd(); ++pin)
            ++pins;
        if (!largest || pins > most) {
            largest = *it;
            most = pins;
        }
    }
    return largest;
}

// Loads the design and copies it to the scenario; false, with the benchmark
// skipped, when it does not load.
bool loadAndCopy(SDatabase& db, benchmark::State& state)
{
    std::string error;
    if (!db.Load(&error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    db.database.CopyOrgDataToScenario();
    return true;
}

void UndoAfterSetPosition(benchmark::State& state)
{
    SDatabase db;
    if (!loadAndCopy(db, state))
        return;
    vek::db::CLayoutDatabase& database = db.database;
    const boost::shared_ptr<vek::db::CComp> fpga = largestComp(database.GetComps());
    const cpp::CPoint home = fpga->GetPosition();
    auto step = [&database, &fpga, &home](long offset) {
        database.NewVersion();
        fpga->SetPosition(cpp::CPoint(home.GetX() + offset, home.GetY()));
        database.Undo(1);
    };
    const auto start = std::chrono::steady_clock::now();
    step(1);
    const double first = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    long offset = 1;
    double total = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        step(++offset);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    const double each = state.iterations() ? total / static_cast<double>(state.iterations()) : 0;
    state.counters["first_undo_ms"] = first * 1e3;
    state.counters["undo_ms"] = each * 1e3;
    if (bestLoadSeconds > 0) {
        state.counters["undo_per_load"] = each / bestLoadSeconds;
        state.counters["first_undo_per_load"] = first / bestLoadSeconds;
    }
}

// A change of a pin's signal name may change any binding: the undo after it
// binds every pin of both copies anew.
void UndoAfterSetSignalName(benchmark::State& state)
{
    SDatabase db;
    if (!loadAndCopy(db, state))
        return;
    vek::db::CLayoutDatabase& database = db.database;
    const boost::shared_ptr<vek::db::CComp> fpga = largestComp(database.GetComps());
    const boost::shared_ptr<vek::db::CPin> pin = *fpga->PinBegin();
    const std::string signal = pin->GetSignalName();
    double total = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        database.NewVersion();
        pin->SetSignalName(signal + "_X");
        database.Undo(1);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    const double each = state.iterations() ? total / static_cast<double>(state.iterations()) : 0;
    state.counters["undo_ms"] = each * 1e3;
    if (bestLoadSeconds > 0)
        state.counters["undo_per_load"] = each / bestLoadSeconds;
}

BENCHMARK(Load)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(UndoAfterSetPosition)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoAfterSetSignalName)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
