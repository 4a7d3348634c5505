#include <tcl/object.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/tcl/node.h"
#include "platform/tcl/tcl_host.h"
#include "support/elements.h"

namespace {

using tcl::CList;
using tcl::CObject;
using vektest::Elements;

TEST(ListValue, EmptyValue)
{
    const CObject none;
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(none.IsList());
    EXPECT_EQ(0u, none.size());
    EXPECT_EQ("", none.StringGet());
    EXPECT_TRUE(none[0].empty());
    EXPECT_TRUE(CObject(static_cast<Tcl_Obj*>(nullptr)).empty());
    EXPECT_TRUE(CObject(static_cast<const char*>(nullptr)).empty());
    // A null constant written as such is the null host value.
    for (const CObject& null : {CObject(nullptr), CObject(NULL)}) {
        EXPECT_TRUE(null.empty());
        EXPECT_EQ(0u, null.size());
        EXPECT_EQ("", null.StringGet());
    }
    char text[] = "a b";
    EXPECT_EQ(2u, CObject(text).size());  // a text that is not const
    EXPECT_TRUE(CObject("").empty());
    EXPECT_FALSE(CObject(" ").empty());
    EXPECT_EQ(0u, CObject(" \t\n").size());
}

TEST(ListValue, PushBackWritesEachKindAsTcl)
{
    CObject list;
    list.push_back(std::string("a b"));
    list.push_back("");
    list.push_back(-12);
    list.push_back(7L);
    list.push_back(4000000000u);
    list.push_back(true);
    list.push_back(false);
    list.push_back(CObject("x {y z}"));
    EXPECT_EQ(8u, list.size());
    EXPECT_FALSE(list.empty());
    // Braces appear only where the text needs them: around the blank in "a b", for the empty
    // string, and around the pushed list, which stays one element. 4000000000 is above the signed
    // 32-bit range, so it also shows that unsigned values keep their sign.
    EXPECT_EQ("{a b} {} -12 7 4000000000 1 0 {x {y z}}", list.StringGet());
    EXPECT_EQ("x {y z}", list[7].StringGet());
    EXPECT_EQ("y z", list[7][1].StringGet());
}

TEST(ListValue, PairWithEmptyValue)
{
    // An empty second value must still count as an element, written {}; without it the pair would
    // read back as one word.
    EXPECT_EQ("PCBUNIT {}", CList("PCBUNIT", std::string()).StringGet());
    CObject outer;
    outer.push_back(CList("PCBUNIT", ""));
    EXPECT_EQ("{PCBUNIT {}}", outer.StringGet());
}

TEST(ListValue, CopiesStayIndependent)
{
    CObject a("x y");
    CObject b = a;
    b.push_back("z");
    EXPECT_EQ("x y", a.StringGet());
    EXPECT_EQ("x y z", b.StringGet());
    CObject c = b;
    // b and c hold the same elements here; each then appends its own fourth one, and neither may
    // see the other's.
    c.push_back("w");
    b.push_back("v");
    EXPECT_EQ("x y z w", c.StringGet());
    EXPECT_EQ("x y z v", b.StringGet());
    CObject self("p");
    // The argument is the list being changed, so its value has to be taken before the append: "p"
    // becomes "p p", and the second call adds that whole text as one element, giving "p p {p p}".
    self.push_back(self);
    self.push_back(self);
    EXPECT_EQ("p p {p p}", self.StringGet());
}

TEST(ListValue, ReadsTextOneLevelAtATime)
{
    const CObject text("  NET {ID 5}\t\"NAME n5\"\n{PINS {PIN {ID 1}} {PIN {ID 2}}} a\\ b ");
    ASSERT_TRUE(text.IsList());
    EXPECT_EQ((std::vector<std::string>{"NET", "ID 5", "NAME n5", "PINS {PIN {ID 1}} {PIN {ID 2}}", "a b"}),
              Elements(text));
    // Each index strips one level: [3] is "PINS {PIN {ID 1}} {PIN {ID 2}}", [1] of that is "PIN
    // {ID 1}", and [1] again is "ID 1".
    EXPECT_EQ("ID 1", text[3][1][1].StringGet());
    EXPECT_EQ(2u, text[3][2].size());
    // A plain word is also a list of one element, itself, so index 0 returns it again and index 1
    // is empty.
    EXPECT_EQ("NET", text[0][0].StringGet());
    EXPECT_TRUE(text[9].empty());
    EXPECT_TRUE(text[0][1].empty());
}

// Escapes take a limited number of digits and leave the rest as text. \x414 is \x41 and "4"; \477
// would pass one byte, so it is \47 (an apostrophe) and "7"; \U7FFFFFFF stops after 7FFFF, leaving
// "FFF". Code points above FFFF become U+FFFD, and \0 becomes C0 80, so no NUL byte enters the
// value. Inside braces a backslash stays as written.
TEST(ListValue, BackslashSubstitution)
{
    struct Case {
        const char* text;
        std::string value;
    };
    // text of a one-element list, the element's value (Tcl's internal UTF-8)
    const Case cases[] = {
        {"\\a\\b\\f\\n\\r\\t\\v", "\a\b\f\n\r\t\v"},
        {"\\x41\\x4\\x414\\xg", "A\x04" "A4xg"},
        {"\\u00e9\\u20AC5\\u", "\xC3\xA9\xE2\x82\xAC" "5u"},
        {"\\U1F600\\U7FFFFFFF", "\xEF\xBF\xBD\xEF\xBF\xBD" "FFF"},
        {"\\101\\0\\477\\1234", std::string("A\xC0\x80'7S4")},
        {"a\\\n \t b", "a b"},
        {"\"a\\\nb\"", "a b"},
        {"{a\\\nb}", "a\\\nb"},
        {"{\\x41}", "\\x41"},
        {"\\{\\}\\\\\\\"", "{}\\\""},
        {"\\\xC3\xA9\\\xFF", "\xC3\xA9\xC3\xBF"},
        // Tcl's own reading of a four-byte lead without its last byte.
        {"\\\xF0\x9F\x98" "A", "\xED\xA0\xBD\x9F\x98" "A"},
        {"\\\xF0\x9F\x98\x80", "\xEF\xBF\xBD"},
        {"a\\", "a\\"},
    };
    for (const Case& c : cases) {
        const CObject obj(c.text);
        // The value is compared through obj[0], which is the whole result only if the text reads
        // as exactly one element.
        ASSERT_EQ(1u, obj.size()) << c.text;
        EXPECT_EQ(c.value, obj[0].StringGet()) << c.text;
    }
}

TEST(ListValue, TextsThatAreNotLists)
{
    // text, Tcl's reason
    for (const char* text : {"{a", "a {b", "\"a", "{a}b", "\"a\"b", "x {a}{b}", "{\\}"}) {
        // In "{\}" the backslash hides the closing brace, so the element never ends. The others
        // leave a brace or quote open, or put characters directly after a closing one.
        const CObject obj(text);
        EXPECT_FALSE(obj.IsList()) << text;
        EXPECT_EQ(0u, obj.size()) << text;
        EXPECT_TRUE(obj[0].empty()) << text;
        EXPECT_EQ(text, obj.StringGet());
        CObject copy = obj;
        // A failed append must leave the object as it was; the next check reads the original text
        // from the same copy.
        EXPECT_THROW(copy.push_back("x"), std::runtime_error) << text;
        EXPECT_EQ(text, copy.StringGet());
    }
}

TEST(ListValue, LongTextBracesMatchWithinEachLevel)
{
    // Long enough to be read through the brace index: the brace in the quoted
    // element closes, in the whole text, after that element's end.
    std::string text;
    // Each piece is 10 characters, so the loop stops at exactly 40000 with 4000 elements. The tail
    // adds three more: the quoted "{x y", the bare word "z}", and a braced pair.
    while (text.size() < 40000)
        text += "{a {b c}} ";
    text += "\"{x y\" z} {\\{ {q}}";
    const CObject obj(text);
    ASSERT_TRUE(obj.IsList());
    ASSERT_EQ(4003u, obj.size());
    EXPECT_EQ("b c", obj[0][1].StringGet());
    const CObject quoted = obj[4000];
    EXPECT_EQ("{x y", quoted.StringGet());
    // On its own this element has an open brace and is no list, although in the whole text that
    // brace pairs with the one in "z}".
    EXPECT_FALSE(quoted.IsList());
    EXPECT_EQ("z}", obj[4001].StringGet());
    EXPECT_EQ((std::vector<std::string>{"{", "q"}), Elements(obj[4002]));
}

TEST(ListValue, LongTextListsOfManySizesReadAgainAfterRelease)
{
    // Lists of a long text take their element arrays from freed ones of the
    // same or a larger size: each is read, dropped, and read again.
    const std::vector<std::size_t> sizes{0, 1, 7, 8, 9, 15, 16, 17, 31, 100, 512, 1023, 1024, 1500, 9, 1023, 8};
    std::string text;
    for (std::size_t n : sizes) {
        text += '{';
        for (std::size_t i = 0; i < n; ++i)
            text += "{w" + std::to_string(i) + " v} ";
        text += "} ";
    }
    const CObject obj(text);
    ASSERT_EQ(sizes.size(), obj.size());
    // The list goes out of scope at the end of each step, so the second pass reads every size
    // again after all of them have been released once.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t k = 0; k < sizes.size(); ++k) {
            const CObject list = obj[static_cast<unsigned>(k)];
            ASSERT_EQ(sizes[k], list.size()) << k;
            // An empty list has no last element, and sizes[k] - 1 would wrap around.
            if (sizes[k] != 0) {
                EXPECT_EQ("w" + std::to_string(sizes[k] - 1), list[static_cast<unsigned>(sizes[k] - 1)][0].StringGet())
                    << k;
            }
        }
    }
}

