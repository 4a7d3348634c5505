/*
 * Checks how records are turned into keyword lists and read back, including the exact error texts.
 * The SaveListTest cases go through CWidget: the fixture builds a WIDGET list from field texts,
 * reads it and compares the values, the error or the state of the generator. The ListFormatTest
 * cases drive a format table directly on a plain record, which covers field kinds that the widget
 * lacks. Reading an entity's own identifier also marks it in a generator, so many cases look at
 * the next identifier as well as at the record.
 */
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <tcl/object.h>

#include "model/base/detail/savelist.h"
#include "support/errorof.h"
#include "widget.h"

namespace vek {
namespace db {
namespace test {
namespace {

class SaveListTest : public ::testing::Test {
protected:
    // A widget list with the given fields after the keyword.
    static tcl::CObject widgetList(std::vector<std::string> const& fields)
    {
        // The keyword is element 0. Each field is added as one text, such as "POSITION 1 {2", so a
        // malformed sub-list stays inside its own element and the outer list remains well formed.
        tcl::CObject list = tcl::CList("WIDGET");
        for (auto const& f : fields)
            list.push_back(tcl::CObject(f));
        return list;
    }
    CWidget read(std::vector<std::string> const& fields) { return CWidget(nm, ids, gen, widgetList(fields)); }
    // The exact text of the error raised while reading, or "" when none.
    std::string errorOf(std::vector<std::string> const& fields)
    {
        // Only std::runtime_error is turned into text; another kind of exception leaves the helper
        // and fails the test.
        try {
            read(fields);
        } catch (std::runtime_error const& e) {
            return e.what();
        }
        return "";
    }

