#ifndef VEK_TESTS_MODEL_BASE_RECORDER_H
#define VEK_TESTS_MODEL_BASE_RECORDER_H

// Observers that write what they are told into one shared log, so that tests
// can compare the exact order of deliveries across notifiers.

#include <functional>
#include <string>
#include <vector>

#include <vek/db/id.h>
#include <vek/db/notify.h>

namespace vek {
namespace db {
namespace test {

using Log = std::vector<std::string>;

// An announced object: equal when the identifiers are, like an entity.
struct SThing {
    unsigned id;
    std::string tag;
    unsigned GetID() const { return id; }
    bool operator==(SThing const& o) const { return id == o.id; }
};

inline std::string describe(SThing const& t) { return std::to_string(t.id) + (t.tag.empty() ? "" : "/" + t.tag); }
inline std::string describe(int v) { return std::to_string(v); }
template <class X>
std::string describe(CID<unsigned, X> const& id) { return "#" + std::to_string(static_cast<unsigned>(id)); }

// Logs "name:object"; may run an action after logging.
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
    bool mayBeHeld() const override { return m_held; }
    bool mayBeSkipped() const override { return m_skipped; }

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
