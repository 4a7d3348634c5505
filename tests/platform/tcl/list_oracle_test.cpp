// Our list reader and writer against real Tcl, on generated and random texts
// and element trees (seeded, so every run checks the same cases).

#include <tcl/object.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/tcl/tcl_host.h"
#include "support/elements.h"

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

using vektest::Elements;

// Both Tcl readers (Tcl_SplitList stops at a NUL byte, so only without one)
// and ours agree on whether obj's text is a list and on its elements.
::testing::AssertionResult SameReadingOf(const CObject& obj)
{
    const std::string text = obj.StringGet();
    if (tcltest::OverrunsTcl(text)) {
        // Still read by us, safely; the surrogate is checked on its own elsewhere.
        Elements(obj);
        return ::testing::AssertionSuccess();
    }
    std::vector<std::string> expected;
    const bool ok = tcltest::TclSplit(text, expected);
    if (text.find('\0') == std::string::npos) {
        std::vector<std::string> split;
        const bool splitOk = tcltest::TclSplitList(text, split);
        if (splitOk != ok || split != expected)
            return ::testing::AssertionFailure() << "Tcl's readers differ on " << Printable(text);
    }
    if (obj.IsList() != ok)
        return ::testing::AssertionFailure() << Printable(text) << (ok ? " is" : " is not") << " a list for Tcl";
    if (ok && Elements(obj) != expected) {
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        failure << Printable(text) << "\n Tcl: ";
        for (const std::string& e : expected)
            failure << '[' << Printable(e) << ']';
        failure << "\n ours:";
        for (const std::string& e : Elements(obj))
            failure << '[' << Printable(e) << ']';
        return failure;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameReading(const std::string& text) { return SameReadingOf(CObject(text)); }

// The same at every level of obj, each level read from its parent's bytes.
::testing::AssertionResult SameReadingAtEveryLevel(const CObject& obj, int depth = 0)
{
    ::testing::AssertionResult here = SameReadingOf(obj);
    for (unsigned i = 0; here && depth < 8 && i < obj.size(); ++i) {
        const CObject element = obj[i];
        if (element.StringGet() != obj.StringGet())
            here = SameReadingAtEveryLevel(element, depth + 1);
    }
    return here;
}

class Generator {
public:
    explicit Generator(std::uint32_t seed) : m_rng(seed) {}

    std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_rng); }
    char From(const std::string& alphabet) { return alphabet[Below(alphabet.size())]; }

    // Characters that matter to list syntax, escapes, and bytes of UTF-8 both whole and broken.
    std::string Text(std::size_t maxLength)
    {
        static const std::string alphabet = std::string(" \t\n\v\f\r{}{}\"\\\\\\\\ab#;$[]xuU01789DEFf") +
                                            std::string("\0\xC3\xA9\xFF\x80\xF0\x9F\x98\xED\xC1", 11);
        std::string text(Below(maxLength + 1), ' ');
        for (char& c : text)
            c = From(alphabet);
        return text;
    }

    // A word of a tree: mostly plain, sometimes with the characters that need quoting.
    std::string Word()
    {
        static const std::string plain = "abcPINxyz0123456789_.-";
        std::string word(Below(6), ' ');
        for (char& c : word)
            c = Below(5) ? From(plain) : From(std::string("{}\"\\ \t\n[]$;#\r\v\f", 16));
        return word;
    }

    // The text of an element written in one of the ways Tcl reads as it.
    std::string Quote(const std::string& value)
    {
        switch (Below(4)) {
        case 0: {
            std::string text = "\"";
            for (char c : value) {
                if (c == '"' || c == '\\' || Below(8) == 0)
                    text += '\\';
                text += c;
            }
            return text + '"';
        }
        case 1: {
            std::string text;
            for (char c : value) {
                if (!std::isalnum(static_cast<unsigned char>(c))) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, Below(2) ? "\\x%02x" : "\\%03o", static_cast<unsigned char>(c));
                    text += buf;
                } else {
                    text += c;
                }
            }
            return text.empty() ? "{}" : text;
        }
        default: {
            CObject list;
            list.push_back(value);
            return list.StringGet();
        }
        }
    }

    // A random list text: nested, with every sort of quoting and white space.
    std::string ListText(int depth)
    {
        static const std::string space = " \t\n\v\f\r";
        std::string text;
        const std::size_t count = Below(5);
        for (std::size_t i = 0; i < count; ++i) {
            text += std::string(1 + Below(2), From(space));
            if (depth > 0 && Below(3) == 0)
                text += '{' + ListText(depth - 1) + '}';
            else
                text += Quote(Word());
        }
        return text;
    }

    // Breaks text a little: a byte dropped, doubled or changed.
    std::string Mutate(std::string text)
    {
        if (text.empty())
            return text;
        const std::size_t at = Below(text.size());
        switch (Below(3)) {
        case 0: text.erase(at, 1); break;
        case 1: text.insert(at, 1, text[at]); break;
        default: text[at] = From("{}\"\\ x"); break;
        }
        return text;
    }

