/*
 * Checks how a component's pin map is filled, searched and emptied, using a fake pin in place of a
 * net pin so that no net is involved. The fixture owns the map, the place of the last filing and a
 * log, and the fake pins point back at the map and the log. Filings share that one remembered
 * place, so it has to be reset before a pin is erased behind its back. The closing test asks the
 * same of a component without pins.
 */
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <vek/db/comp.h>
#include <vek/db/id.h>
#include <vek/db/mapvalueiterator.h>

#include "comp_fixture.h"
#include "model/board/detail/comppins.h"

namespace vek {
namespace db {
namespace test {
namespace {

// A net pin as a component sees it: unbinding takes it out of the map of the
// component it is bound to, as a net pin does.
struct SFakePin {
    CID<unsigned, SFakePin> id;
    std::string number;
    std::string signal;
    // Not owned. When null, Unbind only logs.
    CEntityMap<SFakePin>* boundTo = nullptr;
    Log* log = nullptr;

    CID<unsigned, SFakePin> const& GetID() const { return id; }
    std::string const& GetPinNumber() const { return number; }
    std::string const& GetSignalName() const { return signal; }
    // The erase may drop the map's reference and boundTo is written after it, so the caller must
    // hold its own shared_ptr to the pin during the call.
    void Unbind()
    {
        log->push_back("unbind:" + std::to_string(id));
        if (boundTo)
            boundTo->erase(id);
        boundTo = nullptr;
    }
};

class CompPinsTest : public ::testing::Test {
protected:
    boost::shared_ptr<SFakePin> file(unsigned id, std::string const& number, std::string const& signal)
    {
        auto const pin = boost::make_shared<SFakePin>(SFakePin{id, number, signal, &pins, &log});
        refile(pin);
        return pin;
    }
    void refile(boost::shared_ptr<SFakePin> const& pin)
    {
        detail::filePin(pins, last, pin, [this] { log.push_back("replacing"); });
    }
    // The identifier found, 0 for none.
    template <class It>
    unsigned found(It it) const
    {
        // Converting end() to the const iterator lets one function serve results from the const
        // and the non-const map. 0 can mean none because the tests number their pins from 1.
        return it == CEntityConstIterator<SFakePin>(pins.end()) ? 0u : static_cast<unsigned>((*it)->GetID());
    }

