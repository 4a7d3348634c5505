#ifndef VEK_MODEL_BASE_DETAIL_CHANGEWATCH_H
#define VEK_MODEL_BASE_DETAIL_CHANGEWATCH_H

// A count of the changes of one kind, in any database, that lets an
// operation know that nothing it depends on changed since it last ran. An
// operation that accounts for its own changes holds a CQuiet meanwhile; the
// observers it calls count again (CObserverCall, notify.h).

namespace vek {
namespace db {
namespace detail {

class CChangeWatch {
public:
    unsigned long long Changes() const { return m_changes; }
    // One change, unless a CQuiet lives outside any observer call.
    void Touch()
    {
        if (m_quiet == 0)
            ++m_changes;
    }
    // One change, also inside a CQuiet.
    void TouchAlways() { ++m_changes; }

    class CQuiet {
    public:
        explicit CQuiet(CChangeWatch& watch) : m_watch(watch), m_saved(watch.m_quiet) { ++watch.m_quiet; }
        ~CQuiet() { m_watch.m_quiet = m_saved; }
        CQuiet(CQuiet const&) = delete;
        CQuiet& operator=(CQuiet const&) = delete;

    private:
        CChangeWatch& m_watch;
        int m_saved;
    };

private:
    friend class CObserverCall;
    unsigned long long m_changes = 0;
    int m_quiet = 0;
};

// What binding a net pin reads (bindingwatch.h), and what a branch build
// reads or makes (routingwatch.h).
CChangeWatch& bindingWatch();
CChangeWatch& routingWatch();

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
