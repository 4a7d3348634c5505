/*
 * Checks how layer names and layer numbers convert into each other, and how a layer is tested
 * against a range. One test reads numbers out of names, the next writes names and reads them back.
 * The last runs each range case twice, once with integers and once with names built from them, so
 * both forms must agree.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <vek/db/layername.h>

namespace vek {
namespace db {
namespace {

// The number is read after the first "LYR_", wherever that stands, and ends at the first character
// that does not fit: "LYR_2B" gives 2. No prefix gives 1, a prefix without a number gives 0, and a
// number too large for an int becomes 2147483647.
TEST(LayerName, NumberAfterTheFirstPrefix)
{
    // name, layer number
    std::vector<std::pair<std::string, int>> const cases = {
        {"LYR_3", 3},        {"LYR_12", 12},       {"LYR_-2", -2},      {"TOP", 1},
        {"", 1},             {"lyr_3", 1},         {"LYR_", 0},         {"LYR_2B", 2},
        {"LYR_ 5", 5},       {"LYR_X", 0},         {"INNER_LYR_4", 4},  {"LYR_2LYR_3", 2},
        {"LYR_+7", 7},       {"LYR_99999999999", 2147483647},           {"LY_R_1", 1},
    };
    for (auto const& c : cases)
        EXPECT_EQ(getLayerInt(c.first), c.second) << c.first;
}

TEST(LayerName, TextOfANumberReadsBack)
{
    EXPECT_EQ(getLayerStr(7), "LYR_7");
    EXPECT_EQ(getLayerStr(0), "LYR_0");
    EXPECT_EQ(getLayerStr(-1), "LYR_-1");
    // The lowest int is written as a subtraction because 2147483648 is no int literal, and a list
    // of mixed types would not compile here.
    for (int n : {-2147483647 - 1, -5, 0, 1, 2, 42, 2147483647})
        EXPECT_EQ(getLayerInt(getLayerStr(n)), n);
}

TEST(LayerName, RangeIncludesBothBoundsInEitherOrder)
{
    // layer, bound 1, bound 2, inside
    struct Case {
        int layer, b1, b2;
        bool inside;
    };
    std::vector<Case> const cases = {
        {3, 1, 4, true},  {3, 4, 1, true},  {1, 1, 4, true},  {4, 4, 1, true},
        {5, 1, 4, false}, {0, 4, 1, false}, {2, 2, 2, true},  {1, 2, 2, false},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(inLayerRange(c.layer, c.b1, c.b2), c.inside) << c.layer << " " << c.b1 << " " << c.b2;
        EXPECT_EQ(inLayerRange(getLayerStr(c.layer), getLayerStr(c.b1), getLayerStr(c.b2)), c.inside);
    }
    // "TOP" has no prefix and counts as layer 1, so it lies within 1 to 2 but not within 2 to 3.
    EXPECT_TRUE(inLayerRange("TOP", "LYR_1", "LYR_2"));
    EXPECT_FALSE(inLayerRange("TOP", "LYR_2", "LYR_3"));
}

}  // namespace
}  // namespace db
}  // namespace vek
