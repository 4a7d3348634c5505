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
    CEntityMap<SFakePin>* boundTo = nullptr;
    Log* log = nullptr;

    CID<unsigned, SFakePin> const& GetID() const { return id; }
    std::string const& GetPinNumber() const { return number; }
    std::string const& GetSignalName() const { return signal; }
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
        detail::filePin(pins, pin, [this] { log.push_back("replacing"); });
    }
    // The identifier found, 0 for none.
    template <class It>
    unsigned found(It it) const
    {
        return it == CEntityConstIterator<SFakePin>(pins.end()) ? 0u : static_cast<unsigned>((*it)->GetID());
    }

    CEntityMap<SFakePin> pins;
    Log log;
};

TEST_F(CompPinsTest, FilingReplacesThePinHeldUnderTheSameIdentifierAndIgnoresAnEmptyOne)
{
    file(4, "A1", "CLK");
    auto const second = file(4, "A2", "DATA");
    detail::filePin(pins, boost::shared_ptr<SFakePin>());
    ASSERT_EQ(pins.size(), 1u);
    EXPECT_EQ(pins.at(4), second);
    EXPECT_EQ(log, (Log{"replacing"}));
}

TEST_F(CompPinsTest, FilingAgainOrIntoAFreePlaceInAnyOrderReplacesNothing)
{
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

TEST_F(CompPinsTest, NumbersCompareWithoutCaseAndSignalsWithCaseFirstInIdentifierOrder)
{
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
