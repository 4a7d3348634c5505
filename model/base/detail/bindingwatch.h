#ifndef VEK_MODEL_BASE_DETAIL_BINDINGWATCH_H
#define VEK_MODEL_BASE_DETAIL_BINDINGWATCH_H

// Counts, in any database, the changes after which a net pin may no longer
// hold what binding it anew would give it: its names, a component's type or
// pin map, the components a name finds, the pin types of a type. Binding a
// pin and filing it with its component into a free place does not count.
// While nothing has counted since every pin was bound anew, binding anew
// changes nothing but what the caller itself has since changed.

#include "model/base/detail/changewatch.h"

namespace vek {
namespace db {
namespace detail {

inline unsigned long long bindingChanges() { return bindingWatch().Changes(); }

// Counts one change, unless an operation that accounts for its own changes
// runs (and no observer that it called).
inline void touchBindings() { bindingWatch().Touch(); }
// Counts one change always: a pin took the place of another in a component,
// which binding that other pin anew would take back.
inline void touchBindingsEvenOwn() { bindingWatch().TouchAlways(); }

// While it lives, the changes of the thread's own operations do not count;
// those of the observers they call do.
class COwnBindingChanges : CChangeWatch::CQuiet {
public:
    COwnBindingChanges() : CQuiet(bindingWatch()) {}
};

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
