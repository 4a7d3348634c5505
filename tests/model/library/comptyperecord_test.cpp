#include <string>

#include <gtest/gtest.h>

#include <cpp/convert.h>

#include "model/library/detail/comptyperecord.h"

namespace vek {
namespace db {
namespace test {
namespace {

// Every pair of byte values, at places in and across the eight-character
// words of a text: the index compares as cpp::equalNoCase does, and texts it
// finds equal hash alike.
TEST(NoCaseIndexTest, CompareAndHashAgreeWithEqualNoCaseForEveryPairOfCharacters)
{
    SNoCaseEqual const equal;
    SNoCaseHash const hash;
    for (std::size_t length : {1u, 8u, 9u, 17u}) {
        for (std::size_t at : {std::size_t{0}, length / 2, length - 1}) {
            std::string a = std::string("Ab_9zY@[`{Q0x~MNo").substr(0, length);
            std::string b = a;
            int mismatches = 0;
            for (int c = 0; c < 256; ++c)
                for (int d = 0; d < 256; ++d) {
                    a[at] = static_cast<char>(c);
                    b[at] = static_cast<char>(d);
                    bool const expected = cpp::equalNoCase(a, b);
                    if (equal(a, b) != expected || (expected && hash(a) != hash(b)))
                        ++mismatches;
                }
            EXPECT_EQ(mismatches, 0) << "length " << length << " at " << at;
        }
    }
}

TEST(NoCaseIndexTest, TextsOfOtherLengthsDifferEvenWithTrailingZeros)
{
    SNoCaseEqual const equal;
    std::string const withZero("SIG\0", 4);
    EXPECT_FALSE(equal(withZero, "sig"));
    EXPECT_FALSE(equal("", std::string(1, '\0')));
    EXPECT_TRUE(equal("", ""));
    EXPECT_TRUE(equal("Clock_Enable_Bank_12", "CLOCK_enable_bank_12"));
    EXPECT_FALSE(equal("Clock_Enable_Bank_12", "CLOCK_enable_bank_13"));
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
