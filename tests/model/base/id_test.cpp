/*
 * Checks identifiers that carry their kind in the type, the generators that number them and the
 * manager that keeps the generators together. Compile-time assertions settle what converts to
 * what; the tests then climb from single values through one generator to whole managers.
 * GetNextID(false) only looks at the next number while GetNextID(true) uses it up, so the order of
 * calls inside a test matters.
 */
#include <map>
#include <set>
#include <stdexcept>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include <vek/db/id.h>
#include <vek/db/idmanager.h>

namespace vek {
namespace db {
namespace {

using NetID = CID<unsigned, CNet>;
// Wraps a type in an empty object so that a generic lambda can take it as an argument; X itself is
// not constructed and may stay incomplete.
template <class X>
struct kind {
    using type = X;
};
using CompID = CID<unsigned, CComp>;

// Identifiers of one kind never stand for another.
static_assert(!std::is_convertible<NetID, CompID>::value, "kinds must not mix");
// Holds together with the next assertion and still keeps kinds apart: going from one kind to
// another would need two user-defined conversions, and the language applies at most one
// implicitly.
static_assert(std::is_convertible<unsigned, NetID>::value, "built from a number");
static_assert(std::is_convertible<NetID, unsigned const&>::value, "read as a number");
static_assert(cFirstID<CNet> == 1u && cFirstID<CDummyScenarioCmdIndex> == 1u, "every kind starts at 1");

TEST(CIDTest, ValueComparisonAndOrder)
{
    NetID a;
    EXPECT_EQ(a, 0u);
    a = 7u;
    NetID const b(3u);
    EXPECT_TRUE(a == 7);
    EXPECT_TRUE(7u == a);
    EXPECT_TRUE(a != b);
    EXPECT_FALSE(a == b);
    std::set<NetID> const ordered{a, b, NetID(5u)};
    EXPECT_EQ(std::vector<unsigned>(ordered.begin(), ordered.end()), (std::vector<unsigned>{3, 5, 7}));
    // a and NetID(7u) must hash alike and compare equal, so of three values two stay, 7 and 3.
    std::unordered_set<NetID> hashed{a, b, NetID(7u)};
    EXPECT_EQ(hashed.size(), 2u);
}

TEST(CIDGeneratorTest, IssuesUpwardAndMarksReadIdentifiers)
{
    CIDGenerator<NetID> g(cFirstID<CNet>);
    EXPECT_EQ(g.GetNextID(false), 1u);
    EXPECT_EQ(g.GetNextID(false), 1u);
    // Looking twice left 1 in place, so the first call that takes a number still gets 1.
    EXPECT_EQ(g.GetNextID(true), 1u);
    EXPECT_EQ(g.GetNextID(true), 2u);
    // Read in the order 7, 3: the generator stands past the highest.
    g.MarkIDAsUsed(7u);
    g.MarkIDAsUsed(3u);
    // Had the later 3 pulled the generator back, this would give 4 and soon reach the used 7
    // again.
    EXPECT_EQ(g.GetNextID(true), 8u);
    g.MarkIDAsUsed(9u);
    EXPECT_EQ(g.GetNextID(false), 10u);

    CIDGenerator<NetID> copy(cFirstID<CNet>);
    // Assignment copies the position only: the copy takes 10 and moves to 11 while g still stands
    // at 10.
    copy = g;
    copy.GetNextID(true);
    EXPECT_EQ(g.GetNextID(false), 10u);
    EXPECT_EQ(copy.GetNextID(false), 11u);
}

TEST(CIDGeneratorTest, NeverWrapsToZero)
{
    CIDGenerator<NetID> g(cFirstID<CNet>);
    // Leaves exactly one 32-bit number to issue. Once that is taken even a mere look throws,
    // because the next value would wrap to 0.
    g.MarkIDAsUsed(0xFFFFFFFEu);
    EXPECT_EQ(g.GetNextID(true), 0xFFFFFFFFu);
    EXPECT_THROW(g.GetNextID(false), std::overflow_error);

    CIDGenerator<NetID> marked(cFirstID<CNet>);
    marked.MarkIDAsUsed(0xFFFFFFFFu);
    EXPECT_THROW(marked.GetNextID(true), std::overflow_error);
    // A lower mark must not revive an exhausted generator; if it did, numbers from 5 up would be
    // issued a second time.
    marked.MarkIDAsUsed(4u);
    EXPECT_THROW(marked.GetNextID(true), std::overflow_error);
}

TEST(CIDManagerTest, KindsCountIndependentlyAndCopiesShare)
{
    CIDManager ids;
    EXPECT_EQ(ids.GetNetIdGenerator().GetNextID(true), 1u);
    EXPECT_EQ(ids.GetNetIdGenerator().GetNextID(true), 2u);
    EXPECT_EQ(ids.GetCompIdGenerator().GetNextID(true), 1u);
    EXPECT_EQ(ids.GetRouteTargetIdGenerator().GetNextID(true), 1u);

    // Unlike a copied generator, a copied manager shares: the copy takes 3 and the original goes
    // on with 4.
    CIDManager copy(ids);
    EXPECT_EQ(copy.GetNetIdGenerator().GetNextID(true), 3u);
    EXPECT_EQ(ids.GetNetIdGenerator().GetNextID(true), 4u);
    CIDManager assigned;
    assigned = copy;
    // Compares addresses because no pin number has been issued, so equal numbers would not prove
    // that the generator is shared.
    EXPECT_EQ(&assigned.GetPinIdGenerator(), &ids.GetPinIdGenerator());
    EXPECT_EQ(&ids.GetIdGenerator<CNet>(), &ids.GetNetIdGenerator());
}

TEST(CIDManagerTest, StartsEachGeneratorWhereTold)
{
    CIDManager ids(10u, 20u, 30u);
    EXPECT_EQ(ids.GetExternalFileIdGenerator().GetNextID(false), 10u);
    EXPECT_EQ(ids.GetFileNetSetIdGenerator().GetNextID(false), 20u);
    EXPECT_EQ(ids.GetPinTypeIdGenerator().GetNextID(false), 30u);
    EXPECT_EQ(ids.GetCompTypeIdGenerator().GetNextID(false), 1u);
}

// The constructor's parameters follow the table of kinds: the n-th starts
// the n-th accessor's generator.
TEST(CIDManagerTest, ConstructorParametersAreInTableOrder)
{
    // Every parameter gets a different start, so two swapped parameters show up as two numbers out
    // of place.
    CIDManager ids(101u, 102u, 103u, 104u, 105u, 106u, 107u, 108u, 109u, 110u, 111u, 112u, 113u, 114u, 115u, 116u,
                   117u, 118u, 119u, 120u, 121u, 122u, 123u, 124u);
    std::vector<unsigned> const starts = {
        ids.GetExternalFileIdGenerator().GetNextID(false),    ids.GetFileNetSetIdGenerator().GetNextID(false),
        ids.GetPinTypeIdGenerator().GetNextID(false),         ids.GetCompTypeIdGenerator().GetNextID(false),
        ids.GetCompIdGenerator().GetNextID(false),            ids.GetNetIdGenerator().GetNextID(false),
        ids.GetPinIdGenerator().GetNextID(false),             ids.GetUnravelCmdSetIdGenerator().GetNextID(false),
        ids.GetMoveCmdIdGenerator().GetNextID(false),         ids.GetPlaceCmdIdGenerator().GetNextID(false),
        ids.GetRotateCmdIdGenerator().GetNextID(false),       ids.GetMirrorCmdIdGenerator().GetNextID(false),
        ids.GetAssignCmdIdGenerator().GetNextID(false),       ids.GetSwapAssignmentCmdIdGenerator().GetNextID(false),
        ids.GetPinTypeGroupIdGenerator().GetNextID(false),    ids.GetSignalGroupIdGenerator().GetNextID(false),
        ids.GetSwapGroupIdGenerator().GetNextID(false),       ids.GetNetLineIdGenerator().GetNextID(false),
        ids.GetRouteNetLineIdGenerator().GetNextID(false),    ids.GetTraceIdGenerator().GetNextID(false),
        ids.GetTraceSegmentIdGenerator().GetNextID(false),    ids.GetBranchIdGenerator().GetNextID(false),
        ids.GetViaIdGenerator().GetNextID(false),             ids.GetRouteTargetIdGenerator().GetNextID(false)};
    std::vector<unsigned> expected;
    for (unsigned n = 101; n <= 124; ++n)
        expected.push_back(n);
    EXPECT_EQ(starts, expected);
}

// Each accessor by its name, returning the generator of its kind (a wrong
// kind does not compile), all starting at 1 and all distinct.
TEST(CIDManagerTest, EveryGeneratorStartsAtOneAndIsItsOwn)
{
    CIDManager ids;
    std::set<void const*> distinct;
    // The first argument serves only to deduce the kind, from which the type of the second
    // parameter is built; a generator of another kind cannot bind to that reference. Taking the
    // number also exposes two accessors that share a generator, since the second would get 2.
    auto check = [&](auto kind, CIDGenerator<CID<unsigned, typename decltype(kind)::type>>& generator) {
        EXPECT_EQ(generator.GetNextID(true), 1u);
        distinct.insert(&generator);
    };
    check(kind<CExternalFile>(), ids.GetExternalFileIdGenerator());
    check(kind<CFileNetSet>(), ids.GetFileNetSetIdGenerator());
    check(kind<CPinType>(), ids.GetPinTypeIdGenerator());
    check(kind<CCompType>(), ids.GetCompTypeIdGenerator());
    check(kind<CComp>(), ids.GetCompIdGenerator());
    check(kind<CNet>(), ids.GetNetIdGenerator());
    check(kind<CPin>(), ids.GetPinIdGenerator());
    check(kind<CUnravelCmdSet>(), ids.GetUnravelCmdSetIdGenerator());
    check(kind<CMoveCmd>(), ids.GetMoveCmdIdGenerator());
    check(kind<CPlaceCmd>(), ids.GetPlaceCmdIdGenerator());
    check(kind<CRotateCmd>(), ids.GetRotateCmdIdGenerator());
    check(kind<CMirrorCmd>(), ids.GetMirrorCmdIdGenerator());
    check(kind<CAssignCmd>(), ids.GetAssignCmdIdGenerator());
    check(kind<CSwapAssignmentCmd>(), ids.GetSwapAssignmentCmdIdGenerator());
    check(kind<CPinTypeGroup>(), ids.GetPinTypeGroupIdGenerator());
    check(kind<CSignalGroup>(), ids.GetSignalGroupIdGenerator());
    check(kind<CSwapGroup>(), ids.GetSwapGroupIdGenerator());
    check(kind<CNetLine>(), ids.GetNetLineIdGenerator());
    check(kind<CRouteNetLine>(), ids.GetRouteNetLineIdGenerator());
    check(kind<CTrace>(), ids.GetTraceIdGenerator());
    check(kind<CTraceSegment>(), ids.GetTraceSegmentIdGenerator());
    check(kind<CBranch>(), ids.GetBranchIdGenerator());
    check(kind<CVia>(), ids.GetViaIdGenerator());
    check(kind<CRouteTarget>(), ids.GetRouteTargetIdGenerator());
    EXPECT_EQ(distinct.size(), 24u);
}

}  // namespace
}  // namespace db
}  // namespace vek