    CEntityMap<SFakePin> pins;
    // Must stay declared after pins, whose end() it starts from: nothing has been filed yet.
    CEntityMap<SFakePin>::iterator last = pins.end();
    Log log;
};

TEST_F(CompPinsTest, FilingReplacesThePinHeldUnderTheSameIdentifierAndIgnoresAnEmptyOne)
{
    file(4, "A1", "CLK");
    auto const second = file(4, "A2", "DATA");
    detail::filePin(pins, last, boost::shared_ptr<SFakePin>());
    ASSERT_EQ(pins.size(), 1u);
    EXPECT_EQ(pins.at(4), second);
    EXPECT_EQ(log, (Log{"replacing"}));
}

TEST_F(CompPinsTest, FilingAgainOrIntoAFreePlaceInAnyOrderReplacesNothing)
{
    // This local hides the fixture's member of the same name, but refile still files through the
    // member. The identifiers arrive as 8, 2, 5 and then again as 2, 5, 8, 5.
    auto const last = file(8, "A8", "");
    auto const first = file(2, "A2", "");
    auto const middle = file(5, "A5", "");
    for (auto const& pin : {first, middle, last, middle})
        refile(pin);
    EXPECT_TRUE(log.empty());
    ASSERT_EQ(pins.size(), 3u);
    EXPECT_EQ(pins.at(2), first);
    EXPECT_EQ(pins.at(5), middle);
    EXPECT_EQ(pins.at(8), last);
}

TEST_F(CompPinsTest, FilingFollowsAPlainMapThroughAnySequenceOfFilingsAndRemovals)
{
    std::map<unsigned, boost::shared_ptr<SFakePin>> expected;
    std::vector<boost::shared_ptr<SFakePin>> made;
    // Raised when the plain map predicts a replacement and lowered by filePin's callback, so 0
    // after a step means that the two agree.
    int replaced = 0;
    unsigned seed = 7;
    auto next = [&seed](unsigned n) {
        // Unsigned arithmetic wraps, so the fixed seed gives the same run each time. The upper
        // bits are used because the low bits of such a generator repeat quickly.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int step = 0; step < 3000; ++step) {
        unsigned const id = 1 + next(24);
        unsigned const what = next(8);
        if (what == 0) {
            // A pin leaving the map: the place of the last filing goes with it.
            last = pins.end();
            pins.erase(id);
            expected.erase(id);
            continue;
        }
        // Mostly ascending runs, as nets bind; now and then an old pin again.
        boost::shared_ptr<SFakePin> pin;
        // Draws 1 and 2 file an earlier pin again, which may have been replaced or removed since;
        // 3 to 5 take the identifier after the newest pin's, and 6 and 7 the random one.
        if (what < 3 && !made.empty())
            pin = made[next(static_cast<unsigned>(made.size()))];
        else {
            // Identifiers stay within 1 to 24: after 23 comes 24, and after 24 comes 1 + 24 % 24 =
            // 1.
            unsigned const ascending = what < 6 && !made.empty() ? 1 + made.back()->id % 24 : id;
            made.push_back(boost::make_shared<SFakePin>(SFakePin{ascending, "", "", &pins, &log}));
            pin = made.back();
        }
        auto const held = expected.find(pin->id);
        // Filing the very pin that is already held is not a replacement.
        if (held != expected.end() && held->second != pin)
            ++replaced;
        expected[pin->id] = pin;
        detail::filePin(pins, last, pin, [&replaced] { --replaced; });
        ASSERT_EQ(replaced, 0) << "step " << step;
        ASSERT_EQ(pins.size(), expected.size()) << "step " << step;
        // This form of std::equal reads as many elements from expected as pins has, so the sizes
        // must have been compared first.
        ASSERT_TRUE(std::equal(pins.begin(), pins.end(), expected.begin(), [](auto const& a, auto const& b) {
            return static_cast<unsigned>(a.first) == b.first && a.second == b.second;
        })) << "step " << step;
    }
}

TEST_F(CompPinsTest, NumbersCompareWithoutCaseAndSignalsWithCaseFirstInIdentifierOrder)
{
    // Filed out of order on purpose of the search: "a1" fits pins 5 and 9 and yields 5, while the
    // signal "CLK" fits 3 and 5 and yields 3.
    file(9, "a1", "clk");
    file(3, "B2", "CLK");
    file(5, "A1", "CLK");
    auto const& held = pins;
    // text, pin found by number, pin found by signal (0: none)
    struct Row {
        std::string text;
        unsigned byNumber, bySignal;
    };
    for (Row const& r : {Row{"a1", 5, 0}, Row{"A1", 5, 0}, Row{"b2", 3, 0}, Row{"CLK", 0, 3}, Row{"clk", 0, 9},
                         Row{"Clk", 0, 0}, Row{"", 0, 0}}) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(found(detail::findPinByNumber(pins, r.text)), r.byNumber);
        EXPECT_EQ(found(detail::findPinByNumber(held, r.text)), r.byNumber);
        EXPECT_EQ(found(detail::findPinBySignal(pins, r.text)), r.bySignal);
        EXPECT_EQ(found(detail::findPinBySignal(held, r.text)), r.bySignal);
    }
}

TEST_F(CompPinsTest, UnbindingEveryPinSurvivesPinsLeavingTheMapAndEndsEmpty)
{
    file(7, "1", "");
    file(2, "2", "");
    auto const elsewhere = file(5, "3", "");
    CEntityMap<SFakePin> other;
    // Its Unbind now erases from the other map, so pin 5 stays in pins unless unbindPins takes it
    // out itself.
    elsewhere->boundTo = &other;
    detail::unbindPins(pins);
    EXPECT_EQ(log, (Log{"unbind:2", "unbind:5", "unbind:7"}));
    EXPECT_TRUE(pins.empty());
}

class CompPinMapTest : public CompTest {};

TEST_F(CompPinMapTest, AComponentStartsWithoutPinsAndForgetsUnknownRemovals)
{
    auto const comp = make("U1");
    comp->RemovePin(3);
    EXPECT_EQ(comp->PinBegin(), comp->PinEnd());
    EXPECT_EQ(comp->GetPin(3), comp->PinEnd());
    CComp const& held = *comp;
    EXPECT_EQ(held.GetPin(3), held.PinEnd());
    // A new type with no pins held only replaces the type.
    comp->SetCompType(db.type(2));
    EXPECT_EQ(comp->PinBegin(), comp->PinEnd());
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