    CNotifyManager nm;
    CIDManager ids;
    CWidget::generator_type gen;
};

TEST_F(SaveListTest, WriterGivesPairsInOrderAndReadsBackToTheSameText)
{
    // The generator is new, so the widget gets identifier 1. The name and tags hold spaces,
    // braces, quotes and an empty text, which survive only if the writer quotes each element.
    CWidget const w(nm, ids, gen, "two words {and} \"quotes\"", cpp::CPoint(-5, 70), true, {"a", "b c", ""});
    tcl::CObject const saved = w.GetSaveRepresentation();
    ASSERT_EQ(saved.size(), 6u);
    EXPECT_EQ(saved[0].StringGet(), "WIDGET");
    EXPECT_EQ(saved[1].StringGet(), "ID 1");
    EXPECT_EQ(saved[3].StringGet(), "POSITION -5 70");
    EXPECT_EQ(saved[4].StringGet(), "FIXED 1");
    EXPECT_EQ(saved[2][1].StringGet(), "two words {and} \"quotes\"");

    // Through text, as a file would carry it.
    CWidget const back(nm, ids, gen, tcl::CObject(saved.StringGet()));
    EXPECT_EQ(back.GetSaveRepresentation().StringGet(), saved.StringGet());
    EXPECT_EQ(back.GetName(), w.GetName());
    EXPECT_EQ(back.GetTags(), w.GetTags());
}

TEST_F(SaveListTest, EmptyOptionalListIsLeftOutAndReadsBackEmpty)
{
    CWidget const w(nm, ids, gen, "n", cpp::CPoint(1, 2), false, {});
    tcl::CObject const saved = w.GetSaveRepresentation();
    // The keyword and four fields; a TAGS entry would have made it six.
    EXPECT_EQ(saved.size(), 5u);
    EXPECT_EQ(saved[4].StringGet(), "FIXED 0");
    EXPECT_TRUE(CWidget(nm, ids, gen, saved).GetTags().empty());
}

TEST_F(SaveListTest, FlagIsTrueOnlyForExactlyOne)
{
    struct Row {
        char const* text;
        bool value;
    };
    // text of FIXED, value read
    Row const rows[] = {{"1", true}, {"2", false}, {"0", false}, {"-1", false},
                        {"true", false}, {"01", true}, {"1x", true}, {"{}", false}};
    for (Row const& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(read({"ID 1", "NAME n", "POSITION 0 0", std::string("FIXED ") + r.text}).IsFixed(), r.value);
    }
}

TEST_F(SaveListTest, IdentifierIsTheLeadingNumberOfItsText)
{
    struct Row {
        char const* text;
        unsigned id;
    };
    // text of ID, identifier read
    Row const rows[] = {{"12", 12u},
                        {"12abc", 12u},
                        {"x", 0u},
                        {"", 0u},
                        {" +7", 7u},
                        {"-0", 0u},
                        {"- 1", 0u},
                        {"2147483647", 2147483647u},
                        {"2147483648", 2147483648u},
                        {"4294967295", 4294967295u},
                        {"0004294967295x", 4294967295u}};
    for (Row const& r : rows) {
        SCOPED_TRACE(r.text);
        // A generator for each row keeps the mark of one identifier from affecting the next row.
        CWidget::generator_type g;
        // The braces keep an empty text or one with spaces together as the single value after ID.
        CWidget const w(nm, ids, g, widgetList({std::string("ID {") + r.text + "}", "NAME n", "POSITION 0 0", "FIXED 0"}));
        EXPECT_EQ(w.GetID(), r.id);
    }
}

TEST_F(SaveListTest, IdentifierOutOfRangeIsRefusedBeforeItIsMarked)
{
    // text of ID
    char const* const rows[] = {"-1", "-2x", " -4294967295", "4294967296", "99999999999999999999",
                                "-99999999999999999999"};
    for (char const* text : rows) {
        SCOPED_TRACE(text);
        EXPECT_EQ(errorOf({std::string("ID {") + text + "}", "NAME n", "POSITION 0 0", "FIXED 0"}),
                  "Bad format: ID has an identifier out of range for WIDGET");
        // Passing false looks at the next identifier without taking it, so it can be asked again
        // for each row. It is still 1, which shows that the refused text never reached the
        // generator.
        EXPECT_EQ(gen.GetNextID(false), 1u);
    }
}

// An identifier beyond the int range (read as written, or issued after one)
// is written as its unsigned number and must read back unchanged.
TEST_F(SaveListTest, EveryIdentifierReadsBackAsWritten)
{
    // As a 32-bit int this would be -5, and the identifier issued after it -4. Written with a
    // sign, both would be refused on reading.
    CWidget const odd = read({"ID 4294967291", "NAME n", "POSITION 0 0", "FIXED 0"});
    CWidget const next(nm, ids, gen, "after", cpp::CPoint(), false, {});
    for (CWidget const* w : {&odd, &next}) {
        // A new generator shows that the text alone carries the identifier.
        CWidget::generator_type fresh;
        CWidget const back(nm, ids, fresh, tcl::CObject(w->GetSaveRepresentation().StringGet()));
        EXPECT_EQ(back.GetID(), w->GetID());
    }
    EXPECT_EQ(next.GetID(), 4294967292u);
}

TEST_F(SaveListTest, PointNeedsExactlyTwoCoordinates)
{
    std::string const two = "Bad format: POSITION doesn't have two elements for WIDGET_ENTRY";
    EXPECT_EQ(errorOf({"ID 1", "NAME n", "POSITION 10", "FIXED 0"}), two);
    EXPECT_EQ(errorOf({"ID 1", "NAME n", "POSITION 1 2 3", "FIXED 0"}), two);
    EXPECT_EQ(errorOf({"ID 1", "NAME n", "POSITION", "FIXED 0"}), two);
    EXPECT_EQ(read({"ID 1", "NAME n", "POSITION 100 -200", "FIXED 0"}).GetPosition(), cpp::CPoint(100, -200));
    EXPECT_EQ(read({"ID 1", "NAME n", "POSITION 1x 2", "FIXED 0"}).GetPosition(), cpp::CPoint(1, 2));
}

TEST_F(SaveListTest, SubListThatIsNotAListIsRefused)
{
    // The brace that is never closed makes only the POSITION text unreadable as a list; the
    // unclosed quote does the same for TAGS below.
    EXPECT_EQ(errorOf({"ID 1", "NAME n", "POSITION 1 {2", "FIXED 0"}),
              "Bad format: POSITION isn't a list for WIDGET_ENTRY");
    EXPECT_EQ(errorOf({"ID 1", "NAME n", "POSITION 1 2", "FIXED 0", "TAGS a \"b"}),
              "Bad format: TAGS isn't a list for WIDGET_ENTRY");
}

TEST_F(SaveListTest, ListValuesAreTheElementsAfterTheKeyword)
{
    CWidget const w = read({"ID 1", "NAME n", "POSITION 0 0", "FIXED 0", "TAGS a {b c} {}"});
    EXPECT_EQ(w.GetTags(), (std::vector<std::string>{"a", "b c", ""}));
    // A bare keyword is a list with no values, which reads the same as leaving TAGS out.
    EXPECT_TRUE(read({"ID 1", "NAME n", "POSITION 0 0", "FIXED 0", "TAGS"}).GetTags().empty());
}

TEST_F(SaveListTest, FailingReadKeepsWhatWasReadAndTheMark)
{
    CWidget w(nm, ids, gen, "old", cpp::CPoint(3, 3), true, {"t"});
    // FIXED is missing: the list library raises after the others were read.
    EXPECT_THROW(w.Load(gen, widgetList({"ID 40", "NAME new", "POSITION 7 8"})), std::runtime_error);
    // Fields are read in table order, so ID, NAME and POSITION are already stored when FIXED is
    // found missing. The flag and the tags were cleared before reading, so they show their
    // defaults and not the old true and "t".
    EXPECT_EQ(w.GetID(), 40u);
    EXPECT_EQ(w.GetName(), "new");
    EXPECT_EQ(w.GetPosition(), cpp::CPoint(7, 8));
    EXPECT_FALSE(w.IsFixed());
    EXPECT_TRUE(w.GetTags().empty());
    EXPECT_EQ(gen.GetNextID(false), 41u);

    // Without an ID nothing changes.
    EXPECT_THROW(w.Load(gen, widgetList({"NAME other", "POSITION 1 1", "FIXED 1"})), std::runtime_error);
    EXPECT_EQ(w.GetID(), 40u);
}

// A record read and written only through a format table.
struct SPlainRecord {
    CID<unsigned, CNet> m_id;
    CID<unsigned, CComp> m_comp;
    // Not zero, so the test can tell that a missing ANGLE leaves the member as it was.
    int m_angle = 5;
    std::string m_note;
    std::set<CID<unsigned, CPin>> m_pins;
    std::vector<int> m_widths;
    std::string m_nested;
};

auto const& plainFormat()
{
    using R = SPlainRecord;
    // Built at the first call and shared afterwards. The order of the arguments is the order in
    // which the fields are written. Optional concerns only reading: ANGLE may be missing but is
    // always written, while NOTE and WIDTHS also carry a condition for writing.
    static auto const f = detail::listFormat(
        "PLAIN", "PLAIN_THING", detail::ownId("ID", &R::m_id), detail::id("COMP_ID", &R::m_comp),
        detail::integer("ANGLE", &R::m_angle).Optional(),
        detail::text("NOTE", &R::m_note).Optional().WrittenUnlessEmpty(),
        detail::idList("PINS", &R::m_pins),
        detail::intList("WIDTHS", &R::m_widths).Optional().WrittenWhen([](std::vector<int> const& w) {
            return w.size() > 1;
        }),
        detail::custom(
            [](R& r, tcl::CObject const& list, std::string const& entity, detail::CIdManagerMarks const&) {
                // A custom field gets the whole list and finds its own entry. Element 0 of the
                // entry is the keyword, so the value is element 1; the entity name is put in front
                // to show which of the two names is passed.
                tcl::CObject sub;
                if (tcl::ListFile::Optional(&sub, "NESTED", list))
                    r.m_nested = entity + ":" + sub[1].StringGet();
            },
            [](R const& r, tcl::CObject& out) {
                if (!r.m_nested.empty())
                    out.push_back(tcl::CList("NESTED", r.m_nested));
            }));
    return f;
}

TEST(ListFormatTest, ReadsAndWritesEveryKindOfField)
{
    CIDManager ids;
    SPlainRecord r;
    // PINS comes with a repeated 4 and out of order; the set turns 9 4 4 7 into 4 7 9, and that is
    // how it is written back. The text leaves out ANGLE and NOTE, which are optional.
    plainFormat().Read(r, tcl::CObject("PLAIN {ID 12} {COMP_ID 3} {PINS 9 4 4 7} {WIDTHS 1 -2} {NESTED x}"),
                       detail::CIdManagerMarks{ids});
    EXPECT_EQ(r.m_id, 12u);
    EXPECT_EQ(ids.GetNetIdGenerator().GetNextID(false), 13u);
    // Referenced identifiers are not marked.
    EXPECT_EQ(ids.GetCompIdGenerator().GetNextID(false), 1u);
    EXPECT_EQ(r.m_comp, 3u);
    EXPECT_EQ(r.m_angle, 5);
    EXPECT_EQ(r.m_pins, (std::set<CID<unsigned, CPin>>{4u, 7u, 9u}));
    EXPECT_EQ(r.m_widths, (std::vector<int>{1, -2}));
    EXPECT_EQ(r.m_nested, "PLAIN_THING:x");
    EXPECT_EQ(plainFormat().Write(r).StringGet(),
              "PLAIN {ID 12} {COMP_ID 3} {ANGLE 5} {PINS 4 7 9} {WIDTHS 1 -2} {NESTED PLAIN_THING:x}");

    SPlainRecord q;
    // One width fails the "more than one" condition, so WIDTHS is left out. PINS has no condition
    // and is written as a bare keyword even when empty, because reading requires it, as the last
    // check shows.
    q.m_widths = {8};
    EXPECT_EQ(plainFormat().Write(q).StringGet(), "PLAIN {ID 0} {COMP_ID 0} {ANGLE 5} PINS");
    EXPECT_THROW(plainFormat().Read(q, tcl::CObject("PLAIN {ID 1} {COMP_ID 2}"), detail::CIdManagerMarks{ids}),
                 tcl::CMissingKeyError);
}

// The list's head names it, whatever name its other texts give it.
TEST(ListFormatTest, ReferencesAndIdentifierListsRefuseATextOutOfRange)
{
    struct Row {
        char const* list;
        char const* error;
    };
    // list read, error
    Row const rows[] = {
        {"PLAIN {ID 12} {COMP_ID -3} {PINS}", "Bad format: COMP_ID has an identifier out of range for PLAIN"},
        {"PLAIN {ID 12} {COMP_ID 3} {PINS 4 4294967296}", "Bad format: PINS has an identifier out of range for PLAIN"},
        {"PLAIN {ID 12} {COMP_ID 3} {PINS 4 -0 4294967295}", ""}};
    for (Row const& r : rows) {
        SCOPED_TRACE(r.list);
        // A manager and a record for each row, so nothing kept from a refused read reaches the
        // next one.
        CIDManager ids;
        SPlainRecord rec;
        EXPECT_EQ(vektest::errorOf([&] { plainFormat().Read(rec, tcl::CObject(r.list), detail::CIdManagerMarks{ids}); }),
                  r.error);
    }
}

TEST(SaveListEncodingTest, ErrorTextsAndPointList)
{
    EXPECT_EQ(detail::notAListText("NEW_POSITION", "MOVE_CMD"), "Bad format: NEW_POSITION isn't a list for MOVE_CMD");
    EXPECT_EQ(detail::notTwoElementsText("NEW_POSITION", "MOVE_CMD"),
              "Bad format: NEW_POSITION doesn't have two elements for MOVE_CMD");
    EXPECT_EQ(detail::pointList("AT", cpp::CPoint(-1, 2)).StringGet(), "AT -1 2");
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