TEST(ListValue, LongTextElementsOutliveItsLastOtherHandle)
{
    // Elements held past the text's own handle keep its tree, whose arrays
    // go all at once with the text when the last element goes.
    std::string text;
    for (int i = 0; i < 1500; ++i)
        text += "{w" + std::to_string(i) + " {a b} {c {d e}}} ";
    std::vector<CObject> held;
    {
        const CObject obj("{" + text + "} {x y}");
        const CObject big = obj[0];
        ASSERT_EQ(1500u, big.size());
        for (unsigned i = 0; i < 1500; i += 7)
            held.push_back(big[i][2][1]);
        held.push_back(big);
        held.push_back(obj[1]);
    }
    EXPECT_EQ("d e", held.front().StringGet());
    EXPECT_EQ((std::vector<std::string>{"d", "e"}), Elements(held[10]));
    held.erase(held.begin(), held.begin() + 100);
    EXPECT_EQ("y", held.back()[1].StringGet());
    held.pop_back();
    EXPECT_EQ(1500u, held.back().size());
}

// A long text kept after its tree went keeps no more than a chunk of the
// memory its tree's arrays were cut from, and reads on.
TEST(ListValue, LongTextKeptAfterItsTreeHoldsNoArraysOfIt)
{
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += "{w" + std::to_string(i) + " {a b {c d}} {e {f g}}} ";
    const CObject obj(text);
    ASSERT_EQ(3000u, obj.size());
    const auto& root = static_cast<const tcl::detail::TextNode&>(*tcl::detail::Node::Of(obj));
    ASSERT_NE(nullptr, root.Blocks());
    for (int round = 0; round < 2; ++round) {
        std::vector<CObject> held;
        for (unsigned i = 0; i < 3000; ++i)
            for (unsigned j = 1; j <= 2; ++j) {
                held.push_back(obj[i][j]);
                ASSERT_EQ(j == 1 ? 3u : 2u, held.back().size());
                held.push_back(held.back()[j == 1 ? 2 : 1]);
                ASSERT_EQ(2u, held.back().size());
            }
        EXPECT_LT(1u, root.Blocks()->Chunks());
        EXPECT_EQ("f g", held.back().StringGet());
        held.clear();
        EXPECT_GE(1u, root.Blocks()->Chunks()) << "round " << round;
    }
    EXPECT_EQ((std::vector<std::string>{"c", "d"}), Elements(obj[2999][1][2]));
}

