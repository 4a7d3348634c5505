// Loading and replacing a container of many entities, with observers on both
// notifiers, in each working mode: the cost per entity must not grow with the
// number of entities.

#include <string>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <tcl/object.h>
#include <vek/db/idmanager.h>
#include <vek/db/notify.h>

#include "model/base/detail/container.h"
#include "model/base/detail/entity.h"
#include "model/base/detail/savelist.h"

namespace {

using namespace vek::db;

// The smallest entity of the pattern: an identifier and a name.
class CItem {
    friend struct detail::CRecordAccess;
    struct SRecord : detail::CEntityRecord<CItem> {
        using CEntityRecord::CEntityRecord;
        std::string m_name;
    };
    static auto const& Format()
    {
        static auto const f = detail::listFormat("ITEM", "ITEM", detail::ownId("ID", &SRecord::m_id),
                                                 detail::text("NAME", &SRecord::m_name));
        return f;
    }

public:
    using generator_type = CIDGenerator<CID<unsigned, CItem>>;
    CItem(CNotifyManager& nm, generator_type& ids, tcl::CObject const& list) : m_record(boost::make_shared<SRecord>(nm))
    {
        Format().Read(*m_record, list, detail::CGeneratorMarks<CItem>{ids});
    }
    tcl::CObject GetSaveRepresentation() const { return Format().Write(*m_record); }
    CID<unsigned, CItem> const& GetID() const { return m_record->m_id; }
    bool operator==(CItem const& o) const { return GetID() == o.GetID(); }

private:
    explicit CItem(boost::shared_ptr<SRecord> record) : m_record(std::move(record)) {}
    boost::shared_ptr<SRecord> m_record;
};

struct SCounter : CObserver<CItem> {
    void notify(CItem const&) override { ++count; }
    long count = 0;
};

// n items in descending identifier order, loaded twice (the second load
// announces every deletion first), then saved.
void loadReplaceSave(benchmark::State& state)
{
    unsigned const n = static_cast<unsigned>(state.range(0));
    auto const mode = static_cast<CNotifyManager::eWorkingMode>(state.range(1));
    std::string text = "ITEMS";
    for (unsigned i = n; i >= 1; --i)
        text += " {ITEM {ID " + std::to_string(i) + "} {NAME item" + std::to_string(i) + "}}";
    tcl::CObject section;
    section.push_back(tcl::CObject(text));
    for (auto _ : state) {
        CNotifyManager nm;
        CIDManager ids;
        detail::CEntityContainer<CItem> items(nm, ids, "ITEMS", "ITEM");
        CItem::generator_type generator;
        auto build = [&](tcl::CObject const& e) { return boost::make_shared<CItem>(nm, generator, e); };
        SCounter add, remove;
        items.RegisterAdd(&add);
        items.RegisterBeforeDelete(&remove);
        nm.SetWorkingMode(mode);
        items.Load(section, build);
        items.Load(section, build);
        benchmark::DoNotOptimize(items.GetSaveRepresentation());
        nm.SetWorkingMode(CNotifyManager::eImmediate);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(n));
}
BENCHMARK(loadReplaceSave)->ArgsProduct({{1000, 10000, 100000}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