private:
    std::mt19937 m_rng;
};

TEST(ListOracle, RandomTextsReadAsTclReadsThem)
{
    Generator gen(20261227);
    for (int i = 0; i < 300000; ++i)
        ASSERT_TRUE(SameReading(gen.Text(24)));
}

TEST(ListOracle, GeneratedListTextsReadAsTclReadsThem)
{
    Generator gen(4711);
    for (int i = 0; i < 60000; ++i) {
        // Some within a longer buffer, so that the nested levels are read in place from it.
        const std::string text = gen.Below(2) ? gen.ListText(3) : std::string(64, ' ') + gen.ListText(3);
        ASSERT_TRUE(SameReadingAtEveryLevel(CObject(text)));
        ASSERT_TRUE(SameReading(gen.Mutate(text)));
    }
}

TEST(ListOracle, LongTextsReadAsTclReadsThem)
{
    // Long enough for the brace index; broken texts fail at some inner level.
    Generator gen(1234);
    for (int i = 0; i < 40; ++i) {
        std::string text;
        while (text.size() < 20000)
            text += "{" + gen.ListText(5) + "}\n" + gen.ListText(1);
        ASSERT_TRUE(SameReadingAtEveryLevel(CObject(text)));
        std::string broken = text;
        for (int j = 0; j < 3; ++j)
            broken = gen.Mutate(broken);
        ASSERT_TRUE(SameReadingAtEveryLevel(CObject(broken)));
    }
}

// Tcl's answer to a keyword lookup in list: whether an element's first word
// is key, and then its second word. False in unknown when an element Tcl
// cannot read as a list comes first (we read only two words of it).
bool TclLookup(const CObject& list, const std::string& key, std::string& value, bool& unknown)
{
    std::vector<std::string> elements;
    unknown = !tcltest::TclSplit(list.StringGet(), elements);
    for (std::size_t i = 0; !unknown && i < elements.size(); ++i) {
        std::vector<std::string> words;
        if (!tcltest::TclSplit(elements[i], words)) {
            unknown = true;
        } else if (!words.empty() && words[0] == key) {
            value = words.size() > 1 ? words[1] : std::string();
            return true;
        }
    }
    return false;
}

TEST(ListOracle, KeywordLookupsFindWhatTclFinds)
{
    Generator gen(31337);
    static const std::string keywords[] = {"ID", "NAME", "PIN", "P", "ID_2"};
    static const std::string space = " \t\n\v\f\r";
    for (int i = 0; i < 20000; ++i) {
        // Elements headed by keywords, bare or quoted, with values of every
        // sort, among others of any shape.
        std::string text;
        for (std::size_t count = gen.Below(6); count-- > 0;) {
            text += std::string(1 + gen.Below(2), gen.From(space));
            const std::string& key = keywords[gen.Below(5)];
            switch (gen.Below(4)) {
            case 0: text += '{' + gen.ListText(2) + '}'; break;
            case 1: text += key; break;
            default:
                text += '{' + (gen.Below(4) ? key : gen.Quote(key)) + std::string(gen.Below(3), gen.From(space));
                for (std::size_t words = gen.Below(3); words-- > 0;)
                    text += (gen.Below(3) ? std::string(" ") : std::string(" \t")) +
                            (gen.Below(8) ? gen.Quote(gen.Word()) : "{" + std::string(70, 'w') + "}");
                text += gen.Below(3) ? "}" : " }";
            }
        }
        // Also braced in a long buffer, where it stays one element, so that
        // its elements are read through the brace index.
        const CObject shortList(text);
        CObject longList = CObject(std::string(20000, ' ') + "{" + text + "}")[0];
        if (longList.StringGet() != text)
            longList = shortList;
        std::vector<std::string> keys{gen.Word(), "PIN", "ID", ""};
        for (unsigned k = 0; k < shortList.size(); ++k) {
            const CObject element = shortList[k];
            if (element.size() > 0)
                keys.push_back(element[0].StringGet());
        }
        for (const std::string& key : keys) {
            std::string expected;
            bool unknown = false;
            const bool found = TclLookup(shortList, key, expected, unknown);
            if (unknown)
                continue;
            for (const CObject& list : {shortList, longList}) {
                std::string value = "untouched";
                ASSERT_EQ(found, tcl::ListFile::OptionalString(&value, key, list)) << Printable(key) << " in " << Printable(text);
                ASSERT_EQ(found ? expected : "untouched", value) << Printable(key) << " in " << Printable(text);
            }
        }
    }
}