TEST(ListValue, TextOfManyMegabytesReadsToItsLastElement)
{
    // Its brace index is large enough to live in pages of its own.
    const std::string padding(70, 'p');
    std::string text;
    std::size_t count = 0;
    while (text.size() < (std::size_t(12) << 20)) {
        text += "{k" + std::to_string(count++) + " {" + padding + "}} ";
    }
    const CObject obj(text);
    ASSERT_EQ(count, obj.size());
    // The first, middle and last entries show that positions stay right across the whole 12 MiB,
    // not just near its start.
    for (std::size_t k : {std::size_t(0), count / 2, count - 1}) {
        const CObject entry = obj[static_cast<unsigned>(k)];
        ASSERT_EQ(2u, entry.size()) << k;
        EXPECT_EQ("k" + std::to_string(k), entry[0].StringGet());
        EXPECT_EQ(padding, entry[1].StringGet());
    }
}

TEST(ListValue, DeepNestingNeedsNoDeepStack)
{
    const int depth = 200000;
    CObject list("x");
    // The first round gives "x 1", the second "{x 1} 0", and so on. Code that called itself once
    // per level could run out of stack at this depth.
    for (int i = 0; i < depth; ++i) {
        CObject outer;
        outer.push_back(list);
        outer.push_back(i % 2 == 0);
        list = std::move(outer);
    }
    const std::string text = list.StringGet();
    // "x 1", then each level around it adds "{" and "} 0" or "} 1".
    EXPECT_EQ(std::size_t(depth) * 4 - 2 + 1, text.size());

    // The same text read back level by level.
    CObject level(text);
    // The innermost "x 1" lies depth - 1 steps down. The size check ends the walk early if a level
    // reads wrongly. The assignment replaces a value with its own element, which has to outlive
    // its parent.
    for (int i = 0; i + 1 < depth && level.size() == 2; ++i)
        level = level[0];
    EXPECT_EQ("x 1", level.StringGet());
}

