/*
 * Holds the two change counters and lifts their quiet depths during an observer call, so that
 * changes made by observers count.
 */
#include "model/base/detail/changewatch.h"

#include <vek/db/notify.h>

namespace vek {
namespace db {

namespace {

detail::CChangeWatch bindings;
detail::CChangeWatch routing;

}  // namespace

detail::CChangeWatch& detail::bindingWatch() { return bindings; }
detail::CChangeWatch& detail::routingWatch() { return routing; }

detail::CObserverCall::CObserverCall() : m_saved{bindings.m_quiet, routing.m_quiet}
{
    bindings.m_quiet = 0;
    routing.m_quiet = 0;
}

detail::CObserverCall::~CObserverCall()
{
    // A depth of 1 saved on entry comes back here, so the interrupted operation stays quiet.
    bindings.m_quiet = m_saved[0];
    routing.m_quiet = m_saved[1];
}

}  // namespace db
}  // namespace vek
