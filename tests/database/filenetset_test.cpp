// What only file net sets have: the set of net identifiers.

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "extfile_fixture.h"

namespace vek {
namespace db {
namespace test {
namespace {

// Reads go through the base fixture's manager, identifiers and path helpers, so each test starts
// with its own.
class FileNetSetTest : public CFileRecordTest {
protected:
    CFileNetSet Read(std::string const& nets)
    {
        return CFileNetSet(nm, ids, tcl::CObject(recordText("FILE_NET_SET", "1", "./f", nets)), Reference());
    }
    static std::string Nets(CFileNetSet const& s)
    {
        return tcl::ListFile::Require("NETS", s.GetSaveRepresentation()).StringGet();
    }
};

// Duplicates collapse and order is lost: 5 3 5 gives the two members 3 and 5.
TEST_F(FileNetSetTest, NetsAreASetOfIdentifiers)
{
    EXPECT_EQ(Read("{NETS 5 3 5}").GetNets(), (std::set<CID<unsigned, CNet>>{3u, 5u}));
}

// A load that fails at the nets has already replaced the identifier and the path and has dropped
// the net 9 held before, so the object is left changed, with an empty set.
TEST_F(FileNetSetTest, NetsThatAreNoListAreRefusedBeforeAnyIsAdded)
{
    CFileNetSet s(nm, ids, At("old"), Reference());
    s.AddNet(9u);
    EXPECT_EQ(
        errorOf([&] { s.Load(ids, tcl::CObject(recordText("FILE_NET_SET", "2", "./p", listText({"NETS 1 {"})))); }),
        "Bad format: NETS isn't a list for FILE_NET_SET");
    EXPECT_EQ(s.GetID(), 2u);
    EXPECT_EQ(s.GetFilePath(), At("a/b/p"));
    EXPECT_TRUE(s.GetNets().empty());
}

TEST_F(FileNetSetTest, SettersWriteTheNets)
{
    CFileNetSet s(nm, ids, At("a/b/f"), Reference());
    s.AddNet(8u);
    s.AddNet(2u);
    s.AddNet(8u);
    // Removing an identifier that isn't held changes nothing.
    s.RemoveNet(5u);
    // Nets are written in ascending order and once each, although 8 was added first and twice.
    EXPECT_EQ(s.GetSaveRepresentation().StringGet(), "FILE_NET_SET {ID 1} {FILE_PATH ./f} {NETS 2 8}");
    s.RemoveNet(8u);
    EXPECT_EQ(Nets(s), "NETS 2");
    s.RemoveAllNets();
    // An empty set still writes its key.
    EXPECT_EQ(Nets(s), "NETS");
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