TEST(ListValue, PushBackOnTextKeepsItsElements)
{
    CObject obj("a {b c} \\{");
    obj.push_back("d");
    // The existing text is kept as written, with \{ still escaped by a backslash, and the new
    // element follows after a blank.
    EXPECT_EQ("a {b c} \\{ d", obj.StringGet());
}

// A typed identifier: converts to the number it wraps.
class CTestId {
public:
    explicit CTestId(unsigned id) : m_id(id) {}
    operator const unsigned&() const { return m_id; }

private:
    unsigned m_id;
};

TEST(ListValue, PairOfEachValueKind)
{
    // 4294967295 is the largest 32-bit unsigned value; passing through a signed int would print
    // -1. CTestId reaches it only through its conversion operator.
    EXPECT_EQ("ID 4294967295", CList("ID", CTestId(4294967295u)).StringGet());
    EXPECT_EQ("ID -3", CList("ID", -3).StringGet());
    EXPECT_EQ("FIXED 1", CList("FIXED", true).StringGet());
    EXPECT_EQ("NAME {a b}", CList("NAME", std::string("a b")).StringGet());
    EXPECT_EQ("NAME n", CList("NAME", "n").StringGet());
    EXPECT_EQ("SHAPE {TYPE RECT}", CList("SHAPE", CObject("TYPE RECT")).StringGet());
    CList net("NET");
    net.push_back(CList("ID", 5));
    const CObject asObject = net;
    EXPECT_EQ("NET {ID 5}", asObject.StringGet());
}

TEST(ListValue, BackInsertIterator)
{
    const std::vector<std::string> names{"a", "b c", ""};
    CObject list("x");
    std::copy(names.begin(), names.end(), tcl::tcl_back_insert_iterator(list));
    // Each assignment through the iterator appends, so "x" stays in front and the empty name still
    // arrives as {}.
    EXPECT_EQ("x a {b c} {}", list.StringGet());
}

TEST(ListValue, HostValues)
{
    tcltest::StartTcl();
    Tcl_Obj* host = Tcl_NewStringObj("a {b c}", -1);
    Tcl_IncrRefCount(host);
    const CObject value(host);
    // The test gives up its reference before value is read, so value must keep the content alive
    // by itself.
    Tcl_DecrRefCount(host);
    EXPECT_EQ("b c", value[1].StringGet());

    CObject list;
    list.push_back("x y");
    list.push_back(value);
    Tcl_Obj* back = list.NewTclObj();
    Tcl_IncrRefCount(back);
    int count = 0;
    Tcl_Obj** items = nullptr;
    // items points into storage that belongs to back, so the reference to back is dropped only
    // after both strings have been compared.
    ASSERT_EQ(TCL_OK, Tcl_ListObjGetElements(nullptr, back, &count, &items));
    ASSERT_EQ(2, count);
    EXPECT_STREQ("x y", Tcl_GetString(items[0]));
    EXPECT_STREQ("a {b c}", Tcl_GetString(items[1]));
    Tcl_DecrRefCount(back);
    Tcl_Obj* empty = CObject().NewTclObj();
    Tcl_IncrRefCount(empty);
    EXPECT_STREQ("", Tcl_GetString(empty));
    Tcl_DecrRefCount(empty);
}

}  // namespace

