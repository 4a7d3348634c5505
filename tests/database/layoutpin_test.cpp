/*
 * Checks that a layout pin container acts as an empty one: walks end where they begin and lookups
 * by identifier or name give the end position. The same holds through the general pin interface,
 * the layout one and their const forms. Further tests cover when two positions are equal and where
 * the flag for comparing names comes from.
 */
#include <vek/db/layoutpin.h>

#include <gtest/gtest.h>

#include <db/config.h>
#include <vek/db/layoutdatabase.h>

namespace {

using vek::db::CLayoutPinContainer;

// A layout pin container beside the database that it serves.
struct LayoutPins : ::testing::Test {
    lib::KManager manager;
    res::CProfile profile;
    tcl::CInterpreter interpreter;
    // Built after the three objects that it is given and before the pin container, which needs the
    // database.
    vek::db::CLayoutDatabase database{manager, profile, interpreter};
    CLayoutPinContainer pins{profile, database};
    // Calls through this reference choose the const overloads, which would otherwise go untested.
    const CLayoutPinContainer& constant = pins;
};

TEST_F(LayoutPins, EveryBeginIsItsEnd)
{
    EXPECT_TRUE(pins.PinBegin() == pins.PinEnd());
    EXPECT_TRUE(constant.PinBegin() == constant.PinEnd());
    EXPECT_TRUE(pins.LayoutPinBegin() == pins.LayoutPinEnd());
    EXPECT_TRUE(constant.LayoutPinBegin() == constant.LayoutPinEnd());
    // The container that the database owns is walked through its base type, so the general
    // interface is checked too.
    const db::CPinContainer& base = database.GetPinContainer();
    EXPECT_TRUE(base.PinBegin() == base.PinEnd());
}

TEST_F(LayoutPins, EveryLookupGivesTheEnd)
{
    // Takes in both ends of the range: 0 and ~0u, the largest unsigned value.
    for (unsigned id : {0u, 1u, 42u, ~0u}) {
        const cpp::CID<unsigned, db::IPin> pin(id);
        EXPECT_TRUE(pins.GetPin(pin) == pins.PinEnd()) << id;
        EXPECT_TRUE(constant.GetPin(pin) == constant.PinEnd()) << id;
        EXPECT_TRUE(pins.GetLayoutPin(pin) == pins.LayoutPinEnd()) << id;
        EXPECT_TRUE(constant.GetLayoutPin(pin) == constant.LayoutPinEnd()) << id;
    }
    for (const char* name : {"", "A1", "a1"}) {
        EXPECT_TRUE(pins.GetPin(std::string(name)) == pins.PinEnd()) << name;
        EXPECT_TRUE(constant.GetPin(std::string(name)) == constant.PinEnd()) << name;
        EXPECT_TRUE(pins.GetLayoutPin(std::string(name)) == pins.LayoutPinEnd()) << name;
        EXPECT_TRUE(constant.GetLayoutPin(std::string(name)) == constant.LayoutPinEnd()) << name;
    }
}

// A position of another kind, equal to every position of its own kind.
struct ForeignPosition : cpp::bidirectional_iterator_impl<db::CPinContainer::value_type> {
    bool equal(const bidirectional_iterator_impl& other) const override
    {
        // The cast gives null for a position of another class, so this one equals its own kind
        // alone.
        return dynamic_cast<const ForeignPosition*>(&other) != nullptr;
    }
    void increment() override {}
    void decrement() override {}
    db::CPinContainer::value_type dereference() const override { return db::CPinContainer::value_type(); }
    bidirectional_iterator_impl* clone() const override { return new ForeignPosition(*this); }
};

TEST_F(LayoutPins, PositionsOfAnotherKindOrContainerAreUnequal)
{
    const db::CPinContainer::iterator foreign(new ForeignPosition);
    // A comparison must check the kind of the other position first; treating a foreign one as its
    // own would read the wrong type.
    EXPECT_FALSE(pins.PinEnd() == foreign);
    EXPECT_FALSE(pins.PinBegin() == foreign);
    EXPECT_FALSE(pins.PinEnd() == db::CPinContainer::iterator());
    CLayoutPinContainer other(profile, database);
    // Both containers are empty and serve the same database, yet their ends differ: a position
    // belongs to its container.
    EXPECT_FALSE(pins.PinEnd() == other.PinEnd());
    const db::CPinContainer::iterator copy = pins.PinEnd();
    EXPECT_TRUE(copy == pins.PinEnd());
}

TEST_F(LayoutPins, NameComparisonFlagComesFromEntryFour)
{
    EXPECT_FALSE(pins.IsCaseSensitive());
    res::CProfile caseSensitive;
    // Entry 4 is off in an untouched profile, as the first check shows.
    caseSensitive.ConfigurationGet(db::cConfigSection).BoolSet(4, true);
    EXPECT_TRUE(CLayoutPinContainer(caseSensitive, database).IsCaseSensitive());
    vek::db::CLayoutDatabase other(manager, caseSensitive, interpreter);
    EXPECT_TRUE(other.GetPinContainer().IsCaseSensitive());
    EXPECT_TRUE(other.GetSignals().IsCaseSensitive());
    // The fixture's database keeps its own profile's setting, so the flag isn't shared between
    // databases.
    EXPECT_FALSE(database.GetSignals().IsCaseSensitive());
}

}  // namespace
