/*
 * Checks the keyword lookups of tcl::ListFile, which search a list for an element whose first word
 * is a given key and return the element or its second word. Words are compared by the value Tcl
 * gives them, not by how they are spelled. The same lookups run on a list parsed from text and on
 * one assembled from objects, since both must answer alike. Require fails on a missing key,
 * Optional leaves its output alone, and elements_iterator visits all matches.
 */
#include <tcl/object.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using tcl::CObject;
using tcl::ListFile;

class ListFileTest : public ::testing::Test {
protected:
    // Text as read from a file, and the same value built element by element.
    const CObject text{"NET {ID 5} {NAME {n 5}} {PIN {ID 1}} POSITION {PIN {ID 2}} {ID 6} {EMPTY} {\\x41 \"A B\"}"};
    // Rebuilds the list word by word, so spelling is lost and value kept: the last element,
    // written with an escape and quotes in text, is put together from the plain words A and A B.
    CObject Built() const
    {
        CObject net;
        for (unsigned i = 0; i < text.size(); ++i) {
            CObject element;
            for (unsigned j = 0; j < text[i].size(); ++j)
                element.push_back(text[i][j]);
            // One-word elements such as NET and POSITION are taken over as they are; the others
            // are replaced by the list assembled from their words.
            net.push_back(text[i].size() == 1 ? text[i] : element);
        }
        return net;
    }
};

TEST_F(ListFileTest, LookupsOnTextAndOnBuiltList)
{
    for (const CObject& net : {text, Built()}) {
        // Two elements are headed by ID, and the first one wins. The ID inside PIN is one level
        // deeper and is not searched.
        EXPECT_EQ("ID 5", ListFile::Require("ID", net).StringGet());
        EXPECT_EQ(2u, ListFile::Require("ID", net).size());
        EXPECT_EQ("5", ListFile::RequireString("ID", net));
        EXPECT_EQ("n 5", ListFile::RequireString("NAME", net));
        // An element with a head and nothing after it is found, with an empty value.
        EXPECT_EQ("", ListFile::RequireString("EMPTY", net));
        // The key matches the head \x41, which Tcl reads as A.
        EXPECT_EQ("A B", ListFile::RequireString("A", net));
        EXPECT_EQ("", ListFile::OptionalString("MISSING", net));
        EXPECT_EQ("n 5", ListFile::OptionalString("NAME", net));

        // The starting text shows whether a failed lookup has written to its output.
        CObject found("untouched");
        EXPECT_FALSE(ListFile::Optional(&found, "MISSING", net));
        EXPECT_EQ("untouched", found.StringGet());
        EXPECT_TRUE(ListFile::Optional(&found, "PIN", net));
        EXPECT_EQ("PIN {ID 1}", found.StringGet());

        std::string value = "untouched";
        EXPECT_FALSE(ListFile::OptionalString(&value, "MISSING", net));
        EXPECT_EQ("untouched", value);
        EXPECT_TRUE(ListFile::OptionalString(&value, "ID", net));
        EXPECT_EQ("5", value);
        // Keywords compare with case.
        EXPECT_FALSE(ListFile::OptionalString(&value, "id", net));
    }
}