namespace arena {

// A tree like a saved database: nested keyword lists, numbers, quoted texts
// and a long text that is read as a list.
CObject savedTree(const std::string& longText)
{
    CObject root;
    for (int n = 0; n < 40; ++n) {
        CList entity("NET");
        entity.push_back(CList("ID", n));
        entity.push_back(CList("NAME", n % 3 ? std::string("a b") : std::string("{")));
        CList pins("PINS");
        for (int p = 0; p < n % 5; ++p)
            pins.push_back(CList("PIN", CObject("x {y z}")));
        entity.push_back(pins);
        entity.push_back(CObject(longText));
        root.push_back(entity);
    }
    return root;
}

}  // namespace arena

// Lists made under an arena scope read and write as those made without one,
// and what is kept of them outlives the scope and the tree.
TEST(ListValue, TreesMadeInAnArenaAreOrdinaryValues)
{
    std::string longText;
    for (int i = 0; i < 4000; ++i)
        longText += "w" + std::to_string(i) + (i % 7 ? " " : " {a b} ");
    const CObject heap = arena::savedTree(longText);

    CObject kept;
    CObject copy;
    {
        const tcl::detail::ArenaScope scope;
        CObject tree = arena::savedTree(longText);
        {
            const tcl::detail::ArenaScope nested;
            tree.push_back(CList("TAIL", 1u));
        }
        EXPECT_EQ(heap.StringGet() + " {TAIL 1}", tree.StringGet());
        kept = tree[7][4];
        copy = tree[12];
    }
    // The scope and the tree are gone: a change of a kept list goes to the heap.
    copy.push_back("more");
    CObject expected = heap[12];
    expected.push_back("more");
    EXPECT_EQ(expected.StringGet(), copy.StringGet());
    EXPECT_EQ(heap[7][4].size(), kept.size());
    EXPECT_EQ("w3999", kept[static_cast<unsigned>(kept.size() - 1)].StringGet());
    EXPECT_EQ("a b", kept[1].StringGet());
}

namespace arena {

// Visits every element of every level, reading each text as a list.
void readAll(const CObject& list)
{
    for (unsigned i = 0; i < list.size(); ++i) {
        const CObject element = list[i];
        if (element.size() > 1)
            readAll(element);
    }
}

// savedTree with values from elsewhere in it: a text and a list of the heap,
// an element of a text read as a list, a tree of another arena.
CObject mixedTree(const CObject& heapText, const CObject& heapList, const CObject& readText, const CObject& other)
{
    CObject tree = savedTree("w {a b} c");
    tree.push_back(heapText);
    tree.push_back(heapList);
    tree.push_back(readText[1]);
    tree.push_back(other);
    CObject nested = CList("HELD", 1u);
    nested.push_back(heapList);
    tree.push_back(nested);
    return tree;
}

}  // namespace arena

