// Trees made under an arena scope that run out of memory midway give back
// every block they took.

#include <string>

#include <gtest/gtest.h>

#include <tcl/object.h>

#include "platform/tcl/node.h"
#include "support/allocations.h"

namespace {

using tcl::CList;
using tcl::CObject;

// A saved tree of many different keywords, which the scope files as it goes.
void keywordTree(CObject& root)
{
    const tcl::detail::ArenaScope scope;
    for (int n = 0; n < 600; ++n) {
        std::string keyword = "K";
        for (int k = n; k != 0; k /= 26)
            keyword += static_cast<char>('A' + k % 26);
        root.push_back(CList(keyword, n));
    }
}

TEST(ArenaMemory, ATreeThatRunsOutOfMemoryGivesBackWhatItTook)
{
    for (long limit = 0;; ++limit) {
        SCOPED_TRACE("out of memory after " + std::to_string(limit));
        long const before = vektest::gLiveAllocations;
        bool ranOut = false;
        {
            // Dropped with memory to spare: only the making runs out.
            CObject root;
            ranOut = vektest::ranOutWithin(limit, [&] { keywordTree(root); });
            EXPECT_TRUE(ranOut || root.size() == 600u);
        }
        EXPECT_EQ(before, vektest::gLiveAllocations);
        if (!ranOut)
            break;
    }
}

}  // namespace

// Pages kept after a large tree went are given back on request, once; later
// trees take fresh ones and still read and write the same.
TEST(ArenaMemory, KeptPagesAreGivenBackOnRequestAndLaterTreesStillWork)
{
    tcl::ReleaseKeptMemory();
    const std::string leaf(200, 'x');
    const auto bigTree = [&leaf] {
        CObject root;
        const tcl::detail::ArenaScope scope;
        for (int n = 0; n < 200000; ++n)
            root.push_back(CList("K", leaf));
        return root;
    };
    std::string text = bigTree().StringGet();
    EXPECT_GT(tcl::ReleaseKeptMemory(), 0u);
    EXPECT_EQ(tcl::ReleaseKeptMemory(), 0u);
    const CObject again = bigTree();
    EXPECT_EQ(again.size(), 200000u);
    EXPECT_EQ(again[199999].StringGet(), "K " + leaf);
    EXPECT_EQ(again.StringGet(), text);
}