TEST(ListOracle, EscapedBracesAtEveryOffsetOfLongTexts)
{
    // Backslash runs of every length, at every offset in the index's blocks.
    for (int shift = 0; shift < 64; ++shift) {
        std::string text(static_cast<std::size_t>(shift), ' ');
        for (int run = 0; text.size() < 20000; run = (run + 1) % 5)
            text += "{a " + std::string(static_cast<std::size_t>(run), '\\') + "{ {b}} {" +
                    std::string(static_cast<std::size_t>(run), '\\') + "} " + std::string(40, 'x') + "} ";
        ASSERT_TRUE(SameReadingAtEveryLevel(CObject(text))) << shift;
    }
}

TEST(ListOracle, WhiteSpaceOfEveryLengthAfterLongElements)
{
    // Elements long enough for the brace index, each followed by a run of
    // white space (none: not a list), also where the run ends a nested list.
    const std::string body(70, 'x');
    for (std::size_t length : {0, 1, 2, 15, 16, 17, 254, 255, 256, 300}) {
        for (const char* space : {" ", "\t", "\n", "\r\n\v\f"}) {
            std::string run;
            while (run.size() < length)
                run += space;
            run.resize(length);
            std::string text(20000, ' ');
            for (int i = 0; i < 3; ++i)
                text += "{a {" + body + "}" + run + "} {" + body + "}" + run + "{b {" + body + "}" + run + "}" + run;
            ASSERT_TRUE(SameReadingAtEveryLevel(CObject(text))) << length << ' ' << Printable(space);
        }
    }
}

TEST(ListOracle, EveryTwoBytesAfterABackslash)
{
    for (int c = 0; c < 256; ++c) {
        for (int d = 0; d < 256; ++d) {
            const std::string pair{static_cast<char>(c), static_cast<char>(d)};
            // bare, quoted, braced, and cut short after the first byte
            for (const std::string& text : {"\\" + pair, "\"\\" + pair + "\"", "{\\" + pair + "}", "a\\" + pair.substr(0, 1)})
                ASSERT_TRUE(SameReading(text));
        }
    }
}

TEST(ListOracle, NumericEscapesOfEveryLength)
{
    Generator gen(99);
    static const std::string digits = "0123456789abcdefABCDEFg";
    for (int i = 0; i < 60000; ++i) {
        std::string text = std::string("\\") + "xuU01234567"[gen.Below(11)];
        const std::size_t length = gen.Below(11);
        for (std::size_t j = 0; j < length; ++j)
            text += gen.From(digits);
        ASSERT_TRUE(SameReading(text));
        ASSERT_TRUE(SameReading("x" + text + " y"));
    }
}

// An element tree: a leaf text, or a list of elements.
struct Tree {
    std::string text;
    std::vector<Tree> elements;
    bool leaf = true;
};

// With saved, a quarter of the leaves are decimal numbers and a quarter
// keywords, as in a saved database.
Tree RandomTree(Generator& gen, int depth, bool saved = false)
{
    Tree tree;
    if (depth == 0 || gen.Below(3) == 0) {
        const std::size_t kind = saved ? gen.Below(4) : 2;
        if (kind == 0)
            tree.text = std::to_string(static_cast<long>(gen.Below(2000000)) - 1000000);
        else if (kind == 1)
            tree.text = std::string("PIN_ID").substr(0, 1 + gen.Below(6));
        else
            tree.text = gen.Below(2) ? gen.Word() : gen.Text(8);
        return tree;
    }
    tree.leaf = false;
    tree.elements.resize(gen.Below(5));
    for (Tree& element : tree.elements)
        element = RandomTree(gen, depth - 1, saved);
    return tree;
}

