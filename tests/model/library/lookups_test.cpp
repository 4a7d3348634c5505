// The lookups by signal, pin number, name and group member answer, after any
// sequence of adds, removals, renames and reloads, what a walk of the held
// entities in identifier order answers.

#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cpp/convert.h>

#include <vek/db/comptypecontainer.h>
#include <vek/db/pintypegroup.h>
#include <vek/db/signalgroup.h>
#include <vek/db/swapgroup.h>

#include "library_fixture.h"

namespace vek {
namespace db {
namespace test {
namespace {

// A few texts, so that they meet often, in either letter case.
std::string someText(std::mt19937& random)
{
    // Three spellings of one word and two of another make matches that differ in case frequent,
    // and the empty text takes part like the rest.
    static char const* const texts[] = {"", "clk", "CLK", "Clk", "d0", "D0", "d1", "rst"};
    // The bounds are inclusive: 7 is the last index of the eight texts and has to change with the
    // table.
    return texts[std::uniform_int_distribution<int>(0, 7)(random)];
}

// The signal lookup by the rule: one match without case, else none (and the
// flag set for two or more).
CPinType const* walkBySignal(CCompType const& type, std::string const& signal, bool& ambiguous)
{
    // The flag is set but not cleared here, so the caller must pass it in as false.
    CPinType const* found = nullptr;
    for (auto it = type.PinTypeBegin(); it != type.PinTypeEnd(); ++it) {
        if (!cpp::equalNoCase((*it)->GetSignalName(), signal))
            continue;
        // A second match ends the walk with no result. With the signals "clk" and "CLK" held,
        // asking for "Clk" gives null and sets the flag.
        if (found) {
            ambiguous = true;
            return nullptr;
        }
        found = it->get();
    }
    return found;
}

// Unlike the walk by signal, this one takes the first match in identifier order and does not count
// further ones as a conflict. Null means that no number matches.
CPinType const* walkByNumberNoCase(CCompType const& type, std::string const& number)
{
    for (auto it = type.PinTypeBegin(); it != type.PinTypeEnd(); ++it)
        if (cpp::equalNoCase((*it)->GetPinNumber(), number))
            return it->get();
    return nullptr;
}

TEST_F(LibraryTest, PinTypeLookupsFollowSignalChangesRemovalsAndLoads)
{
    // A fixed seed repeats the same steps on every run with the same library, so the step number
    // in a failure message is enough to find the case again.
    std::mt19937 random(5);
    auto const pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto const type = make("FPGA");
    // Holds shared pointers, so a pin type lives on after its removal and can still be renamed
    // below.
    std::vector<boost::shared_ptr<CPinType>> everSeen;
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        int const what = pick(10);
        // Of ten values three add, three change a signal and two remove; 8 reloads one time in
        // twenty, about fifteen times in all. The remaining steps change nothing and just run the
        // lookups again.
        if (what < 3) {
            // There are 32 possible numbers, so repeats are common. The result can be empty, hence
            // the check before it is kept.
            auto const added = addPin(*type, someText(random) + std::to_string(pick(4)), 0, 0, someText(random));
            if (added)
                everSeen.push_back(added);
        } else if (what < 6 && !everSeen.empty()) {
            // Held or removed alike: a removed pin type must not come back.
            everSeen[std::size_t(pick(int(everSeen.size())))]->SetSignalName(someText(random));
        } else if (what < 8 && !everSeen.empty()) {
            // The pin type picked may have been removed before; asking for an identifier that is
            // no longer held has to be harmless.
            type->RemovePinType(everSeen[std::size_t(pick(int(everSeen.size())))]->GetID());
        } else if (what == 8 && pick(20) == 0) {
            // The type is loaded from its own saved text, so the lookups must be rebuilt from the
            // list and not carry old entries along.
            tcl::CObject const saved = type->GetSaveRepresentation();
            type->Load(ids, saved);
            // Starts the list afresh from what the type holds after the load, so that later
            // renames and removals pick from those pin types.
            everSeen.clear();
            for (auto it = type->PinTypeBegin(); it != type->PinTypeEnd(); ++it)
                everSeen.push_back(*it);
        }
        std::string const signal = someText(random);
        // Both flags start as false in each step, since the walk leaves its flag alone when it
        // finds fewer than two matches.
        bool expectedFlag = false, flag = false;
        CPinType const* const expected = walkBySignal(*type, signal, expectedFlag);
        auto const found = std::as_const(*type).FindPinTypeBySignal(signal, &flag);
        EXPECT_EQ(expected, found == type->PinTypeEnd() ? nullptr : found->get()) << signal;
        // No match and several matches both give the end iterator; the flag is what tells them
        // apart.
        EXPECT_EQ(expectedFlag, flag) << signal;
        std::string const number = someText(random) + std::to_string(pick(4));
        auto const byNumber = type->FindPinTypeByNumber(number);
        // The exact index may name a pin type of that very number; else the walk without case.
        if (byNumber == type->PinTypeEnd() || (*byNumber)->GetPinNumber() != number) {
            // Say "clk1" and "CLK1" are held in that order: "Clk1" has no exact match and must
            // give "clk1", the first one. Asking for "CLK1" may rightly give the second, which the
            // walk would not, so exact hits are left out.
            EXPECT_EQ(walkByNumberNoCase(*type, number), byNumber == type->PinTypeEnd() ? nullptr : byNumber->get());
        }
    }
}

TEST_F(LibraryTest, ComponentTypeByNameFollowsRenamesAndReloads)
{
    CCompTypeContainer types(nm, ids, fileName);
    auto const cpu = types.AddCompType(true, "CPU", "PN", CShape(), false);
    auto const gpu = types.AddCompType(false, "GPU", "PN", CShape(), false);
    // The rename happens on the component type itself and not through the container, whose lookup
    // by name must follow all the same.
    cpu->SetName("MCU");
    EXPECT_EQ(types.GetCompType("CPU"), types.CompTypeEnd());
    EXPECT_EQ(*types.GetCompType("MCU"), cpu);
    // A second type under a name already held is not taken in, so the count stays at two.
    types.AddCompType(make("MCU"));
    EXPECT_EQ(std::distance(types.CompTypeBegin(), types.CompTypeEnd()), 2) << "the new name is held";
    types.AddCompType(make("CPU"));
    EXPECT_EQ(std::distance(types.CompTypeBegin(), types.CompTypeEnd()), 3) << "the old name is free";

    // A reload of the held type, as undo does it, renames it too.
    gpu->Load(ids, tcl::CObject("COMPONENT_TYPE {ID " + std::to_string(gpu->GetID()) + "} {NAME NPU}"));
    EXPECT_EQ(types.GetCompType("GPU"), types.CompTypeEnd());
    EXPECT_EQ(*types.GetCompType("NPU"), gpu);

    // One that left answers no more.
    types.RemoveCompType(gpu->GetID());
    // The test still has its handle to the removed type. Renaming it must not bring it back into
    // the lookup under the new name or the old one.
    gpu->SetName("TPU");
    EXPECT_EQ(types.GetCompType("TPU"), types.CompTypeEnd());
    EXPECT_EQ(types.GetCompType("NPU"), types.CompTypeEnd());
}

using PinTypeIds = std::set<CID<unsigned, CPinType>>;

// Groups of a few component types, names and members, added, removed and
// reloaded at random; every lookup compared with a walk.
TEST_F(LibraryTest, GroupLookupsFollowAddsRemovalsAndReloads)
{
    std::mt19937 random(9);
    auto const pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    // Draws up to three identifiers from 0 to 5; repeats fall together in the set, and an empty
    // set is a valid outcome. They are bare numbers, as this test creates no pin types.
    auto const members = [&]() {
        PinTypeIds out;
        for (int k = pick(4); k > 0; --k)
            out.insert(CID<unsigned, CPinType>(unsigned(pick(6))));
        return out;
    };
    // The space goes before each number, so the text can follow a keyword directly: 1 and 4 give
    // "{PIN_TYPES 1 4}", and an empty set gives "{PIN_TYPES}".
    auto const idsText = [](PinTypeIds const& set) {
        std::string out;
        for (auto const& id : set)
            out += " " + std::to_string(static_cast<unsigned>(id));
        return out;
    };
    CPinTypeGroupContainer groups(nm, ids);
    CSwapGroupContainer swaps(nm, ids);
    CSignalGroupContainer signals(nm, ids);
    for (int step = 0; step < 2000; ++step) {
        SCOPED_TRACE(step);
        // Two component types and three names leave six combinations, so groups that share both
        // are frequent and the order among them matters.
        CID<unsigned, CCompType> const compType(unsigned(1 + pick(2)));
        std::string const name = "G" + std::to_string(pick(3));
        switch (pick(6)) {
        case 0:
            groups.AddPinTypeGroup(name, compType, members());
            swaps.AddSwapGroup(name, compType, members());
            signals.AddSignalGroup(name, compType, std::set<std::string>{someText(random), someText(random)});
            break;
        case 1:
            // Takes the other ways in: a group built beforehand, or a swap group whose members are
            // pin type groups. The element type of the set selects the overload.
            if (pick(2))
                groups.AddPinTypeGroup(boost::make_shared<CPinTypeGroup>(nm, ids, name, compType, members()));
            else
                swaps.AddSwapGroup(name, compType, std::set<CID<unsigned, CPinTypeGroup>>{
                                                       CID<unsigned, CPinTypeGroup>(unsigned(pick(6)))});
            break;
        case 2:
            if (groups.PinTypeGroupBegin() != groups.PinTypeGroupEnd())
                groups.RemovePinTypeGroup((*groups.PinTypeGroupBegin())->GetID());
            break;
        case 3:
            // A held group reloaded: name, component type and members change.
            if (groups.PinTypeGroupBegin() != groups.PinTypeGroupEnd()) {
                // The count limits the random step, so std::next stays before the end.
                int const count = int(std::distance(groups.PinTypeGroupBegin(), groups.PinTypeGroupEnd()));
                auto const g = *std::next(groups.PinTypeGroupBegin(), pick(count));
                // The identifier is kept while the rest may change, so the lookups have to drop
                // the old name, component type and members of this group as well as add the new
                // ones.
                g->Load(ids, tcl::CObject("PIN_TYPE_GROUP {ID " + std::to_string(g->GetID()) + "} {NAME " + name +
                                          "} {COMP_TYPE_ID " + std::to_string(compType) + "} {PIN_TYPES" +
                                          idsText(members()) + "}"));
            }
            if (swaps.SwapGroupBegin() != swaps.SwapGroupEnd()) {
                auto const s = *swaps.SwapGroupBegin();
                s->Load(ids, tcl::CObject("SWAP_GROUP {ID " + std::to_string(s->GetID()) + "} {NAME " + name +
                                          "} {PIN_TYPE_GROUPS" + idsText(members()) + "} {COMP_TYPE_ID " +
                                          std::to_string(compType) + "} {PIN_TYPES" + idsText(members()) + "}"));
            }
            break;
        case 4:
            if (signals.SignalGroupBegin() != signals.SignalGroupEnd())
                signals.RemoveSignalGroup((*signals.SignalGroupBegin())->GetID());
            // Swap groups leave from the back, half of the time, while the other two kinds leave
            // from the front, so removal is tried at both ends.
            if (swaps.SwapGroupBegin() != swaps.SwapGroupEnd() && pick(2))
                swaps.RemoveSwapGroup((*std::prev(swaps.SwapGroupEnd()))->GetID());
            break;
        default:
            // One step in 180 on average, about eleven in the whole run, so that the containers
            // have time to fill between reloads.
            if (pick(30) == 0) {
                // The "x " puts one more element at the head of the list, ahead of the saved
                // entries.
                groups.Load(tcl::CObject("x " + groups.GetSaveRepresentation().StringGet()));
                signals.Load(tcl::CObject("x " + signals.GetSaveRepresentation().StringGet()));
            }
            break;
        }

        // By component type and name: the first in identifier order.
        auto const walkNamed = [&](auto first, auto last) {
            // Uses the component type and name drawn for this step, so a group just added or
            // reloaded under them is looked up at once.
            for (; first != last; ++first)
                if ((*first)->GetCompTypeID() == compType && (*first)->GetName() == name)
                    return first->get();
            // Both returns of the lambda must have the same type; a bare nullptr would not match
            // the pointer returned above.
            return decltype(first->get())(nullptr);
        };
        // The end iterator is turned into null for the comparison, because that is how the walk
        // reports that nothing was found.
        auto const named = groups.GetPinTypeGroup(compType, name);
        EXPECT_EQ(walkNamed(groups.PinTypeGroupBegin(), groups.PinTypeGroupEnd()),
                  named == groups.PinTypeGroupEnd() ? nullptr : named->get());
        auto const namedSwap = swaps.GetSwapGroup(compType, name);
        EXPECT_EQ(walkNamed(swaps.SwapGroupBegin(), swaps.SwapGroupEnd()),
                  namedSwap == swaps.SwapGroupEnd() ? nullptr : namedSwap->get());
        auto const namedSignal = signals.GetSignalGroup(compType, name);
        EXPECT_EQ(walkNamed(signals.SignalGroupBegin(), signals.SignalGroupEnd()),
                  namedSignal == signals.SignalGroupEnd() ? nullptr : namedSignal->get());

        // By member.
        CID<unsigned, CPinType> const pinType(unsigned(pick(6)));
        // This lookup goes across component types, so the walk filters by member alone. If no
        // group holds the pin type, both sets are empty and equal.
        std::set<CID<unsigned, CPinTypeGroup>> holding;
        for (auto it = groups.PinTypeGroupBegin(); it != groups.PinTypeGroupEnd(); ++it)
            if ((*it)->HasPinType(pinType))
                holding.insert((*it)->GetID());
        EXPECT_EQ(holding, groups.GetPinTypeGroupsForPinType(pinType));
        // Pin types and pin type groups are separate kinds of member with overlapping numbers, so
        // a swap group with pin type 3 must not be found for group 3.
        std::set<CID<unsigned, CSwapGroup>> swapsOfPin, swapsOfGroup;
        CID<unsigned, CPinTypeGroup> const group(unsigned(pick(6)));
        for (auto it = swaps.SwapGroupBegin(); it != swaps.SwapGroupEnd(); ++it) {
            if ((*it)->HasPinType(pinType))
                swapsOfPin.insert((*it)->GetID());
            if ((*it)->HasPinTypeGroup(group))
                swapsOfGroup.insert((*it)->GetID());
        }
        EXPECT_EQ(swapsOfPin, swaps.GetSwapGroupsForPinType(pinType));
        EXPECT_EQ(swapsOfGroup, swaps.GetSwapGroupsForPinTypeGroup(group));
        std::string const signal = someText(random);
        // Here the component type counts too. The walk asks HasSignal, so the lookup has to treat
        // letter case just as the group itself does.
        std::set<CID<unsigned, CSignalGroup>> withSignal;
        for (auto it = signals.SignalGroupBegin(); it != signals.SignalGroupEnd(); ++it)
            if ((*it)->GetCompTypeID() == compType && (*it)->HasSignal(signal))
                withSignal.insert((*it)->GetID());
        EXPECT_EQ(withSignal, signals.GetSignalGroupsForSignal(compType, signal));
    }
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
