// Notifiers that run out of memory midway give back what they took.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <vek/db/notify.h>

#include "recorder.h"
#include "support/allocations.h"

namespace vek {
namespace db {
namespace test {
namespace {

// Each pass allows one allocation more than the last and ends with the first that suffices, so the
// copy is made to fail at each of its allocations in turn.
TEST(NotifyMemory, ACopyThatRunsOutOfMemoryGivesBackWhatItTook)
{
    using Copy = std::function<void(CNotifier<SThing> const&)>;
    std::vector<std::pair<char const*, Copy>> const cases = {
        {"copy", [](CNotifier<SThing> const& from) { CNotifier<SThing> const copy(from); }},
        {"assignment",
         [](CNotifier<SThing> const& from) {
             // Starts without observers or manager, so the assignment has to take everything from
             // the source.
             CNotifier<SThing> copy;
             copy = from;
         }},
    };
    for (auto const& c : cases) {
        for (long limit = 0;; ++limit) {
            SCOPED_TRACE(std::string(c.first) + ", out of memory after " + std::to_string(limit));
            // Counted outside the inner block: by the comparison the log, manager, notifier and
            // recorders are destroyed, and any difference is memory the copy kept.
            long const before = vektest::gLiveAllocations;
            bool ranOut = false;
            {
                Log log;
                CNotifyManager manager;
                CNotifier<SThing> notifier(manager);
                CRecorder<SThing> a(log, "a"), b(log, "b"), d(log, "d");
                for (CRecorder<SThing>* o : {&a, &b, &d})
                    notifier.Register(o);
                // Only the copy runs under the limit; the registrations before it must succeed.
                ranOut = vektest::ranOutWithin(limit, [&] { c.second(notifier); });
            }
            EXPECT_EQ(before, vektest::gLiveAllocations);
            if (!ranOut)
                break;
        }
    }
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
