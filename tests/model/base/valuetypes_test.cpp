/*
 * Pins down the small value types of the model: three enumeration classes that share one
 * interface, and an integer index. The enumeration tests walk each class from its first value with
 * ++, compare the texts met on the way, and turn those texts back into values. Others cover
 * defaults, text that names no value, wrapping steps and held numbers outside the table. Unit
 * conversion has its own table of cases. The index tests cover the null value, arithmetic,
 * wrapping at the ends of int and comparison.
 */
#include <vek/db/cornerposition.h>
#include <vek/db/sequenceindex.h>
#include <vek/db/specialcelltype.h>
#include <vek/db/unit.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using namespace vek::db;

namespace {

// Every value of T from the first to the last, stepping with prefix ++.
template <class T>
std::vector<typename T::Values> walkUp()
{
    // The result holds plain enumerators rather than T objects, so it can be compared with literal
    // lists.
    std::vector<typename T::Values> seen;
    T value(T::GetFirstValue());
    // The walk ends where it began, so the test has to come after the first step. The cap of 100
    // stops the loop if ++ never gets back to the first value; the overlong result then fails the
    // caller's comparison.
    do {
        seen.push_back(value);
        ++value;
    } while (value != T::GetFirstValue() && seen.size() < 100);
    return seen;
}

// The expected pairs must be in value order and complete, since one vector comparison checks
// count, order and texts together. The second loop checks the way back, from text to value.
template <class T>
void expectTexts(const std::vector<std::pair<typename T::Values, std::string>>& expected)
{
    std::vector<std::pair<typename T::Values, std::string>> got;
    for (auto v : walkUp<T>())
        got.emplace_back(v, T(v).GetAsText());
    EXPECT_EQ(got, expected);
    for (const auto& e : expected) {
        EXPECT_EQ(static_cast<typename T::Values>(T(e.second)), e.first) << e.second;
        EXPECT_TRUE(T::IsValueCorrect(e.second)) << e.second;
    }
}

TEST(EnumValueTest, TextsInValueOrder)
{
    expectTexts<CUnit>({{CUnit::NM, "NM"}, {CUnit::UM, "UM"}, {CUnit::MM, "MM"},
                        {CUnit::CM, "CM"}, {CUnit::TH, "TH"}, {CUnit::IN, "IN"}});
    expectTexts<CSpecialCellType>({{CSpecialCellType::Signal, "Signal"},
                                   {CSpecialCellType::RingGround, "RingGround"},
                                   {CSpecialCellType::CoreGround, "CoreGround"},
                                   {CSpecialCellType::RingPower, "RingPower"},
                                   {CSpecialCellType::CorePower, "CorePower"},
                                   {CSpecialCellType::Corner, "Corner"},
                                   {CSpecialCellType::Filler, "Filler"},
                                   {CSpecialCellType::Breaker, "Breaker"}});
    expectTexts<CCornerPosition>({{CCornerPosition::TopLeft, "TopLeft"},
                                  {CCornerPosition::TopRight, "TopRight"},
                                  {CCornerPosition::BottomLeft, "BottomLeft"},
                                  {CCornerPosition::BottomRight, "BottomRight"},
                                  {CCornerPosition::All, "All"}});
}

TEST(EnumValueTest, Defaults)
{
    EXPECT_EQ(CUnit::CDefaultValue, CUnit::NM);
    EXPECT_EQ(CUnit(), CUnit::NM);
    EXPECT_EQ(CSpecialCellType::CDefaultValue, CSpecialCellType::Signal);
    EXPECT_EQ(CSpecialCellType(), CSpecialCellType::Signal);
    // Here the default is the last value, not the first as in the two classes above, so code must
    // not take the default for the start of a walk.
    EXPECT_EQ(CCornerPosition(), CCornerPosition::All);
}

TEST(EnumValueTest, FromTextIgnoresCaseAndFallsBackToTheDefault)
{
    // text, expected unit
    const std::vector<std::pair<std::string, CUnit::Values>> units = {
        {"mm", CUnit::MM}, {"Th", CUnit::TH}, {"iN", CUnit::IN},   {"meter", CUnit::NM},
        {"", CUnit::NM},   {" mm", CUnit::NM}, {"mm ", CUnit::NM}, {"MMM", CUnit::NM},
    };
    // The whole text has to match: blanks are not trimmed, so " mm" gives NM and not MM. The
    // quotes in the message make such blanks visible.
    for (const auto& c : units)
        EXPECT_EQ(CUnit(c.first), c.second) << '"' << c.first << '"';
    EXPECT_EQ(CSpecialCellType(std::string("ringpower")), CSpecialCellType::RingPower);
    EXPECT_EQ(CSpecialCellType(std::string("FILLER")), CSpecialCellType::Filler);
    // A prefix shared by RingGround and RingPower is not enough and gives the default.
    EXPECT_EQ(CSpecialCellType(std::string("Ring")), CSpecialCellType::Signal);
    EXPECT_EQ(CCornerPosition(std::string("")), CCornerPosition::All);
    EXPECT_EQ(CCornerPosition(std::string("bottomleft")), CCornerPosition::BottomLeft);
}

// Construction from text can't report failure, because "meter" and "nm" both give NM. This query
// tells them apart: "nm " is refused although constructing from it would also give NM.
TEST(EnumValueTest, IsValueCorrect)
{
    // text, whether it names a unit
    const std::vector<std::pair<std::string, bool>> cases = {
        {"Th", true}, {"um", true}, {"", false}, {"T", false}, {"THX", false}, {"nm ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CUnit::IsValueCorrect(c.first), c.second) << '"' << c.first << '"';
    EXPECT_TRUE(CCornerPosition::IsValueCorrect("topright"));
    EXPECT_FALSE(CCornerPosition::IsValueCorrect("Top"));
}

TEST(EnumValueTest, StepsWrapAround)
{
    EXPECT_EQ(CUnit::GetFirstValue(), CUnit::NM);
    EXPECT_EQ(CUnit::GetLastValue(), CUnit::IN);
    EXPECT_EQ(CSpecialCellType::GetLastValue(), CSpecialCellType::Breaker);
    EXPECT_EQ(CCornerPosition::GetFirstValue(), CCornerPosition::TopLeft);

    CUnit unit(CUnit::IN);
    // Going past the last value gives the first, and the next line steps back over the same seam.
    EXPECT_EQ(++unit, CUnit::NM);
    EXPECT_EQ(--unit, CUnit::IN);
    CSpecialCellType cell(CSpecialCellType::Breaker);
    EXPECT_EQ(++cell, CSpecialCellType::Signal);
    CCornerPosition corner(CCornerPosition::TopLeft);
    EXPECT_EQ(--corner, CCornerPosition::All);

    // Down from the first value meets every value in reverse order.
    std::vector<CUnit::Values> down;
    CUnit step(CUnit::NM);
    // Six steps, one for each unit, so the last one lands on NM again.
    for (int i = 0; i < 6; ++i)
        down.push_back(--step);
    EXPECT_EQ(down, (std::vector<CUnit::Values>{CUnit::IN, CUnit::TH, CUnit::CM, CUnit::MM,
                                                CUnit::UM, CUnit::NM}));
}

TEST(EnumValueTest, PostfixStepsReturnTheOldValue)
{
    CCornerPosition corner(CCornerPosition::All);
    const CCornerPosition old = corner++;
    EXPECT_EQ(old, CCornerPosition::All);
    EXPECT_EQ(corner, CCornerPosition::TopLeft);
    EXPECT_EQ(corner--, CCornerPosition::TopLeft);
    EXPECT_EQ(corner, CCornerPosition::All);
    // The operand of decltype is not evaluated, so corner doesn't move here. The postfix form
    // returns a const copy, which rules out chains such as corner++ ++, while the prefix form
    // returns a const reference.
    static_assert(std::is_same<decltype(corner++), const CCornerPosition>::value, "");
    static_assert(std::is_same<decltype(++corner), const CCornerPosition&>::value, "");
}

TEST(EnumValueTest, ValueOutsideTheTable)
{
    // held value, value after ++, value after --
    struct Case {
        int held;
        CUnit::Values up;
        CUnit::Values down;
    };
    // One number lies above the table and one below it. On either side ++ goes to the first value
    // and -- to the last, instead of to a neighbouring number.
    const std::vector<Case> cases = {{9, CUnit::NM, CUnit::IN}, {-3, CUnit::NM, CUnit::IN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        const CUnit held(static_cast<CUnit::Values>(c.held));
        // The number is kept as given, not clamped or replaced by the default; only its text is
        // empty.
        EXPECT_EQ(static_cast<int>(CUnit::Values(held)), c.held);
        EXPECT_EQ(held.GetAsText(), "");
        CUnit up = held;
        EXPECT_EQ(++up, c.up);
        CUnit down = held;
        EXPECT_EQ(--down, c.down);
    }
}

TEST(UnitTest, ConvertThroughNanometres)
{
    // from, to, value, result
    struct Case {
        CUnit::Values from;
        CUnit::Values to;
        double value;
        double result;
    };
    // Each value is scaled to nanometres and then divided by the size of the target unit: 1 IN is
    // 25400000 NM, and divided by 1000000 that is 25.4 MM. A unit outside the table counts as
    // nanometres, so 1000 of unit 9 is 1 UM.
    const std::vector<Case> cases = {
        {CUnit::IN, CUnit::MM, 1, 25.4},
        {CUnit::TH, CUnit::UM, 1, 25.4},
        {CUnit::MM, CUnit::NM, 2.5, 2.5 * 1000000},
        {CUnit::NM, CUnit::IN, 25400000, 1},
        {CUnit::CM, CUnit::MM, 3, 30},
        {CUnit::IN, CUnit::TH, 2, 2000},
        {CUnit::UM, CUnit::UM, -7.5, -7.5},
        {static_cast<CUnit::Values>(9), CUnit::UM, 1000, 1},
        {CUnit::MM, static_cast<CUnit::Values>(-1), 1, 1000000},
    };
    // The comparison allows a few units in the last place, since factors such as 25.4 have no
    // exact double.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CUnit::Convert(c.from, c.to, c.value), c.result)
            << c.from << " -> " << c.to << " of " << c.value;
}

TEST(SequenceIndexTest, ConstantsAndDefault)
{
    EXPECT_EQ(CSequenceIndex::s_firstIndex, 0);
    EXPECT_EQ(CSequenceIndex::s_nullIndex, -1);
    const CSequenceIndex none;
    EXPECT_EQ(none.Val(), -1);
    EXPECT_EQ(none, CSequenceIndex::s_nullIndex);
    // The null index is an ordinary integer just below the first index, so it sorts before valid
    // ones.
    EXPECT_LT(none, CSequenceIndex::s_firstIndex);
}

TEST(SequenceIndexTest, Arithmetic)
{
    CSequenceIndex i(5);
    EXPECT_EQ((i += 3).Val(), 8);
    // Results below the null index are kept: 8 - 10 gives -2, with no clamp at -1 or 0.
    EXPECT_EQ((i -= 10).Val(), -2);
    EXPECT_EQ((++i).Val(), -1);
    EXPECT_EQ((--i).Val(), -2);
    EXPECT_EQ((i++).Val(), -2);
    EXPECT_EQ(i.Val(), -1);
    EXPECT_EQ((i--).Val(), -1);
    EXPECT_EQ(i.Val(), -2);

    const CSequenceIndex j(10);
    EXPECT_EQ((j + 4).Val(), 14);
    EXPECT_EQ((4 + j).Val(), 14);
    EXPECT_EQ((j - 4).Val(), 6);
    // The sums and differences above return new values and leave the operand alone.
    EXPECT_EQ(j.Val(), 10);
}

TEST(SequenceIndexTest, StepsWrapAtTheEndsOfTheRange)
{
    const int top = std::numeric_limits<int>::max();
    const int bottom = std::numeric_limits<int>::min();
    CSequenceIndex high(top);
    EXPECT_EQ((++high).Val(), bottom);
    EXPECT_EQ((--high).Val(), top);
    // Plain int overflow is undefined in C++, yet the index has to wrap: top + 1 is bottom, so top
    // + 2 is bottom + 1.
    EXPECT_EQ((CSequenceIndex(top) + 2).Val(), bottom + 1);
    EXPECT_EQ((CSequenceIndex(bottom) - 1).Val(), top);
    CSequenceIndex low(bottom);
    // With 32 bits, -2147483648 - 2147483647 is -4294967295, and adding 2 to the power 32 gives 1.
    EXPECT_EQ((low -= top).Val(), 1);
}

TEST(SequenceIndexTest, Comparisons)
{
    // a, b: every comparison must agree with that of the integers
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {-1, 0}, {3, 2}, {-5, -5}, {7, 8}};
    for (const auto& c : cases) {
        const CSequenceIndex a(c.first), b(c.second);
        SCOPED_TRACE(std::to_string(c.first) + " vs " + std::to_string(c.second));
        EXPECT_EQ(a < b, c.first < c.second);
        EXPECT_EQ(a > b, c.first > c.second);
        EXPECT_EQ(a <= b, c.first <= c.second);
        EXPECT_EQ(a >= b, c.first >= c.second);
        EXPECT_EQ(a == b, c.first == c.second);
        EXPECT_EQ(a != b, c.first != c.second);
        // A plain int may also stand on the left.
        EXPECT_EQ(c.first < b, c.first < c.second);
    }
}

}  // namespace
