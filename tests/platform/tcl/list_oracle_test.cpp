// Our list reader and writer against real Tcl on generated and random texts.

#include <tcl/object.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/tcl/tcl_host.h"

namespace {

using tcl::CObject;

std::string Printable(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "<%02X>", c);
            out += buf;
        }
    }
    return out;
}

std::vector<std::string> OurElements(const CObject& obj)
{
    std::vector<std::string> out;
    for (unsigned i = 0; i < obj.size(); ++i)
        out.push_back(obj[i].StringGet());
    return out;
}

// Random text drawn mostly from the characters that matter to list syntax.
std::string RandomText(std::mt19937& rng, std::size_t maxLength)
{
    static const std::string alphabet = std::string(" \t\n\v\f\r{}{}\"\\\\\\ab#;$[]x7u0U1fn") + std::string("\0\xC3\xA9\xFF\x80", 5);
    std::uniform_int_distribution<std::size_t> length(0, maxLength);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text(length(rng), ' ');
    for (char& c : text)
        c = alphabet[pick(rng)];
    return text;
}

void ExpectSameReading(const std::string& text)
{
    std::vector<std::string> expected;
    const bool ok = tcltest::TclSplit(text, expected);
    const CObject obj(text);
    ASSERT_EQ(ok, obj.IsList()) << Printable(text);
    if (ok) {
        ASSERT_EQ(expected, OurElements(obj)) << Printable(text);
    }
}

TEST(ListOracle, RandomTextsReadAsTclReadsThem)
{
    std::mt19937 rng(20261227);
    for (int i = 0; i < 200000; ++i)
        ExpectSameReading(RandomText(rng, 24));
}

void ExpectSameWriting(const std::vector<std::string>& elements)
{
    CObject list;
    for (const std::string& e : elements)
        list.push_back(e);
    const std::string text = list.StringGet();
    ASSERT_EQ(tcltest::TclJoin(elements), text);
    std::vector<std::string> back;
    ASSERT_TRUE(tcltest::TclSplit(text, back)) << Printable(text);
    ASSERT_EQ(elements, back) << Printable(text);
}

TEST(ListOracle, RandomElementsWrittenAsTclWritesThem)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> count(0, 4);
    for (int i = 0; i < 200000; ++i) {
        std::vector<std::string> elements(static_cast<std::size_t>(count(rng)));
        for (std::string& e : elements)
            e = RandomText(rng, 8);
        ExpectSameWriting(elements);
    }
}

}  // namespace
