/*
 * Covers how database properties and rules are turned into Tcl lists and read back, with the exact
 * list text and error text fixed by the checks. Properties are keyed by number and loading merges
 * them into the container, while rules are keyed by name and loading replaces the whole set.
 * Migration is a third way in: it takes values from the older nested layout sections and stores
 * them as properties.
 */
#include <db/properties.h>
#include <db/rules.h>

#include <stdexcept>

#include <gtest/gtest.h>

#include "support/errorof.h"

namespace {

using vektest::errorOf;

TEST(Properties, SavedPropertiesReadBackAndOthersStay)
{
    db::CPropertyContainer properties;
    properties.PropertySet(db::eLayoutViewRotation, "90");
    // A number without an enumerator, negative here, has to survive saving and loading just like a
    // named one.
    properties.PropertySet(static_cast<db::EDatabaseProperty>(-3), "with space");
    tcl::CObject saved;
    properties.SaveProperties(&saved, "/any/file.lay");
    // The entries come out in rising order of number, -3 before 115, although 115 was set first.
    // The whole DB_PROPERTIES list is appended as one element of the target, hence the outer
    // braces.
    EXPECT_EQ("{DB_PROPERTIES {DB_PROPERTY -3 {with space}} {DB_PROPERTY 115 90}}", saved.StringGet());

    db::CPropertyContainer loaded;
    loaded.PropertySet(static_cast<db::EDatabaseProperty>(7), "kept");
    loaded.PropertySet(db::eLayoutViewRotation, "replaced");
    // Loading overwrites the numbers found in the list and leaves others alone: 115 goes from
    // replaced to 90, and 7 keeps its value.
    loaded.LoadProperties("/any/file.lay", saved);
    EXPECT_EQ("90", loaded.PropertyGet(db::eLayoutViewRotation));
    EXPECT_EQ("kept", loaded.PropertyGet(static_cast<db::EDatabaseProperty>(7)));
    EXPECT_EQ("with space", loaded.PropertyGet(static_cast<db::EDatabaseProperty>(-3)));
    EXPECT_EQ("", loaded.PropertyGet(static_cast<db::EDatabaseProperty>(8)));
    loaded.clearData();
    EXPECT_TRUE(loaded.PropertiesGet().empty());

    tcl::CObject none;
    // With no properties set, nothing is appended, not even a bare DB_PROPERTIES element.
    loaded.SaveProperties(&none, "");
    EXPECT_TRUE(none.empty());
}

// An entry must have exactly three words: the keyword, a whole number and a value. In the last two
// cases the escaped space and brace make one valid element of the outer list, whose own text, such
// as DB_PROPERTIES {x, has an unclosed brace, so the failure shows up only one level further in.
TEST(Properties, MalformedListsRaiseAndKeepWhatWasRead)
{
    // list text, error text
    const struct { const char* list; const char* error; } cases[] = {
        {"{DB_PROPERTIES {DB_PROPERTY 115}}",
         "Bad format: DB_PROPERTY doesn't have a number and a value for DB_PROPERTIES"},
        {"{DB_PROPERTIES {DB_PROPERTY 115 1 2}}",
         "Bad format: DB_PROPERTY doesn't have a number and a value for DB_PROPERTIES"},
        {"{DB_PROPERTIES {DB_PROPERTY 1 a} {DB_PROPERTY abc 1}}",
         "Bad format: DB_PROPERTY number isn't a number for DB_PROPERTIES"},
        {"{DB_PROPERTIES {DB_PROPERTY {} 1}}", "Bad format: DB_PROPERTY number isn't a number for DB_PROPERTIES"},
        {"DB_PROPERTIES\\ \\{x", "Bad format: DB_PROPERTIES isn't a list for DATABASE"},
        {"{DB_PROPERTIES DB_PROPERTY\\ \\{x}",
         "Bad format: DB_PROPERTY doesn't have a number and a value for DB_PROPERTIES"},
    };
    for (const auto& c : cases) {
        db::CPropertyContainer properties;
        EXPECT_EQ(c.error, errorOf([&] { properties.LoadProperties("", tcl::CObject(c.list)); })) << c.list;
    }
    db::CPropertyContainer properties;
    // The third case has a good entry before the bad one. Loading stores entries as it goes and
    // does not roll back, so property 1 is still a after the error.
    errorOf([&] { properties.LoadProperties("", tcl::CObject(cases[2].list)); });
    EXPECT_EQ("a", properties.PropertyGet(static_cast<db::EDatabaseProperty>(1)));
}

TEST(Properties, MigrationMovesOldValuesIntoProperties)
{
    // A scheme maps a path of keywords to a property: Rotation inside LayoutView goes to
    // eLayoutViewRotation, and Zoom, which the scheme does not name, is passed over.
    const db::CMigrationScheme scheme = {{{"LayoutView", "Rotation"}, db::eLayoutViewRotation}};
    db::CPropertyContainer properties;
    db::MigrateScheme(tcl::CObject("LAYOUT {LayoutView {Zoom 2} {Rotation 270}}"), scheme, &properties);
    EXPECT_EQ("270", properties.PropertyGet(db::eLayoutViewRotation));

    db::CPropertyContainer untouched;
    // Here Rotation stands beside LayoutView instead of inside it, so the path does not match and
    // no property is created.
    db::MigrateScheme(tcl::CObject("LAYOUT {LayoutView {Zoom 2}} {Rotation 90}"), scheme, &untouched);
    EXPECT_FALSE(untouched.PropertyExists(db::eLayoutViewRotation));
    // A null target is allowed even when the path matches; the call just has to return.
    db::MigrateScheme(tcl::CObject("LAYOUT {LayoutView {Rotation 90}}"), scheme, nullptr);
}

TEST(Rules, SavedRulesReadBackAndAnEmptyListResets)
{
    db::CRules rules;
    EXPECT_TRUE(rules.GetSaveRepresentation().empty());
    rules.Set("width", "0.1 mm");
    rules.Set("clearance", "5");
    const tcl::CObject saved = rules.GetSaveRepresentation();
    // Rules are written in order of name, clearance before width, whatever order they were set in.
    // Unlike the properties, the result is the DB_RULES list itself and not an element holding it.
    EXPECT_EQ("DB_RULES {DB_RULE clearance 5} {DB_RULE width {0.1 mm}}", saved.StringGet());

    db::CRules loaded;
    loaded.Set("old", "1");
    // Loading drops the rules held before, so old is gone and just the two saved ones remain.
    loaded.Load(saved);
    EXPECT_EQ(2u, loaded.size());
    EXPECT_EQ("", loaded.Get("old"));
    EXPECT_EQ("0.1 mm", loaded.Get("width"));
    EXPECT_EQ(saved.StringGet(), loaded.GetSaveRepresentation().StringGet());

    loaded.Load(tcl::CObject());
    EXPECT_EQ(0u, loaded.size());
    // When a name occurs twice, the later entry wins.
    loaded.Load(tcl::CObject("DB_RULES {DB_RULE a 1} {DB_RULE a 2}"));
    EXPECT_EQ("2", loaded.Get("a"));
}

TEST(Rules, MalformedListsRaise)
{
    // list text, error text
    const struct { const char* list; const char* error; } cases[] = {
        {"DB_RULES {DB_RULE a}", "Bad format: DB_RULE doesn't have a name and a value for DB_RULES"},
        {"DB_RULES {DB_RULE a 1 2}", "Bad format: DB_RULE doesn't have a name and a value for DB_RULES"},
        {"DB_RULES {x", "Bad format: DB_RULES isn't a list for DATABASE"},
        {"DB_RULES DB_RULE\\ \\{x", "Bad format: DB_RULE doesn't have a name and a value for DB_RULES"},
    };
    // The first two lists have two and four words where a rule needs three. The third is no list
    // at all, and the fourth is one whose second element cannot be split.
    for (const auto& c : cases) {
        db::CRules rules;
        EXPECT_EQ(c.error, errorOf([&] { rules.Load(tcl::CObject(c.list)); })) << c.list;
    }
}

}  // namespace
