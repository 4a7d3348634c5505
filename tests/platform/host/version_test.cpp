/*
 * Checks how database versions are compared, validated and read from a list. A version is kept as
 * text made of numbers with dots between them, and is compared one number at a time from the left.
 */
#include <db/version.h>

#include <gtest/gtest.h>

namespace {

using db::CDatabaseVersion;

TEST(DatabaseVersion, ComparesNumberByNumber)
{
    // a, b, sign of a compared with b
    const struct { const char* a; const char* b; int order; } cases[] = {
        {"2.1", "2.1", 0},   {"2", "2.0", 0},       {"2.0.0", "2", 0},    {"2.1", "2.10", -1},
        {"10", "9", 1},      {"1.9", "1.10", -1},   {"007", "7", 0},      {"0", "0.0.0", 0},
        {"3.0.1", "3", 1},   {"99999999999999999999", "99999999999999999998", 1},
    };
    // Missing numbers count as zero, so 2 equals 2.0, and parts compare by value, so 2.1 is below
    // 2.10 because 1 is below 10. The twenty-digit pair is too large for a 64-bit integer and must
    // still be told apart.
    for (const auto& c : cases) {
        EXPECT_EQ(c.order, CDatabaseVersion(c.a).Compare(CDatabaseVersion(c.b))) << c.a << " " << c.b;
        // Swapping the operands has to flip the sign exactly, so the result is -1, 0 or 1.
        EXPECT_EQ(-c.order, CDatabaseVersion(c.b).Compare(CDatabaseVersion(c.a))) << c.b << " " << c.a;
    }
}

TEST(DatabaseVersion, OnlyDottedNumbersAreValid)
{
    for (const char* text : {"", "1", "1.2", "0.0.12"})
        EXPECT_TRUE(CDatabaseVersion(text).IsValid()) << text;
    for (const char* text : {"a", "1.", ".1", "1..2", "1.x", "-1", " 1", "1 ", "1,2"})
        EXPECT_FALSE(CDatabaseVersion(text).IsValid()) << text;
    EXPECT_TRUE(CDatabaseVersion().IsEmpty());
    EXPECT_EQ("3.14", CDatabaseVersion(3, 14).GetText());
}

TEST(DatabaseVersion, ReadFromTheVersionPair)
{
    EXPECT_EQ("2.5", db::load_version(tcl::CObject("{DATABASE_TYPE LAYOUT} {DB_VERSION 2.5} {DB_BUILD x}")));
    // A list without the DB_VERSION pair gives an empty version instead of an error.
    EXPECT_EQ("", db::load_version(tcl::CObject("{DATABASE_TYPE LAYOUT}")));
    EXPECT_EQ("", db::load_version(tcl::CObject()));
}

}  // namespace