// A tree made in an arena and dropped after its scope gives back what only it
// holds, and every value it shares with others or that was taken from it
// keeps reading as it did, whatever was read of the tree before.
TEST(ListValue, TreeOfAnArenaDroppedKeepsWhatOthersHold)
{
    const CObject heapText("x {y z}");
    CObject heapList = CList("LIST", 2u);
    heapList.push_back(CList("INNER", "a b"));
    const CObject readText("p {q r} s");
    readText.size();
    const CObject expectedMixed = arena::mixedTree(heapText, heapList, readText, arena::savedTree("o"));
    const CObject expectedOwn = arena::savedTree("w {a b} c");

    // whether the tree holds values from elsewhere, what is taken from it
    // before it goes (none, an entity, a word of a list, a value from
    // elsewhere), and whether it was read through
    enum Taken { eNothing, eEntity, eWord, eForeign };
    for (bool mixed : {true, false}) {
        const CObject& expected = mixed ? expectedMixed : expectedOwn;
        for (Taken taken : {eNothing, eEntity, eWord, eForeign}) {
            if (taken == eForeign && !mixed)
                continue;
            for (bool read : {false, true}) {
                CObject other;
                {
                    const tcl::detail::ArenaScope scope;
                    other = arena::savedTree("o");
                }
                CObject tree;
                {
                    const tcl::detail::ArenaScope scope;
                    tree = mixed ? arena::mixedTree(heapText, heapList, readText, other) : arena::savedTree("w {a b} c");
                }
                other = CObject();
                ASSERT_EQ(expected.StringGet(), tree.StringGet());
                if (read)
                    arena::readAll(tree);
                CObject kept;
                std::string keptText;
                if (taken == eEntity) {
                    kept = tree[7];
                    keptText = expected[7].StringGet();
                } else if (taken == eWord) {
                    kept = tree[3][1][1];
                    keptText = "3";
                } else if (taken == eForeign) {
                    kept = tree[44][2];
                    keptText = "LIST 2 {INNER {a b}}";
                }
                tree = CObject();
                EXPECT_EQ(keptText, kept.StringGet()) << mixed << taken << read;
                if (taken == eEntity) {
                    EXPECT_EQ(expected[7][3].StringGet(), kept[3].StringGet());
                }
                kept = CObject();
                EXPECT_EQ("x {y z}", heapText.StringGet());
                EXPECT_EQ("LIST 2 {INNER {a b}}", heapList.StringGet());
                EXPECT_EQ("q r", readText[1].StringGet());
            }
        }
    }
}

// The blocks of a large tree that went serve the trees made after it, which
// read and write as made on the heap.
TEST(ListValue, LargeTreesOfArenasOneAfterAnother)
{
    // Some tens of megabytes of nodes: past the arena's first, growing blocks.
    auto tree = [](unsigned salt) {
        CObject root;
        for (unsigned n = 0; n < 200000; ++n) {
            CList entity("E");
            entity.push_back(CList("ID", n ^ salt));
            entity.push_back(CList("NAME", std::string(n % 7, 'a' + static_cast<char>(salt % 26)) + " x"));
            root.push_back(entity);
        }
        return root;
    };
    for (unsigned salt : {1u, 2u, 3u}) {
        const std::string expected = tree(salt).StringGet();
        CObject made;
        {
            const tcl::detail::ArenaScope scope;
            made = tree(salt);
        }
        ASSERT_EQ(expected, made.StringGet()) << salt;
        EXPECT_EQ(std::to_string(199999 ^ salt), made[199999][1][1].StringGet());
    }
}

// A few words made at once are the list of those words, in an arena scope
// (where bare words become one text) or not, first in their parent or not.
TEST(ListValue, WordsReadAndWriteAsTheListOfThem)
{
    // the words
    const std::vector<std::vector<std::string>> cases = {
        {"ID", "5"}, {"POINT", "-1", "20"}, {"NAME", "a b"}, {"NAME", ""}, {"#X", "1"},
        {"K", "#v"}, {"K", "{"}, {"K", "a\\"}, {"K", "x;y"}, {"ONE"}, {"K", std::string(200, 'w')},
    };
    for (const std::vector<std::string>& words : cases) {
        CObject list;
        for (const std::string& word : words)
            list.push_back(word);
        CObject parent;
        parent.push_back(list);
        parent.push_back(list);
        for (bool arena : {false, true}) {
            std::unique_ptr<tcl::detail::ArenaScope> scope(arena ? new tcl::detail::ArenaScope : nullptr);
            std::vector<std::pair<const char*, std::size_t>> spans;
            for (const std::string& word : words)
                spans.emplace_back(word.data(), word.size());
            CObject made;
            if (spans.size() == 1)
                made = tcl::detail::Node::Words({spans[0]});
            else if (spans.size() == 2)
                made = tcl::detail::Node::Words({spans[0], spans[1]});
            else
                made = tcl::detail::Node::Words({spans[0], spans[1], spans[2]});
            EXPECT_EQ(list.StringGet(), made.StringGet()) << words[0] << arena;
            ASSERT_EQ(words.size(), made.size()) << words[0] << arena;
            for (unsigned i = 0; i < words.size(); ++i)
                EXPECT_EQ(words[i], made[i].StringGet()) << words[0] << arena;
            CObject madeParent;
            madeParent.push_back(made);
            madeParent.push_back(made);
            EXPECT_EQ(parent.StringGet(), madeParent.StringGet()) << words[0] << arena;
        }
    }
}
