// Vias and the via container: reader and writer, copies, the container's
// announcements, and what a failing read leaves.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <vek/db/via.h>
#include <vek/db/viacontainer.h>

#include "trace_fixture.h"

namespace vek {
namespace db {
namespace trace_test {
namespace {

using P = cpp::CPoint;

// The text has no braces around the whole record, unlike that of viaText.
std::string saved(CVia const& via) { return via.GetSaveRepresentation().StringGet(); }

// The record is wrapped in its own braces so that it can stand as one element of a VIAS list. The
// y coordinate and the layers are fixed, which leaves id and x to tell vias apart: viaText(9, 1)
// has ID 9 and position 1 7.
std::string viaText(unsigned id, int x)
{
    return "{VIA {ID " + std::to_string(id) + "} {POSITION " + std::to_string(x) +
           " 7} {BEGIN_LAYER_NAME LYR_1} {END_LAYER_NAME LYR_4}}";
}

// Gives the identifiers in iteration order, which the tests expect to be ascending whatever the
// order of insertion: 9 then 4 comes out as 4, 9.
std::vector<unsigned> viaIds(CViaContainer const& vias)
{
    std::vector<unsigned> out;
    for (auto it = vias.ViaBegin(); it != vias.ViaEnd(); ++it)
        out.push_back((*it)->GetID());
    return out;
}

class ViaTest : public ::testing::Test {
protected:
    // Builds a via only for the exception it raises. Types outside std::runtime_error escape and
    // fail the test, and the marker text keeps a successful read from matching an expected
    // message.
    std::string ReadError(std::string const& text)
    {
        try {
            CVia(m.ids, list(text));
        } catch (std::runtime_error const& e) {
            return e.what();
        }
        return "(no error)";
    }

