/*
 * Counts routing changes so that callers can compare two readings; touches made while a
 * CQuietRouting object lives are left out, and such objects may nest.
 */
#include "model/board/detail/routingwatch.h"

namespace vek {
namespace db {

namespace {

unsigned long long changes = 0;
int quiet = 0;

}  // namespace

unsigned long long detail::routingChanges() { return changes; }

void detail::touchRouting()
{
    if (quiet == 0)
        ++changes;
}

detail::CQuietRouting::CQuietRouting() { ++quiet; }
detail::CQuietRouting::~CQuietRouting() { --quiet; }

}  // namespace db
}  // namespace vek
