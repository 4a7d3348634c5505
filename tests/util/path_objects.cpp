// Path objects: conversion from texts, taking paths apart, normalisation.

#include <gtest/gtest.h>

#include <cpp/path.h>

#include "fixture.h"

namespace {

namespace fs = boost::filesystem;

TEST(PathObjects, ToPathReadsBothSeparatorsAndDropsOnePairOfQuotes)
{
    // text, path
    const std::pair<std::string, std::string> cases[] = {
        {"\\a\\b c", "/a/b c"},
        {"\"\\a\\b c\"", "/a/b c"},
        {"\"\"x\"\"", "\"x\""},
        {"a\"", "a\""},
        {"\"", ""},
        {"x/y\\z", "x/y/z"},
        // two separators alone: the root directory, not a network name
        {"//", "/"},
        {"\\\\", "/"},
        {"\"//\"", "/"},
        {"///", "///"},
        {"//srv", "//srv"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cpp::toPath(c.first).string(), c.second) << c.first;
    EXPECT_TRUE(cpp::toPath(static_cast<const char*>(nullptr)).empty());
    EXPECT_EQ(cpp::toPath("a\\b").string(), "a/b");
    EXPECT_EQ(cpp::toNativeString(fs::path("a/b")), "a/b");
}

TEST(PathObjects, DirOf)
{
    // text, dirOf: a parent that is exactly "_" gives the empty path
    const std::pair<std::string, std::string> cases[] = {
        {"_\\f.txt", ""}, {"x\\_\\f.txt", "x/_"}, {"/a/b", "/a"}, {"f", ""}, {"__/f", "__"}, {"/", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cpp::dirOf(cpp::toPath(c.first)).string(), c.second) << c.first;
    EXPECT_EQ(cpp::dirText("a\\b\\c.txt"), "a/b");
}

TEST(PathObjects, NamesAndExtensions)
{
    struct Case {
        std::string text, fileName, extension, stem;
    };
    // text, fileNameOf, extensionOf, stemOf
    const Case cases[] = {
        {"a/b.c.d", "b.c.d", "d", "b.c"},
        {"dir.x/f", "f", "", "f"},
        {"/x/.cfg", ".cfg", "cfg", ""},
        {"a\\b.lay", "b.lay", "lay", "b"},
    };
    for (const Case& c : cases) {
        const fs::path p = cpp::toPath(c.text);
        EXPECT_EQ(cpp::fileNameOf(p), c.fileName) << c.text;
        EXPECT_EQ(cpp::extensionOf(p), c.extension) << c.text;
        EXPECT_EQ(cpp::stemOf(p), c.stem) << c.text;
    }
    EXPECT_EQ(cpp::fileNameText("\"a\\b.txt\""), "b.txt");
    EXPECT_EQ(cpp::baseNameText("a\\b.x.txt"), "b.x");
}

TEST(PathObjects, AddDefaultExtension)
{
    EXPECT_EQ(cpp::addDefaultExtension("a/b", "lay").string(), "a/b.lay");
    EXPECT_EQ(cpp::addDefaultExtension("a/b", ".lay").string(), "a/b.lay");
    EXPECT_EQ(cpp::addDefaultExtension("a/b.txt", "lay").string(), "a/b.txt");
    // The extension is looked for in the whole text, directories included.
    EXPECT_EQ(cpp::addDefaultExtension("a.d/b", "lay").string(), "a.d/b");
}

TEST(PathObjects, NormalizePath)
{
    // path, normalizePath
    const std::pair<std::string, std::string> cases[] = {
        {"a/./b", "a/b"},
        {"a/b/../c", "a/c"},
        {"a/b/c/../../d", "a/d"},
        {"/a/b/../../c", "/c"},
        {"a/b/", "a/b"},
        {"./a", "a"},
        {"", ""},
        // ".." that has nothing left to take away is dropped ...
        {"../a", "a"},
        // ... and a root is never taken away.
        {"/a/../../b", "/b"},
        {"/..", "/"},
        {"//srv/x/../y", "//srv/y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cpp::normalizePath(c.first).string(), c.second) << c.first;
}

TEST(PathObjects, LongPathsTakeLinearTime)
{
    // Copying what is left of a path at every element, or cutting a text down
    // from the front at every component, is quadratic in their number.
    std::string deep;
    std::string climbs;
    for (int i = 0; i < 200000; ++i) {
        deep += "d/";
        climbs += "../";
    }
    EXPECT_EQ(cpp::normalizePath("/" + deep + "f").string(), "/" + deep + "f");
    EXPECT_EQ(cpp::normalizePath("/x/" + deep + climbs + "f").string(), "/x/f");
    EXPECT_EQ(cpp::upLevels(deep), climbs + "../");
    EXPECT_EQ(cpp::makeRelativePath("/" + deep + "f", "/" + deep + "g/db.lay", false), "../f");
    EXPECT_EQ(cpp::makeAbsolutePath("../" + deep + "f", "/x/y/db.lay"), "/x/" + deep + "f");
    EXPECT_EQ(cpp::makeRelativePath("/x/" + deep + "f", "/x/y/./z/../db.lay", false), "../" + deep + "f");
}

TEST(PathObjects, AppendSanitized)
{
    // path, component, result
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"dir", "a:b*c", "dir/a_b_c"},
        {"dir/", "x", "dir/x"},
        {"dir", "", "dir"},
        {"", "x", "x"},
        {"dir", "a/b\\c", "dir/a_b_c"},
        {"dir", "\"<?>|\"", "dir/______"},
        {"dir", "tab\there", "dir/tab\there"},
    };
    for (const auto& c : cases) {
        fs::path p(std::get<0>(c));
        cpp::appendSanitized(p, std::get<1>(c));
        EXPECT_EQ(p.string(), std::get<2>(c)) << std::get<0>(c) << " + " << std::get<1>(c);
    }
}

class PathCombine : public vektest::TempDirTest {};

TEST_F(PathCombine, UsesTheBaseOnlyWhenItIsAnExistingDirectory)
{
    const std::string dir = mkdir("d");
    const std::string file = write("f.txt", "x");
    EXPECT_EQ(cpp::combine("/abs/x", dir).string(), "/abs/x");
    EXPECT_EQ(cpp::combine("x", dir), root() / "d" / "x");
    EXPECT_EQ(cpp::combine("x", file), root() / "x");
    EXPECT_EQ(cpp::combine("x", at("missing")), root() / "x");
    // A base under a file cannot be queried: not a directory either.
    EXPECT_EQ(cpp::combine("x", at("f.txt/sub")), root() / "f.txt" / "x");
}

}  // namespace