    // Each test gets its own managers, so the first via made from values has identifier 1.
    SManagers m;
};

// The begin layer may have the higher number and is not swapped with the end layer: LYR_4 to LYR_1
// stays 4 to 1. The number follows the name, 12 for LYR_12, and TOP counts as 1.
TEST_F(ViaTest, LayersKeepTheirOrderAndNumbers)
{
    // begin layer, end layer, begin number, end number
    struct SCase {
        char const* begin;
        char const* end;
        int beginInt;
        int endInt;
    };
    SCase const cases[] = {
        {"LYR_1", "LYR_4", 1, 4},
        {"LYR_4", "LYR_1", 4, 1},
        {"TOP", "LYR_12", 1, 12},
        {"LYR_3", "LYR_3", 3, 3},
    };
    unsigned expectedId = 1;
    for (auto const& c : cases) {
        CVia const via(m.ids, P(10, -20), c.begin, c.end);
        EXPECT_EQ(via.GetID(), expectedId++);
        EXPECT_EQ(via.GetBeginLayer(), c.begin);
        EXPECT_EQ(via.GetEndLayer(), c.end);
        EXPECT_EQ(via.GetBeginLayerInt(), c.beginInt);
        EXPECT_EQ(via.GetEndLayerInt(), c.endInt);
        EXPECT_EQ(via.GetPosition(), P(10, -20));
    }
    // The four cases took 1 to 4. Passing false only looks at the next identifier without using it
    // up.
    EXPECT_EQ(m.ids.GetViaIdGenerator().GetNextID(false), 5u);
}

TEST_F(ViaTest, SaveLoadSaveGivesTheSameTextAndFields)
{
    CVia const sample(m.ids, P(100, 200), "LYR_1", "LYR_4");
    EXPECT_EQ(saved(sample), "VIA {ID 1} {POSITION 100 200} {BEGIN_LAYER_NAME LYR_1} {END_LAYER_NAME LYR_4}");

    // position, begin layer, end layer
    struct SCase {
        P position;
        char const* begin;
        char const* end;
    };
    // The second position holds both limits of int; the minimum is written as a subtraction
    // because 2147483648 does not fit in an int before the minus is applied. The last name has
    // braces and spaces, which the list quoting must carry through unchanged.
    SCase const cases[] = {
        {P(0, 0), "LYR_4", "LYR_1"},
        {P(-2147483647 - 1, 2147483647), "LYR_2", "LYR_3"},
        // Empty names are written too, and read back as empty.
        {P(1, 1), "", "LYR_2"},
        {P(1, 1), "LYR_2", ""},
        {P(1, 1), "", ""},
        {P(5, 5), "a {b} c", "LYR_9"},
    };
    for (auto const& c : cases) {
        CVia const original(m.ids, c.position, c.begin, c.end);
        std::string const first = saved(original);
        // A fresh manager for each read, so that the generator check below sees only the mark left
        // by this read.
        SManagers other;
        CVia const read(other.ids, list(first));
        EXPECT_EQ(saved(read), first);
        EXPECT_TRUE(read == original);
        EXPECT_EQ(read.GetPosition(), c.position);
        EXPECT_EQ(read.GetBeginLayer(), c.begin);
        EXPECT_EQ(read.GetEndLayer(), c.end);
        // The table gives no layer numbers, so the via that was read is only held to agree with
        // the one built from values.
        EXPECT_EQ(read.GetBeginLayerInt(), original.GetBeginLayerInt());
        EXPECT_EQ(read.GetEndLayerInt(), original.GetEndLayerInt());
        // Reading marks the identifier as used. The first case has ID 2, because the sample took
        // 1, so the next one in the other manager is 3.
        EXPECT_EQ(other.ids.GetViaIdGenerator().GetNextID(false), static_cast<unsigned>(original.GetID()) + 1);
    }
    // The sample took 1 and the six cases 2 to 7, which leaves 8 for this via.
    CVia const empty(m.ids, P(1, 2), "", "");
    EXPECT_EQ(saved(empty), "VIA {ID 8} {POSITION 1 2} {BEGIN_LAYER_NAME {}} {END_LAYER_NAME {}}");
}

// There are two separate errors: text that is no list at all, as when x follows a closing brace
// directly, and a proper list whose length is not two.
TEST_F(ViaTest, MalformedPositionRaisesItsTexts)
{
    std::string const layers = " {BEGIN_LAYER_NAME LYR_1} {END_LAYER_NAME LYR_2}";
    // position field, error text
    std::vector<std::pair<std::string, std::string>> const cases = {
        {"{POSITION 1 {2}x}", "Bad format: POSITION isn't a list for VIA"},
        {"{POSITION 1}", "Bad format: POSITION doesn't have two elements for VIA"},
        {"{POSITION 1 2 3}", "Bad format: POSITION doesn't have two elements for VIA"},
        {"{POSITION}", "Bad format: POSITION doesn't have two elements for VIA"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(ReadError("VIA {ID 1} " + c.first + layers), c.second) << c.first;
    // Lenient numbers.
    CVia const lenient(m.ids, list("VIA {ID 3z} {POSITION 4q {}} {BEGIN_LAYER_NAME LYR_1} {END_LAYER_NAME LYR_2}"));
    // A number is taken from the leading digits and the rest is dropped, so 3z gives 3 and 4q
    // gives 4; an empty element gives 0.
    EXPECT_EQ(lenient.GetID(), 3u);
    EXPECT_EQ(lenient.GetPosition(), P(4, 0));
}

TEST_F(ViaTest, EveryKeyIsRequired)
{
    // The texts leave out ID, POSITION, BEGIN_LAYER_NAME and END_LAYER_NAME in turn.
    for (char const* text : {"VIA {POSITION 1 2} {BEGIN_LAYER_NAME LYR_1} {END_LAYER_NAME LYR_2}",
                             "VIA {ID 1} {BEGIN_LAYER_NAME LYR_1} {END_LAYER_NAME LYR_2}",
                             "VIA {ID 1} {POSITION 1 2} {END_LAYER_NAME LYR_2}",
                             "VIA {ID 1} {POSITION 1 2} {BEGIN_LAYER_NAME LYR_1}"})
        EXPECT_THROW(CVia(m.ids, list(text)), tcl::CMissingKeyError) << text;
}

TEST_F(ViaTest, FailingLoadKeepsTheFieldsReadBeforeIt)
{
    CVia via(m.ids, P(1, 1), "LYR_2", "LYR_3");
    // Load writes each field as soon as it is read and does not roll back. END_LAYER_NAME is
    // missing, so the via ends as a mixture: LYR_5 from the text and LYR_3 from the constructor.
    EXPECT_THROW(via.Load(m.ids, list("VIA {ID 30} {POSITION 8 9} {BEGIN_LAYER_NAME LYR_5}")), tcl::CMissingKeyError);
    EXPECT_EQ(via.GetID(), 30u);
    EXPECT_EQ(via.GetPosition(), P(8, 9));
    EXPECT_EQ(via.GetBeginLayer(), "LYR_5");
    EXPECT_EQ(via.GetBeginLayerInt(), 5);
    EXPECT_EQ(via.GetEndLayer(), "LYR_3");
    EXPECT_EQ(via.GetEndLayerInt(), 3);
    // Identifier 30 was marked before the failure and is not given back.
    EXPECT_EQ(m.ids.GetViaIdGenerator().GetNextID(false), 31u);

    via.Load(m.ids, list("VIA {ID 2} {POSITION 0 0} {BEGIN_LAYER_NAME LYR_6} {END_LAYER_NAME LYR_1}"));
    EXPECT_EQ(saved(via), "VIA {ID 2} {POSITION 0 0} {BEGIN_LAYER_NAME LYR_6} {END_LAYER_NAME LYR_1}");
    // Generators never move down.
    EXPECT_EQ(m.ids.GetViaIdGenerator().GetNextID(false), 31u);
}

TEST_F(ViaTest, CopyIntoAnotherManagerKeepsTheIdAndMarksIt)
{
    // Marking 40 makes the original 41, a number that the fresh manager below would not hand out
    // by itself.
    m.ids.GetViaIdGenerator().MarkIDAsUsed(40);
    CVia const original(m.ids, P(3, 4), "LYR_4", "LYR_2");
    SManagers other;
    CVia const copy(other.ids, original);
    EXPECT_EQ(copy.GetID(), 41u);
    EXPECT_EQ(saved(copy), saved(original));
    EXPECT_EQ(copy.GetBeginLayerInt(), 4);
    EXPECT_EQ(copy.GetEndLayerInt(), 2);
    EXPECT_EQ(other.ids.GetViaIdGenerator().GetNextID(false), 42u);
    // A plain copy needs no manager, and it still equals the via two copies back.
    CVia alias = copy;
    EXPECT_TRUE(alias == original);
}

// A container whose announcements are logged with where the via is.
class ViaContainerTest : public ::testing::Test {
protected:
    ViaContainerTest()
    {
        vias.RegisterBeforeAddVia(&added);
        vias.RegisterBeforeDeleteVia(&deleted);
    }

    SManagers m;
    CViaContainer vias{m.nm, m.ids};
    // The predicate runs at the moment of an announcement and tells whether the via is filed then;
    // the log shows the answer as "in" or "out".
    SContainerLog<CVia> logs{[this](CVia::id_type const& id) { return vias.GetVia(id) != vias.ViaEnd(); }};
    // These references bind into logs, so logs must be declared before them: members are
    // initialised in order of declaration.
    Log& log = logs.log;
    CLog<CVia>& added = logs.added;
    CLog<CVia>& deleted = logs.deleted;
};

TEST_F(ViaContainerTest, AddAnnouncesBeforeTheInsertAndRemoveBeforeTheErase)
{
    auto const via = vias.AddVia(P(5, 6), "LYR_1", "LYR_2");
    ASSERT_TRUE(via);
    EXPECT_TRUE(*vias.GetVia(1) == via);
    vias.AddVia(P(7, 8), "LYR_2", "LYR_3");
    // Only the first removal finds a via. The repeated one and the unknown 99 change nothing and
    // announce nothing.
    vias.RemoveVia(2);
    vias.RemoveVia(2);
    vias.RemoveVia(99);
    EXPECT_EQ(log, (Log{"add:1 out", "add:2 out", "delete:2 in"}));
    EXPECT_EQ(viaIds(vias), (std::vector<unsigned>{1}));
    EXPECT_EQ(vias.GetCount(), 1u);
}

TEST_F(ViaContainerTest, LoadAnnouncesEveryDeletionThenEachAddition)
{
    vias.AddVia(P(0, 0), "LYR_1", "LYR_2");
    vias.AddVia(P(0, 0), "LYR_1", "LYR_2");
    log.clear();
    // Announcements follow the order of the text, 9 before 4, while iteration goes by identifier.
    // The {X 1} entry is not a via and is passed over.
    vias.Load(list("NET {TRACES} {VIAS " + viaText(9, 1) + " " + viaText(4, 2) + " " + viaText(9, 3) + " {X 1}}"));
    // The repeated identifier keeps the first via, unannounced.
    EXPECT_EQ(log, (Log{"delete:1 in", "delete:2 in", "add:9 out", "add:4 out"}));
    EXPECT_EQ(viaIds(vias), (std::vector<unsigned>{4, 9}));
    EXPECT_EQ((*vias.GetVia(9))->GetPosition(), P(1, 7));
    EXPECT_EQ(m.ids.GetViaIdGenerator().GetNextID(false), 10u);

    log.clear();
    // A net without VIAS is no error: the container is emptied, with its deletions announced.
    vias.Load(list("NET {NAME x}"));
    EXPECT_EQ(log, (Log{"delete:4 in", "delete:9 in"}));
    EXPECT_TRUE(vias.GetSaveRepresentation().empty());
}

TEST_F(ViaContainerTest, FailingLoadKeepsTheViasFiledBeforeTheBadOne)
{
    try {
        // The second via fails on its position before its missing layers matter, and the third is
        // never reached.
        vias.Load(list("NET {VIAS " + viaText(3, 1) + " {VIA {ID 5} {POSITION 1 2 3}} " + viaText(6, 2) + "}"));
        ADD_FAILURE();
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), "Bad format: POSITION doesn't have two elements for VIA");
    }
    EXPECT_EQ(log, (Log{"add:3 out"}));
    EXPECT_EQ(viaIds(vias), (std::vector<unsigned>{3}));
    // Identifier 5 was marked although its via was not filed; had the last via been read, the next
    // would be 7.
    EXPECT_EQ(m.ids.GetViaIdGenerator().GetNextID(false), 6u);
}

TEST_F(ViaContainerTest, LoadFromAnotherContainerAnnouncesOnlyTheDeletions)
{
    SManagers source;
    CViaContainer from(source.nm, source.ids);
    from.Load(list("NET {VIAS " + viaText(20, 1) + " " + viaText(8, 2) + "}"));
    vias.AddVia(P(0, 0), "LYR_1", "LYR_2");
    log.clear();
    vias.Load(from);
    EXPECT_EQ(log, (Log{"delete:1 in"}));
    EXPECT_EQ(vias.GetSaveRepresentation().StringGet(), from.GetSaveRepresentation().StringGet());
    // The vias are copied, not shared between the two containers.
    EXPECT_NE(vias.GetVia(8)->get(), from.GetVia(8)->get());
    // Loading marked 20 in this container's own manager, so the next via gets 21.
    EXPECT_EQ(vias.AddVia(P(1, 1), "LYR_1", "LYR_3")->GetID(), 21u);
    log.clear();
    // Loading a container from itself announces a deletion for each via, yet all three must still
    // be there afterwards.
    vias.Load(vias);
    EXPECT_EQ(log, (Log{"delete:8 in", "delete:20 in", "delete:21 in"}));
    EXPECT_EQ(viaIds(vias), (std::vector<unsigned>{8, 20, 21}));
}

TEST_F(ViaContainerTest, SaveLoadSaveGivesTheSameText)
{
    vias.AddVia(P(1, 2), "LYR_1", "LYR_4");
    vias.AddVia(P(-3, 4), "LYR_4", "");
    std::string const first = vias.GetSaveRepresentation().StringGet();
    EXPECT_EQ(first, "VIAS {VIA {ID 1} {POSITION 1 2} {BEGIN_LAYER_NAME LYR_1} {END_LAYER_NAME LYR_4}} "
                     "{VIA {ID 2} {POSITION -3 4} {BEGIN_LAYER_NAME LYR_4} {END_LAYER_NAME {}}}");
    SManagers other;
    CViaContainer read(other.nm, other.ids);
    tcl::CObject net = tcl::CList("NET");
    // Load looks for VIAS inside a net, so the saved list is put back as an element of one.
    net.push_back(vias.GetSaveRepresentation());
    read.Load(net);
    EXPECT_EQ(read.GetSaveRepresentation().StringGet(), first);
    // The const reference selects the const overloads; an unknown identifier gives the end
    // iterator there too.
    CViaContainer const& constant = read;
    EXPECT_TRUE(constant.GetVia(3) == constant.ViaEnd());
    EXPECT_EQ(constant.GetCount(), 2u);
}

}  // namespace
}  // namespace trace_test
}  // namespace db
}  // namespace vek