CObject Ours(const Tree& tree)
{
    if (tree.leaf)
        return CObject(tree.text);
    CObject list;
    for (const Tree& element : tree.elements)
        list.push_back(Ours(element));
    return list;
}

Tcl_Obj* Tcls(const Tree& tree)
{
    if (tree.leaf)
        return Tcl_NewStringObj(tree.text.data(), static_cast<int>(tree.text.size()));
    Tcl_Obj* list = Tcl_NewListObj(0, nullptr);
    for (const Tree& element : tree.elements)
        Tcl_ListObjAppendElement(nullptr, list, Tcls(element));
    return list;
}

// The text Tcl writes for the tree.
std::string TclText(const Tree& tree)
{
    Tcl_Obj* tcl = Tcls(tree);
    Tcl_IncrRefCount(tcl);
    int length = 0;
    const char* bytes = Tcl_GetStringFromObj(tcl, &length);
    const std::string text(bytes, static_cast<std::size_t>(length));
    Tcl_DecrRefCount(tcl);
    return text;
}

// Reading text back with Tcl gives exactly the tree's elements, at every level.
::testing::AssertionResult ReadsBackAs(const std::string& text, const Tree& tree)
{
    if (tree.leaf)
        return text == tree.text ? ::testing::AssertionSuccess()
                                 : ::testing::AssertionFailure() << Printable(text) << " != " << Printable(tree.text);
    std::vector<std::string> elements;
    if (!tcltest::TclSplit(text, elements) || elements.size() != tree.elements.size())
        return ::testing::AssertionFailure() << "Tcl reads " << Printable(text) << " otherwise";
    for (std::size_t i = 0; i < elements.size(); ++i) {
        ::testing::AssertionResult inner = ReadsBackAs(elements[i], tree.elements[i]);
        if (!inner)
            return inner;
    }
    return ::testing::AssertionSuccess();
}

TEST(ListOracle, RandomTreesWrittenAsTclWritesThem)
{
    tcltest::StartTcl();
    Generator gen(7);
    for (int i = 0; i < 100000; ++i) {
        Tree tree = RandomTree(gen, 3);
        tree.leaf = false;
        const std::string text = Ours(tree).StringGet();
        ASSERT_EQ(Printable(TclText(tree)), Printable(text));
        ASSERT_TRUE(ReadsBackAs(text, tree));
    }
}

// Trees as a saver makes them in an arena: short lists of words made at
// once, their trailing decimal numbers not scanned for quoting, keywords
// shared, the rest pushed one by one.
bool Decimal(const std::string& word)
{
    std::size_t i = !word.empty() && word[0] == '-' ? 1 : 0;
    if (i == word.size())
        return false;
    for (; i < word.size(); ++i)
        if (word[i] < '0' || word[i] > '9')
            return false;
    return true;
}

// With flat, the lists below the top are held as their written text when
// flat says so (as a saver holds its entities).
CObject OursInArena(const Tree& tree, Generator* flat = nullptr, bool top = true)
{
    if (tree.leaf)
        return CObject(tree.text);
    if (flat && !top && flat->Below(2) == 0) {
        tcl::detail::FlatScope scope;
        return scope.Take(OursInArena(tree, flat, true));
    }
    const std::vector<Tree>& e = tree.elements;
    const bool words = (e.size() == 2 || e.size() == 3) && e[0].leaf && e[1].leaf && e.back().leaf;
    if (words) {
        std::size_t scanned = e.size();
        while (scanned > 1 && Decimal(e[scanned - 1].text))
            --scanned;
        auto word = [&](std::size_t i) { return std::make_pair(e[i].text.data(), e[i].text.size()); };
        if (e.size() == 2)
            return tcl::detail::Node::Words({word(0), word(1)}, scanned);
        return tcl::detail::Node::Words({word(0), word(1), word(2)}, scanned);
    }
    CObject list;
    for (const Tree& element : e)
        list.push_back(OursInArena(element, flat, false));
    return list;
}

