#ifndef VEK_TESTS_MODEL_BASE_RECORDER_H
#define VEK_TESTS_MODEL_BASE_RECORDER_H

// What the model tests' recorders announce, and how each is written in the log.

#include <string>

#include <vek/db/id.h>

namespace vek {
namespace db {
namespace test {

// An announced object: equal when the identifiers are, like an entity.
struct SThing {
    unsigned id;
    std::string tag;
    unsigned GetID() const { return id; }
    bool operator==(SThing const& o) const { return id == o.id; }
};

inline std::string describe(SThing const& t) { return std::to_string(t.id) + (t.tag.empty() ? "" : "/" + t.tag); }
inline std::string describe(int v) { return std::to_string(v); }

}  // namespace test
}  // namespace db
}  // namespace vek

#include "support/recorder.h"

#endif
