#ifndef VEK_TESTS_MODEL_BOARD_TRACE_FIXTURE_H
#define VEK_TESTS_MODEL_BOARD_TRACE_FIXTURE_H

// Managers, list builders and a logging observer for the trace and via tests.

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <cpp/geometry.h>
#include <tcl/object.h>

#include <vek/db/idmanager.h>
#include <vek/db/notify.h>
#include <vek/db/shape.h>

namespace vek {
namespace db {
namespace trace_test {

using Log = std::vector<std::string>;

// The two managers of one database.
struct SManagers {
    CNotifyManager nm;
    CIDManager ids;
};

inline tcl::CObject list(std::string const& text) { return tcl::CObject(text); }

// An open polyline through the points, as a POLYGON shape.
inline CShape polyline(std::initializer_list<cpp::CPoint> points) { return CShape(cpp::CPolygon(points)); }

// The vertices in their order (the polygon's own comparison ignores it).
inline std::vector<cpp::CPoint> vertices(CShape const& shape)
{
    cpp::CPolygon const p = shape.GetAsPolygon();
    return std::vector<cpp::CPoint>(p.begin(), p.end());
}

// Logs "name:ID", then what the probe says at that moment, if there is one.
template <class T>
class CLog : public CObserver<T> {
public:
    CLog(Log& log, std::string name) : m_log(&log), m_name(std::move(name)) {}
    void notify(T const& object) override
    {
        std::string line = m_name + ":" + std::to_string(static_cast<unsigned>(object.GetID()));
        if (probe)
            line += " " + probe(object);
        m_log->push_back(line);
    }

    std::function<std::string(T const&)> probe;

private:
    Log* m_log;
    std::string m_name;
};

// A before-add and a before-delete logger on one log, each noting whether
// the announced entity is in the container at that moment ("in" or "out").
template <class X>
struct SContainerLog {
    // held(id) tells whether the container holds the identifier.
    template <class Held>
    explicit SContainerLog(Held held)
    {
        auto const probe = [held](X const& x) { return std::string(held(x.GetID()) ? "in" : "out"); };
        added.probe = probe;
        deleted.probe = probe;
    }

    Log log;
    CLog<X> added{log, "add"};
    CLog<X> deleted{log, "delete"};
};

// Takes the addresses of members, so that a missing or misspelt one fails the build.
template <class... M>
void present(M...)
{
}

}  // namespace trace_test
}  // namespace db
}  // namespace vek

#endif
