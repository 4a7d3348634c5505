/*
 * Implements a trace as a handle on a shared record with an identifier, a layer, a width and a
 * container of segments. A trace is built from a shape, a list or another trace, and one format
 * both reads and writes the list form. Segments are always added with the trace as their parent.
 * Loading and assigning count as routing changes, and loading also tells the indexes that hold the
 * trace's width.
 */
#include <vek/db/trace.h>

#include <cstddef>
#include <utility>

#include <boost/make_shared.hpp>

#include "model/base/detail/entity.h"
#include "model/base/detail/recordblock.h"
#include "model/base/detail/keyindex.h"
#include "model/base/detail/savelist.h"
#include "model/board/detail/branchindex.h"
#include "model/board/detail/routingwatch.h"
#include "model/board/detail/tracelayer.h"

namespace vek {
namespace db {

namespace {
// What a trace without a width is, in nanometres.
int const cDefaultWidth = 25400;
}  // namespace

// The false leaves out the before-change notifier. Changes are made known through touchRouting and
// the key watch instead.
struct CTrace::SRecord : detail::CEntityRecord<CTrace, false> {
    SRecord(CNotifyManager& nm, CIDManager& ids) : CEntityRecord(nm), m_idManager(&ids), m_segments(nm, ids) {}

    static auto const& Format()
    {
        using namespace detail;
        static auto const f = listFormat(
            "TRACE", "TRACE",
            ownId("ID", &SRecord::m_id),
            // A fresh segment container: a trace read again holds only the
            // segments of its list. An empty element stands for no segments.
            custom(
                [](SRecord& r, tcl::CObject const& list, std::string const&, auto const&) {
                    // The trace's first container serves while nothing has touched it.
                    if (!r.m_segmentsUntouched)
                        r.m_segments = CTraceSegmentContainer(*r.m_notifyManager, *r.m_idManager);
                    // Cleared ahead of the load: if that throws half way, the container counts as
                    // used, and the next load starts with a fresh one.
                    r.m_segmentsUntouched = false;
                    // Segments need their trace as parent, but the reader is given only the
                    // record, so Owner() supplies the trace.
                    r.m_segments.Load(r.Owner(), list);
                },
                [](SRecord const& r, tcl::CObject& out) { out.push_back(r.m_segments.GetSaveRepresentation()); }),
            custom(
                [](SRecord& r, tcl::CObject const& list, std::string const&, auto const&) {
                    r.m_layer.Set(tcl::ListFile::OptionalString("LAYER_NAME", list));
                },
                [](SRecord const& r, tcl::CObject& out) {
                    // A trace without a layer name writes no LAYER_NAME element at all.
                    if (!r.m_layer.name.empty())
                        detail::SScalarField<detail::STextCodec>::Write(out, "LAYER_NAME", r.m_layer.name);
                }),
            custom(
                [](SRecord& r, tcl::CObject const& list, std::string const&, auto const&) {
                    std::string const text = tcl::ListFile::OptionalString("WIDTH", list);
                    // An empty width text sets 25400 nm, which is 0.0254 mm, even if the trace had
                    // another width before this load.
                    r.m_width = text.empty() ? cDefaultWidth : cpp::toInt(text);
                },
                [](SRecord const& r, tcl::CObject& out) {
                    // Written in every case, the default included: a trace read without a width is
                    // saved with WIDTH 25400.
                    detail::SScalarField<detail::SIntCodec>::Write(out, "WIDTH", r.m_width);
                }));
        return f;
    }