TEST(ListFileHeads, HeadsReadAsTclReadsThem)
{
    struct Case {
        const char* element;
        bool headedByID;
        const char* value;
    };
    // element of a list, whether ID heads it, the text after ID
    const Case cases[] = {
        {"{ID 5}", true, "5"},
        {"{ID 12345 6}", true, "12345"},
        {"{  ID\t5 6}", true, "5"},
        {"{ID}", true, ""},
        {"ID", true, ""},
        {"{ID {a b}}", true, "a b"},
        {"{ID \"a b\"}", true, "a b"},
        {"{I\\D 5}", true, "5"},
        {"{\\x49D 5}", true, "5"},
        {"{{ID} 5}", true, "5"},
        {"{\"ID\" 5}", true, "5"},
        {"{ID\\ 5}", false, ""},
        {"{IDX 5}", false, ""},
        {"{I 5}", false, ""},
        {"{id 5}", false, ""},
        {"IDX", false, ""},
        {"{}", false, ""},
        {"{{ID 5}}", false, ""},
        {"{ID {5}x}", true, ""},
        {"{ID a\\ b}", true, "a b"},
        {"{ID 5\\x}", true, "5x"},
        {"{ID 5\" 6}", true, "5\""},
        {"{ID 5\\}}", true, "5}"},
        {"{ID\n\t5}", true, "5"},
        {"{ID  }", true, ""},
    };
    for (const Case& c : cases) {
        // The element under test comes second, behind NET, so the search has to step past an
        // element that does not match.
        const CObject list(std::string("NET ") + c.element);
        std::string value = "untouched";
        EXPECT_EQ(c.headedByID, ListFile::OptionalString(&value, "ID", list)) << c.element;
        // The starting text tells a miss apart from a hit with an empty value.
        EXPECT_EQ(c.headedByID ? c.value : "untouched", value) << c.element;
        // The iterator has to agree with the lookup on what counts as a match, also where the
        // value cannot be read.
        EXPECT_EQ(c.headedByID, ListFile::elements_iterator("ID", list) != ListFile::elements_iterator()) << c.element;
    }
}

// A key is taken literally and never parsed as Tcl. The key A\B does not match the head A\B, which
// Tcl reads as AB, but does match A\\B, which reads as A\B. Likewise {A matches just the escaped
// head \{A, and A B needs a head braced into one word.
TEST(ListFileHeads, KeysThatAreNoBareWordCompareWithTheFirstWordsValue)
{
    struct Case {
        const char* key;
        const char* list;
        bool found;
    };
    const Case cases[] = {
        {"A B", "X {A B C}", false},
        {"A B", "X {{A B} C}", true},
        {"A\\B", "X {A\\B 1}", false},
        {"A\\B", "X {A\\\\B 1}", true},
        {"{A", "X {\\{A 1}", true},
        {"{A", "X {{A} 1}", false},
        {"{A", "X {{{A}} 1}", false},
        {"", "X {{} 1}", true},
        {"", "X {A 1}", false},
    };
    for (const Case& c : cases) {
        CObject found;
        EXPECT_EQ(c.found, ListFile::Optional(&found, c.key, CObject(c.list))) << c.key << " in " << c.list;
    }
}

TEST_F(ListFileTest, MissingKeyNamesKeyAndList)
{
    // The message names the list by its first element, NET here; an empty list has none and gets
    // wording of its own.
    try {
        ListFile::Require("TRACES", text);
        FAIL() << "no exception";
    } catch (const tcl::CMissingKeyError& e) {
        EXPECT_STREQ("Bad format: TRACES missing in NET", e.what());
    }
    try {
        ListFile::RequireString("ID", CObject());
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("Bad format: ID missing in an empty list", e.what());
    }
    // Text with an unclosed brace is no list, and the lookup reports that as a missing key too.
    EXPECT_THROW(ListFile::RequireString("ID", CObject("{ID")), tcl::CMissingKeyError);
}

TEST_F(ListFileTest, ElementsIteratorVisitsEachInOrder)
{
    for (const CObject& net : {text, Built()}) {
        std::vector<std::string> seen;
        // A default-constructed iterator serves as the end for any list. The two PIN elements are
        // not adjacent, so each step has to skip what lies between them.
        for (ListFile::elements_iterator it("PIN", net), end; it != end; it++)
            seen.push_back(it->StringGet());
        EXPECT_EQ((std::vector<std::string>{"PIN {ID 1}", "PIN {ID 2}"}), seen);
        // With no match the iterator starts out equal to the end.
        EXPECT_FALSE(ListFile::elements_iterator("NONE", net) != ListFile::elements_iterator());
        ListFile::elements_iterator it("ID", net);
        // The postfix step returns the element it leaves, ID 5, and moves on to ID 6; one more
        // step finds no further match and reaches the end.
        EXPECT_EQ("ID 5", (*it++).StringGet());
        EXPECT_EQ("ID 6", it->StringGet());
        ++it;
        EXPECT_TRUE(it == ListFile::elements_iterator());
    }
}

}  // namespace
