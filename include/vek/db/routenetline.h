#ifndef VEK_DB_ROUTENETLINE_H
#define VEK_DB_ROUTENETLINE_H

// A planned connection within one net from a begin to an end route point,
// each a net pin, a route target or a point on the net's copper. Route net
// lines belong to the host: they are never saved, loaded or copied with their
// net, and announce nothing. A handle: copies name the same line.

#include <boost/shared_ptr.hpp>
#include <boost/variant.hpp>

#include <vek/db/branchpoint.h>
#include <vek/db/fwd.h>
#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/mapvalueiterator.h>
#include <vek/db/notify.h>
#include <vek/db/pin.h>
#include <vek/db/routetarget.h>

namespace vek {
namespace db {

// One end of a route net line. The pin and the route target are shared, so a
// line keeps them alive after their net dropped them; a branch point is a
// copy. A default route point holds an empty pin pointer.
using CRoutePoint =
    boost::variant<boost::shared_ptr<const CPin>, boost::shared_ptr<const CRouteTarget>, CBranchPoint>;

class CRouteNetLine {
public:
    using id_type = CID<unsigned, CRouteNetLine>;

    // A new line with the next route-net-line identifier and copies of both points.
    CRouteNetLine(CNotifyManager& notifyManager, CIDManager& idManager, const CRoutePoint& begin,
                  const CRoutePoint& end);
    // Share the record.
    CRouteNetLine(const CRouteNetLine&) = default;
    CRouteNetLine& operator=(const CRouteNetLine&) = default;
    ~CRouteNetLine();

    const id_type& GetID() const;
    const CRoutePoint& GetBeginRoutePoint() const;
    const CRoutePoint& GetEndRoutePoint() const;

    // Identifiers only.
    bool operator==(const CRouteNetLine& other) const;

private:
    friend struct detail::CRecordAccess;
    struct SRecord;
    explicit CRouteNetLine(boost::shared_ptr<SRecord> record);
    boost::shared_ptr<SRecord> m_record;
};

// The route net lines of one net, by identifier. No removal of one line, no
// list form, no notifier. A handle: copies share the container.
class CRouteNetLineContainer {
public:
    using iterator = CEntityIterator<CRouteNetLine>;
    using const_iterator = CEntityConstIterator<CRouteNetLine>;

    // Empty; keeps pointers to both managers, which outlive it.
    CRouteNetLineContainer(CNotifyManager& notifyManager, CIDManager& idManager);
    CRouteNetLineContainer(const CRouteNetLineContainer&) = default;
    CRouteNetLineContainer& operator=(const CRouteNetLineContainer&) = default;
    ~CRouteNetLineContainer();

    // A new line with this container's managers, held.
    boost::shared_ptr<const CRouteNetLine> AddRouteNetLine(const CRoutePoint& begin, const CRoutePoint& end);
    void Clear();

    iterator RouteNetLineBegin();
    iterator RouteNetLineEnd();
    const_iterator RouteNetLineBegin() const;
    const_iterator RouteNetLineEnd() const;
    // RouteNetLineEnd() when not held.
    iterator GetRouteNetLine(const CID<unsigned, CRouteNetLine>& id);
    const_iterator GetRouteNetLine(const CID<unsigned, CRouteNetLine>& id) const;

private:
    struct SRecord;
    boost::shared_ptr<SRecord> m_record;
};

}  // namespace db
}  // namespace vek

#endif