    // Needed after construction, when a repeated load builds a new segment container. The id
    // manager must therefore still exist at that time.
    CIDManager* m_idManager;
    CTraceSegmentContainer m_segments;
    // Still the empty container the record was built with, whose handle no
    // caller was given.
    mutable bool m_segmentsUntouched = true;
    // Set is given the name alone and works out the number from it, so the two should be changed
    // together through Set.
    detail::SNamedLayer m_layer;
    int m_width = cDefaultWidth;
    // The branch point indexes that took this trace's width.
    detail::CKeyWatch m_keyWatch;
};

template <>
detail::CKeyWatch& detail::SKeyWatchOf<CTrace>::Get(CTrace const& trace)
{
    return CRecordAccess::Record(trace).m_keyWatch;
}

// How a handle kept in the record's block is made and copied.
template struct detail::SRecordBlock<CTrace::SRecord>;

CTrace::CTrace(boost::shared_ptr<SRecord> record) : m_record(std::move(record)) {}

CTrace::CTrace(CNotifyManager& notifyManager, CIDManager& idManager, const CShape& shape, const std::string& layer,
               int width)
    : m_record(detail::newRecord<SRecord>(idManager, notifyManager, idManager))
{
    m_record->m_id = idManager.GetTraceIdGenerator().GetNextID(true);
    m_record->m_layer.Set(layer);
    m_record->m_width = width;
    cpp::CPolygon const points = shape.GetAsPolygon();
    // Joins neighbouring points and does not close the figure: four points give the segments 0-1,
    // 1-2 and 2-3. With no point or a single one the loop does not run, and the trace has no
    // segments.
    for (std::size_t i = 1; i < points.size(); ++i)
        m_record->m_segments.AddTraceSegment(*this, points[i - 1], points[i]);
    // The segments were added past GetSegments, so the mark is cleared by hand. Otherwise a later
    // Load would read into this container instead of a fresh one.
    m_record->m_segmentsUntouched = false;
}

CTrace::CTrace(CNotifyManager& notifyManager, CIDManager& idManager, const tcl::CObject& list)
    : m_record(detail::newRecord<SRecord>(idManager, notifyManager, idManager))
{
    Load(idManager, list);
}

// Makes a separate trace with the same identifier, which is marked as used so that the generator
// does not hand it out again. The segments are copied with this trace as their parent. The key
// watch is not copied, as it belongs to the indexes that took the other trace's width.
CTrace::CTrace(CNotifyManager& notifyManager, CIDManager& idManager, const CTrace& other)
    : m_record(detail::newRecord<SRecord>(idManager, notifyManager, idManager))
{
    SRecord const& from = *other.m_record;
    m_record->m_id = from.m_id;
    idManager.GetTraceIdGenerator().MarkIDAsUsed(from.m_id);
    m_record->m_segments.Load(*this, from.m_segments);
    m_record->m_segmentsUntouched = false;
    m_record->m_layer = from.m_layer;
    m_record->m_width = from.m_width;
}

CTrace::~CTrace() = default;

// Shares the record instead of copying it: afterwards both handles stand for one trace, and a
// change through either shows in both. The constructor that takes another trace is the way to get
// a separate one.
CTrace& CTrace::operator=(const CTrace& other)
{
    detail::touchRouting();
    m_record = other.m_record;
    return *this;
}

void CTrace::Load(CIDManager& idManager, const tcl::CObject& list)
{
    detail::touchRouting();
    // The width may change in place.
    detail::CKeyChange const change(m_record->m_keyWatch);
    // The change object above lives until the method returns, so it spans the whole read.
    SRecord::Format().Read(*m_record, list, detail::CIdManagerMarks{idManager});
}

tcl::CObject CTrace::GetSaveRepresentation() const { return SRecord::Format().Write(*m_record); }

bool CTrace::operator==(const CTrace& other) const { return GetID() == other.GetID(); }

const CTrace::id_type& CTrace::GetID() const { return m_record->m_id; }
CTraceSegmentContainer& CTrace::GetSegments()
{
    m_record->m_segmentsUntouched = false;
    return m_record->m_segments;
}
const CTraceSegmentContainer& CTrace::GetSegments() const
{
    // The const form clears the mark too: a caller can copy the container's handle from this
    // reference, and a later load into the same container would show through that copy.
    m_record->m_segmentsUntouched = false;
    return m_record->m_segments;
}
int CTrace::GetWidth() const { return m_record->m_width; }
const std::string& CTrace::GetLayer() const { return m_record->m_layer.name; }
int CTrace::GetLayerInt() const { return m_record->m_layer.number; }

}  // namespace db
}  // namespace vek
