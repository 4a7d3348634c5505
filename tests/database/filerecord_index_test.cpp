// The lookup by path of both file-record containers follows every change of a
// held record's path (setter, Load of the record itself), forgets records
// that left, and survives the container going before its records.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extfile_fixture.h"

namespace vek {
namespace db {
namespace test {
namespace {

template <class Kind>
class FileRecordIndexTest : public CFileRecordTest {};

using Kinds = ::testing::Types<SExternalFileKind, SFileNetSetKind>;
TYPED_TEST_SUITE(FileRecordIndexTest, Kinds);

TYPED_TEST(FileRecordIndexTest, LookupByPathFollowsChangesOfHeldRecords)
{
    using K = TypeParam;
    typename K::Container c(this->nm, this->ids);
    auto const a = K::Add(c, "/p/a.def");
    auto const b = K::Add(c, "/p/b.def");
    ASSERT_TRUE(a && b);

    a->SetFilePath("/p/renamed.def");
    EXPECT_EQ(K::Find(c, fs::path("/p/a.def")), K::End(c));
    EXPECT_EQ(*K::Find(c, fs::path("/p/renamed.def")), a);
    EXPECT_FALSE(K::Add(c, "/p/renamed.def")) << "the new path is held";
    EXPECT_TRUE(K::Add(c, "/p/a.def")) << "the old path is free";

    // Two records on one path: the first in identifier order answers.
    b->SetFilePath("/p/renamed.def");
    EXPECT_EQ(*K::Find(c, fs::path("/p/renamed.def")), a);
    a->SetFilePath("/p/x.def");
    EXPECT_EQ(*K::Find(c, fs::path("/p/renamed.def")), b);

    // The record's own Load, as undo uses it.
    a->Load(this->ids,
            tcl::CObject(recordText(K::cKeyword, std::to_string(a->GetID()), "/p/loaded.def", K::OwnFields())));
    EXPECT_EQ(*K::Find(c, fs::path("/p/loaded.def")), a);
    EXPECT_EQ(K::Find(c, fs::path("/p/x.def")), K::End(c));
    // A Load that fails half-way keeps the path it read, indexed.
    EXPECT_ANY_THROW(
        a->Load(this->ids, tcl::CObject(recordText(K::cKeyword, std::to_string(a->GetID()), "/p/half.def",
                                                   std::string("{") + K::cOwnKey + " {x"))));
    EXPECT_EQ(*K::Find(c, fs::path(a->GetFilePath())), a) << a->GetFilePath() << " " << a->GetID();

    // A record that left is not looked up, whatever it is renamed to.
    K::Remove(c, b->GetID());
    b->SetFilePath("/p/gone.def");
    EXPECT_EQ(K::Find(c, fs::path("/p/gone.def")), K::End(c));
    EXPECT_TRUE(K::Add(c, "/p/gone.def"));
}

TYPED_TEST(FileRecordIndexTest, LookupAfterLoadAndRecordsThatOutliveTheContainer)
{
    using K = TypeParam;
    boost::shared_ptr<typename K::Record> kept;
    {
        typename K::Container c(this->nm, this->ids);
        c.Load(sectionOf(K::cPlural, {recordText(K::cKeyword, std::string("4"), "/q/one.def", K::OwnFields()),
                                      recordText(K::cKeyword, std::string("2"), "/q/two.def", K::OwnFields())}),
               this->Reference());
        ASSERT_NE(K::Find(c, fs::path("/q/one.def")), K::End(c));
        kept = *K::Find(c, fs::path("/q/one.def"));
        EXPECT_EQ(kept->GetID(), 4u);
        c.Load(tcl::CObject(), this->Reference());
        EXPECT_EQ(K::Find(c, fs::path("/q/one.def")), K::End(c));
        EXPECT_TRUE(K::Add(c, "/q/one.def"));
        K::LoadOne(c, tcl::CObject(recordText(K::cKeyword, std::string("9"), "/q/nine.def", K::OwnFields())));
        EXPECT_EQ((*K::Find(c, fs::path("/q/nine.def")))->GetID(), 9u);
        auto const added = K::Find(c, fs::path("/q/one.def"));
        ASSERT_NE(added, K::End(c));
        kept = *added;
    }
    // The container is gone: the record changes without reaching it.
    kept->SetFilePath("/q/after.def");
    EXPECT_EQ(kept->GetFilePath(), fs::path("/q/after.def"));
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
