#include "model/base/detail/bindingwatch.h"

#include <vek/db/notify.h>

namespace vek {
namespace db {

namespace {

unsigned long long changes = 0;
// Above 0 while an operation that accounts for its own changes runs.
int quiet = 0;

}  // namespace

unsigned long long detail::bindingChanges() { return changes; }

void detail::touchBindings()
{
    if (quiet == 0)
        ++changes;
}

void detail::touchBindingsEvenOwn() { ++changes; }

detail::COwnBindingChanges::COwnBindingChanges() : m_saved(quiet) { ++quiet; }
detail::COwnBindingChanges::~COwnBindingChanges() { quiet = m_saved; }

detail::CObserverCall::CObserverCall() : m_saved(quiet) { quiet = 0; }
detail::CObserverCall::~CObserverCall() { quiet = m_saved; }

}  // namespace db
}  // namespace vek
