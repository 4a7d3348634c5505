#ifndef VEK_TESTS_SUPPORT_RECORDER_H
#define VEK_TESTS_SUPPORT_RECORDER_H

// An observer that writes what it is told into one shared log, so that tests
// can compare the exact order of deliveries across notifiers. Declare
// describe(T) for every observed T other than an identifier before including
// this header, unless argument-dependent lookup finds it.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <vek/db/id.h>
#include <vek/db/notify.h>

namespace vek {
namespace db {
namespace test {

using Log = std::vector<std::string>;

template <class X>
std::string describe(CID<unsigned, X> const& id)
{
    return "#" + std::to_string(static_cast<unsigned>(id));
}

// Logs "name:object", then runs its action, if any.
template <class T>
class CRecorder : public CObserver<T> {
public:
    CRecorder(Log& log, std::string name, bool held = true, bool skipped = true)
        : m_log(&log), m_name(std::move(name)), m_held(held), m_skipped(skipped)
    {
    }
    void notify(T const& object) override
    {
        m_log->push_back(m_name + ":" + describe(object));
        if (m_action)
            m_action(object);
    }
    bool mayBeHeld() override { return m_held; }
    bool mayBeSkipped() override { return m_skipped; }

    std::function<void(T const&)> m_action;

private:
    Log* m_log;
    std::string m_name;
    bool m_held;
    bool m_skipped;
};

}  // namespace test
}  // namespace db
}  // namespace vek

#endif