CObject MadeInArena(const Tree& tree, Generator* flat = nullptr)
{
    const tcl::detail::ArenaScope scope;
    return OursInArena(tree, flat);
}

TEST(ListOracle, RandomTreesMadeInAnArenaWrittenAsTclWritesThem)
{
    tcltest::StartTcl();
    Generator gen(11);
    for (int i = 0; i < 100000; ++i) {
        Tree tree = RandomTree(gen, 3, true);
        tree.leaf = false;
        const CObject ours = MadeInArena(tree);
        const std::string text = ours.StringGet();
        ASSERT_EQ(Printable(TclText(tree)), Printable(text));
        ASSERT_TRUE(ReadsBackAs(text, tree));
    }
}

// Whether our reading of value gives the tree.
bool OursReadsAs(const CObject& value, const Tree& tree)
{
    if (tree.leaf)
        return value.StringGet() == tree.text;
    if (value.size() != tree.elements.size())
        return false;
    for (std::size_t i = 0; i < tree.elements.size(); ++i)
        if (!OursReadsAs(value[static_cast<unsigned>(i)], tree.elements[i]))
            return false;
    return true;
}

// A list held as its text writes as the list would, and its elements read
// as the list's.
TEST(ListOracle, RandomTreesWithListsHeldAsTheirTextWrittenAsTclWritesThem)
{
    tcltest::StartTcl();
    Generator gen(12);
    Generator flat(13);
    for (int i = 0; i < 100000; ++i) {
        Tree tree = RandomTree(gen, 4, true);
        tree.leaf = false;
        const CObject ours = MadeInArena(tree, &flat);
        const std::string text = ours.StringGet();
        ASSERT_EQ(Printable(TclText(tree)), Printable(text));
        ASSERT_TRUE(ReadsBackAs(text, tree));
        ASSERT_TRUE(OursReadsAs(ours, tree)) << Printable(text);
    }
}

// Takes the pieces a writer hands on.
class Collected : public tcl::detail::TextSink {
public:
    void Put(const char* bytes, std::size_t size) override
    {
        text.append(bytes, size);
        ++pieces;
    }
    std::string text;
    std::size_t pieces = 0;
};

// Written in pieces of any size, a list gives its whole text, also where a
// list of one element rewrites its element's text after it was written.
TEST(ListOracle, RandomTreesWrittenInPiecesGiveTheirWholeText)
{
    Generator gen(14);
    Generator flat(15);
    for (int i = 0; i < 20000; ++i) {
        Tree tree = RandomTree(gen, 4, true);
        tree.leaf = false;
        const CObject values[] = {Ours(tree), MadeInArena(tree), MadeInArena(tree, &flat)};
        for (const CObject& value : values) {
            const std::string whole = value.StringGet();
            for (const std::size_t chunk : {1, 2, 5, 64}) {
                Collected out;
                tcl::detail::Node::WriteTo(value, out, chunk);
                ASSERT_EQ(Printable(whole), Printable(out.text)) << "in pieces of " << chunk;
            }
        }
    }
}

// A list of one element nested deep, whose text is rewritten as a whole
// when it closes, and long texts read from a file: each written in pieces.
TEST(ListOracle, NestedSingleListsAndTextsWrittenInPieces)
{
    CObject deep("a{b");
    for (int level = 0; level < 50; ++level) {
        CObject outer;
        outer.push_back(deep);
        if (level % 7 == 3)
            outer.push_back("x y");
        deep = outer;
    }
    CObject wide;
    for (int i = 0; i < 1000; ++i)
        wide.push_back(i % 3 ? CObject("a b") : deep);
    const CObject values[] = {deep, wide, CObject(std::string(100000, 'x') + " {y}"), CObject(), CObject("")};
    for (const CObject& value : values) {
        Collected out;
        tcl::detail::Node::WriteTo(value, out, 16);
        EXPECT_EQ(value.StringGet(), out.text);
    }
    // Pieces go as the text is made: only the text after the list of one
    // element opened last stays behind.
    Collected out;
    tcl::detail::Node::WriteTo(wide, out, 16);
    EXPECT_LT(100u, out.pieces);
}

}  // namespace
