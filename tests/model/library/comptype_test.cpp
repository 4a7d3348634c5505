/*
 * Exercises component types: reading and writing their text, what a failing load leaves behind,
 * lookups by pin number and signal name, change notification, group membership and copying into
 * another database. A test usually reads a text or makes a small type, acts on it, and compares
 * the saved text, the fields or the next free identifiers. Observers write into a log that they
 * share within a test, so the order of its entries shows the order of the calls. Expected
 * identifiers depend on what the test has read and added so far, because reading marks identifiers
 * as used and adding draws new ones.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <grp/groups.h>
#include <grp/groupscontainer.h>
#include <tcl/object.h>
#include <vek/db/comptype.h>

#include "library_fixture.h"

namespace vek {
namespace db {
namespace test {
namespace {

using grp::toGroupId;

// A list with every field away from its default, in the writer's own text.
std::string const cFullText =
    "COMPONENT_TYPE {ID 7} {NAME CPU} {ISFPGA 1} {PERMANENT_ROTATION_ANGLE 90} "
    "{HUDCELLPROP_PACKAGEGROUP {BGA 676}} {PART_NUMBER XC7K70T} {REFERENCED_DATABASE_TIMESTAMP 1234567890} "
    "{OUTLINE_SHAPE {TYPE RECT} {POINT 0 0} {POINT 100 0} {POINT 100 50} {POINT 0 50}} {FIXED 1} "
    "{RULES_STRING {a {b} c}} "
    "{PIN_TYPES "
    "{PIN_TYPE {ID 3} {PIN_NUMBER A1} {PIN_NAME IO_1} {SIGNAL_NAME CLK} {SHAPE {TYPE POLYGON} {POINT 0 0} {POINT 2 2}} "
    "{SIDE OPPOSITE} {PADSTACKTYPE VIA} {FIXED 1}} "
    "{PIN_TYPE {ID 9} {PIN_NUMBER B2} {} {SIDE MOUNT} {PADSTACKTYPE PIN_SMD} {FIXED 0}}} "
    "{SIGNALS {SIGNAL CLK PCB} {SIGNAL DATA notPCB}} "
    "{GRP_PIN_PARTITIONS {GRP_GROUP {GRP_PROPERTY 1 TEXT Bank0} {GRP_MEMBERS A1 B2}} "
    "{GRP_GROUP {GRP_PROPERTY 1 TEXT Bank1} {GRP_PROPERTY 5 INT 3} {GRP_MEMBERS B2}}} "
    "{GRP_SIGNAL_GROUPS {GRP_GROUP {GRP_PROPERTY 2 TEXT Clocks} {GRP_MEMBERS CLK}}}";

// The identifiers of the groups, as numbers, of a set.
std::vector<unsigned> numbers(CPinType::groups_type const& groups)
{
    std::vector<unsigned> out;
    // The elements have a pointer type but stand for numbers; groupIdValue turns one back into its
    // number, and nothing here dereferences it.
    for (grp::HGROUPtag* id : groups)
        out.push_back(static_cast<unsigned>(grp::groupIdValue(id)));
    return out;
}

// Adds nothing to the fixture and only gives these tests a suite name of their own.
class CompTypeTest : public LibraryTest {};

TEST_F(CompTypeTest, EveryFieldIsReadAndWrittenBackToTheSameText)
{
    auto const type = read(cFullText);
    EXPECT_EQ(type->GetID(), 7u);
    EXPECT_EQ(type->GetName(), "CPU");
    EXPECT_TRUE(type->IsFpga());
    EXPECT_FALSE(type->IsLib());
    EXPECT_EQ(type->getPermanentRotation(), 90);
    EXPECT_EQ(type->GetHudCellPropPkgGroup(), "BGA 676");
    EXPECT_EQ(type->GetPartNumber(), "XC7K70T");
    EXPECT_EQ(type->getTimeStamp(), 1234567890L);
    EXPECT_EQ(type->GetOutline().GetType(), CShape::RECT);
    // The four corner points come back as one box, from the lowest corner (0, 0) to the highest
    // (100, 50).
    EXPECT_EQ(type->GetOutline().GetAsBox(), cpp::CBox(0, 0, 100, 50));
    EXPECT_TRUE(type->IsFixed());
    EXPECT_EQ(type->GetRulesString(), "a {b} c");
    EXPECT_EQ(pinNumbers(*type), (std::vector<std::string>{"A1", "B2"}));
    EXPECT_EQ((*type->GetPinType(3))->GetSignalName(), "CLK");
    ASSERT_TRUE(type->SignalExists("CLK"));
    EXPECT_TRUE(type->GetSignalInfo("CLK").isPCB);
    EXPECT_FALSE(type->GetSignalInfo("DATA").isPCB);
    EXPECT_EQ(type->GetOrigin(), cpp::CPoint(0, 0));
    // The type's identifier 7 makes 8 the next one, and pin types 3 and 9 make 10 the next in
    // their own generator.
    EXPECT_EQ(ids.GetCompTypeIdGenerator().GetNextID(false), 8u);
    EXPECT_EQ(ids.GetPinTypeIdGenerator().GetNextID(false), 10u);

    // Memberships come from the groups that the group library read.
    ASSERT_EQ(type->getPinPartitions().size(), 2u);
    // GRP_MEMBERS names pins by their number, not their identifier: A1 is listed in the first
    // partition only, B2 in both. The partitions are numbered 1 and 2 in the order of the text.
    EXPECT_EQ(numbers((*type->GetPinType(3))->getGroups()), (std::vector<unsigned>{1}));
    EXPECT_EQ(numbers((*type->GetPinType(9))->getGroups()), (std::vector<unsigned>{1, 2}));
    ASSERT_EQ(type->getSigGroups().size(), 1u);
    EXPECT_EQ(type->GetSignalInfo("CLK").groupId, toGroupId(1));
    // DATA is listed in no signal group, so it holds the "no group" value.
    EXPECT_EQ(type->GetSignalInfo("DATA").groupId, grp::noGroup());

    std::string const saved = type->GetSaveRepresentation().StringGet();
    EXPECT_EQ(saved, cFullText);
    // A second identifier manager keeps the repeated read independent of the marks left by the
    // first.
    CIDManager other;
    CCompType const again(nm, other, fileName, tcl::CObject(saved));
    EXPECT_EQ(again.GetSaveRepresentation().StringGet(), cFullText);
}

TEST_F(CompTypeTest, OptionalPairsAreWrittenOnlyUnderTheirConditions)
{
    auto const type = make("R", "");
    // No rotation, no package group; part number, pin types and signals always.
    std::string const empty = "COMPONENT_TYPE {ID 1} {NAME R} {ISFPGA 0} {PART_NUMBER {}} "
                              "{REFERENCED_DATABASE_TIMESTAMP 0} {} {FIXED 0} {RULES_STRING {}} PIN_TYPES SIGNALS";
    // An empty outline is written as a bare {} that keeps its place in the list. PIN_TYPES and
    // SIGNALS have no braces here because a list of one plain word needs none; the reader must
    // accept both forms.
    EXPECT_EQ(type->GetSaveRepresentation().StringGet(), empty);
    auto const back = read(empty);
    EXPECT_EQ(back->getPermanentRotation(), 0);
    EXPECT_EQ(back->GetHudCellPropPkgGroup(), "");
    EXPECT_EQ(back->PinTypeBegin(), back->PinTypeEnd());
    EXPECT_EQ(back->SignalBegin(), back->SignalEnd());
    EXPECT_EQ(back->GetSaveRepresentation().StringGet(), empty);

    // A negative angle counts as set and is written like a positive one.
    type->setPermanentRotation(-90);
    type->SetHudCellPropPkgGroup("QFP");
    EXPECT_EQ(type->GetSaveRepresentation().StringGet(),
              "COMPONENT_TYPE {ID 1} {NAME R} {ISFPGA 0} {PERMANENT_ROTATION_ANGLE -90} "
              "{HUDCELLPROP_PACKAGEGROUP QFP} {PART_NUMBER {}} {REFERENCED_DATABASE_TIMESTAMP 0} {} {FIXED 0} "
              "{RULES_STRING {}} PIN_TYPES SIGNALS");
}

TEST_F(CompTypeTest, ReaderDefaultsAndSignalFlags)
{
    auto const type = read("COMPONENT_TYPE {ID 2} {NAME N} {ISFPGA 2} {PERMANENT_ROTATION_ANGLE {}} "
                           "{SIGNALS {SIGNAL VCC} {SIGNAL GND pcb} {SIGNAL CLK PCB} {SIGNAL D0 PCB extra} "
                           "{SIGNAL VCC PCB} {OTHER X PCB}}");
    // The text says ISFPGA 2, which is not taken as true.
    EXPECT_FALSE(type->IsFpga());
    EXPECT_EQ(type->getPermanentRotation(), 0);
    EXPECT_EQ(type->GetPartNumber(), "");
    EXPECT_EQ(type->getTimeStamp(), 0L);
    EXPECT_EQ(type->GetRulesString(), "");
    EXPECT_FALSE(type->IsFixed());
    // signal, PCB flag; a repeated name keeps its first record
    std::vector<std::pair<std::string, bool>> const expected = {
        {"CLK", true}, {"D0", true}, {"GND", false}, {"VCC", false}};
    // A signal has the flag only if the word after its name is exactly PCB: VCC has no such word
    // and GND has it in lower case, so both are false, while the extra word after D0's flag does
    // no harm. The OTHER entry is skipped. The result comes out sorted by name, not in the order
    // of the text.
    std::vector<std::pair<std::string, bool>> got;
    for (auto it = type->SignalBegin(); it != type->SignalEnd(); ++it)
        got.emplace_back(it->first, it->second.isPCB);
    EXPECT_EQ(got, expected);
}

TEST_F(CompTypeTest, MissingRequiredKeysAndBadEntriesRaise)
{
    EXPECT_THROW(read("COMPONENT_TYPE {NAME N}"), tcl::CMissingKeyError);
    EXPECT_THROW(read("COMPONENT_TYPE {ID 4}"), tcl::CMissingKeyError);
    // The error of the nested shape reader comes through with its own text.
    EXPECT_EQ(errorOf([&] { read("COMPONENT_TYPE {ID 4} {NAME N} {OUTLINE_SHAPE {POINT 1 2 3}}"); }),
              "Bad format: POINT doesn't have two elements for SHAPE");
    // The type itself is complete here; it is the nested pin type that lacks its ID.
    EXPECT_THROW(read("COMPONENT_TYPE {ID 4} {NAME N} {PIN_TYPES {PIN_TYPE {PIN_NUMBER 1}}}"), tcl::CMissingKeyError);
}

TEST_F(CompTypeTest, FailingLoadKeepsWhatWasReadBeforeTheFailure)
{
    auto const type = read(cFullText);
    // A value other than 0 lets the check after the failing load tell a kept time stamp from a
    // reset one.
    type->setLastCheckedTimeStamp(55);
    CRecorder<CCompType> onChange{log, "change"};
    type->RegisterBeforeChange(&onChange);

    // Without NAME: the identifier and the rotation were read, the rest reset.
    CIDManager marks;
    // The text holds ISFPGA 1, yet the flag is false afterwards: it was reset first, and the read
    // stopped at the missing NAME before reaching it.
    EXPECT_THROW(type->Load(marks, tcl::CObject("COMPONENT_TYPE {ID 30} {PERMANENT_ROTATION_ANGLE 180} {ISFPGA 1}")),
                 tcl::CMissingKeyError);
    EXPECT_EQ(type->GetID(), 30u);
    // The mark for 30 stays in the manager although the load failed.
    EXPECT_EQ(marks.GetCompTypeIdGenerator().GetNextID(false), 31u);
    EXPECT_EQ(type->getPermanentRotation(), 180);
    EXPECT_FALSE(type->IsFpga());
    EXPECT_EQ(type->GetRulesString(), "");
    EXPECT_EQ(type->PinTypeBegin(), type->PinTypeEnd());
    EXPECT_FALSE(type->SignalExists("CLK"));
    // This time stamp still has the value from the full text, so it is not among the fields reset
    // before NAME is read.
    EXPECT_EQ(type->getTimeStamp(), 1234567890L);
    EXPECT_EQ(type->getLastCheckedTimeStamp(), 55L);
    // The groups are left until the group library reads them again.
    EXPECT_EQ(type->getPinPartitions().size(), 2u);

    // A bad pin type: those before it stay, the signals after it are not read.
    EXPECT_EQ(errorOf([&] {
                  // The second pin type has a point with one element. P1 was filed before it, and
                  // SIGNALS comes after the pin types, so S is never added.
                  type->Load(marks, tcl::CObject("COMPONENT_TYPE {ID 31} {NAME N} {PIN_TYPES {PIN_TYPE {ID 1} "
                                                 "{PIN_NUMBER P1}} {PIN_TYPE {ID 2} {SHAPE {POINT x}}}} "
                                                 "{SIGNALS {SIGNAL S PCB}}"));
              }),
              "Bad format: POINT doesn't have two elements for SHAPE");
    EXPECT_EQ(type->GetName(), "N");
    EXPECT_EQ(pinNumbers(*type), (std::vector<std::string>{"P1"}));
    EXPECT_FALSE(type->SignalExists("S"));
    // Two loads changed many fields without telling the observer; only setters and the add and
    // remove calls do that.
    EXPECT_TRUE(log.empty());
    // Observers stay registered through a load.
    type->SetName("M");
    // The entry shows the name N, because the observer is called before M is written.
    EXPECT_EQ(log, (Log{"change:type#31/N"}));
}

TEST_F(CompTypeTest, LoadResetsTheFieldsButKeepsTheLastCheckedTimeStamp)
{
    auto const type = read(cFullText);
    type->setLastCheckedTimeStamp(12);
    // The full text set these fields away from their defaults, so a field that the new text omits
    // must now show its default and not a leftover.
    type->Load(ids, tcl::CObject("COMPONENT_TYPE {ID 7} {NAME CPU2} {SIGNALS {SIGNAL X PCB}}"));
    EXPECT_EQ(type->GetSaveRepresentation().StringGet(),
              "COMPONENT_TYPE {ID 7} {NAME CPU2} {ISFPGA 0} {PART_NUMBER {}} {REFERENCED_DATABASE_TIMESTAMP 0} {} "
              "{FIXED 0} {RULES_STRING {}} PIN_TYPES {SIGNALS {SIGNAL X PCB}}");
    EXPECT_EQ(type->getLastCheckedTimeStamp(), 12L);
    // The index by pin number is emptied together with the pin types; a stale entry would still
    // find A1.
    EXPECT_EQ(type->FindPinTypeByNumber("A1"), type->PinTypeEnd());
    // A load that gets through drops the old groups even when the text has none, unlike one that
    // stops at a missing NAME.
    EXPECT_TRUE(type->getPinPartitions().empty());
}

TEST_F(CompTypeTest, RepeatedPinTypeIdentifierKeepsTheFirstAndIndexesOnlyIt)
{
    auto const type = read("COMPONENT_TYPE {ID 1} {NAME T} {PIN_TYPES {PIN_TYPE {ID 4} {PIN_NUMBER A}} "
                           "{PIN_TYPE {ID 4} {PIN_NUMBER B}}}");
    EXPECT_EQ(pinNumbers(*type), (std::vector<std::string>{"A"}));
    EXPECT_EQ(type->FindPinTypeByNumber("B"), type->PinTypeEnd());
    EXPECT_EQ((*type->FindPinTypeByNumber("A"))->GetPinNumber(), "A");
    // The number of the one dropped is free.
    EXPECT_TRUE(addPin(*type, "B"));
    // Reading marked 4 and the added pin type took 5, so 6 is next.
    EXPECT_EQ(ids.GetPinTypeIdGenerator().GetNextID(false), 6u);
}

TEST_F(CompTypeTest, GroupLibraryFailuresBecomeRuntimeErrorsWithItsText)
{
    std::string const head = "COMPONENT_TYPE {ID 3} {NAME N} {PIN_TYPES {PIN_TYPE {ID 1} {PIN_NUMBER A1}}} "
                             "{SIGNALS {SIGNAL S PCB}} ";
    std::string const goodPartitions = "{GRP_PIN_PARTITIONS {GRP_GROUP {GRP_PROPERTY 1 TEXT P} {GRP_MEMBERS A1}}} ";
    // The first group is good and the second has no name, so the failure comes with one partition
    // already read.
    std::string const badPartitions =
        "{GRP_PIN_PARTITIONS {GRP_GROUP {GRP_PROPERTY 1 TEXT P} {GRP_MEMBERS A1}} {GRP_GROUP {GRP_MEMBERS A1}}}";
    // The property has the same number as the name in the full text, but its type is INT instead
    // of TEXT, so the group counts as having no name.
    std::string const badSigGroups = "{GRP_SIGNAL_GROUPS {GRP_GROUP {GRP_PROPERTY 2 INT 4}}}";

    std::string text;
    // Only std::runtime_error is caught, so an exception of another type coming out of the group
    // library would fail the test.
    try {
        read(head + badPartitions);
    } catch (std::runtime_error const& e) {
        text = e.what();
    }
    EXPECT_EQ(text, "Bad format: GRP_GROUP has no name for GRP_PIN_PARTITIONS");

    // Through Load: pin types, signals and the groups read before the failure stay.
    auto const type = read(cFullText);
    EXPECT_THROW(type->Load(ids, tcl::CObject(head + badPartitions)), std::runtime_error);
    EXPECT_EQ(pinNumbers(*type), (std::vector<std::string>{"A1"}));
    EXPECT_TRUE(type->SignalExists("S"));
    ASSERT_EQ(type->getPinPartitions().size(), 1u);
    EXPECT_EQ(type->getPinPartitions().begin()->second->getMembers().members(), (std::set<std::string>{"A1"}));
    // The pin type already belongs to the partition that was read before the failure.
    EXPECT_EQ((*type->PinTypeBegin())->getGroups().size(), 1u);
    // The signal groups were not reached.
    EXPECT_EQ(type->getSigGroups().size(), 1u);
    // No descriptor was computed for the new pins.
    EXPECT_EQ((*type->PinTypeBegin())->getDescripter(), CPinType::descriptor_type());

    EXPECT_EQ(errorOf([&] { type->Load(ids, tcl::CObject(head + goodPartitions + badSigGroups)); }),
              "Bad format: GRP_GROUP has no name for GRP_SIGNAL_GROUPS");
    EXPECT_EQ(type->getPinPartitions().size(), 1u);
    // The partitions are good this time, so the read goes on to the signal groups. The old Clocks
    // group is dropped before the bad one raises, which leaves none.
    EXPECT_EQ(type->getSigGroups().size(), 0u);
    EXPECT_EQ(type->GetSignalInfo("S").groupId, grp::noGroup());
}

TEST_F(CompTypeTest, AddPinTypeRefusesAPinNumberFoundWithoutCase)
{
    auto const type = make("T");
    CRecorder<CCompType> onChange{log, "change"};
    // The observer sees the pin types before the addition.
    onChange.m_action = [this](CCompType const& t) { log.push_back(std::to_string(pinNumbers(t).size())); };
    type->RegisterBeforeChange(&onChange);

    auto const a1 = addPin(*type, "A1");
    ASSERT_TRUE(a1);
    // A refused addition returns a null pointer, tells no observer and uses no identifier.
    EXPECT_FALSE(addPin(*type, "a1"));
    EXPECT_FALSE(addPin(*type, "A1"));
    // The empty number is exempt from the duplicate test, so it can be added repeatedly.
    EXPECT_TRUE(addPin(*type, ""));
    EXPECT_TRUE(addPin(*type, ""));
    EXPECT_EQ(log, (Log{"change:type#1/T", "0", "change:type#1/T", "1", "change:type#1/T", "2"}));
    EXPECT_EQ(pinNumbers(*type), (std::vector<std::string>{"A1", "", ""}));
    EXPECT_EQ(a1->GetID(), 1u);
    // Three of the five calls added a pin type, taking 1 to 3.
    EXPECT_EQ(ids.GetPinTypeIdGenerator().GetNextID(false), 4u);
}

TEST_F(CompTypeTest, PinNumberLookupGoesThroughTheIndexThenWalksWithoutCase)
{
    // The reader makes no duplicate test, so one number can be held twice.
    auto const type = read("COMPONENT_TYPE {ID 1} {NAME T} {PIN_TYPES {PIN_TYPE {ID 1} {PIN_NUMBER a1}} "
                           "{PIN_TYPE {ID 2} {PIN_NUMBER A1}} {PIN_TYPE {ID 3} {PIN_NUMBER Ab}} "
                           "{PIN_TYPE {ID 4} {PIN_NUMBER aB}} {PIN_TYPE {ID 5} {PIN_NUMBER C1}} "
                           "{PIN_TYPE {ID 6} {PIN_NUMBER C1}}}");
    // Zero can stand for "not found" because the identifiers in this text start at 1.
    auto idOf = [&](std::string const& number) -> unsigned {
        auto const it = type->FindPinTypeByNumber(number);
        return it == type->PinTypeEnd() ? 0 : static_cast<unsigned>((*it)->GetID());
    };
    // number looked up, identifier found (0 for none)
    std::vector<std::pair<std::string, unsigned>> const cases = {
        {"A1", 2}, {"a1", 1}, {"aB", 4}, {"AB", 3}, {"ab", 3}, {"C1", 6}, {"c1", 5}, {"A1 ", 0}, {"", 0}};
    // An exact match in the index wins, and of two equal numbers the later one is indexed: C1
    // gives 6. Without an exact match the walk ignores case and takes the first hit: c1 gives 5
    // and AB gives 3. Spaces are not trimmed, so "A1 " finds nothing.
    for (auto const& c : cases)
        EXPECT_EQ(idOf(c.first), c.second) << c.first;
    CCompType const& constType = *type;
    EXPECT_EQ((*constType.FindPinTypeByNumber("a1"))->GetID(), 1u);

    // Removing the pin type that the index names sends the lookup to the walk;
    // removing another of the same number leaves the index.
    type->RemovePinType(5);
    // The index names 6 for C1, so removing 5 leaves the lookup as it was.
    EXPECT_EQ(idOf("C1"), 6u);
    type->RemovePinType(2);
    // Removing 2 took away the index entry for A1, and the walk now finds a1, which is identifier
    // 1.
    EXPECT_EQ(idOf("A1"), 1u);
    EXPECT_EQ(type->GetPinType(2), type->PinTypeEnd());
    // The number of a removed pin type is free again.
    EXPECT_TRUE(addPin(*type, "Z9"));
    // Removal must clear the index entry as well, or the lookup would still find Z9 and the second
    // addition would be refused.
    type->RemovePinType((*type->FindPinTypeByNumber("Z9"))->GetID());
    EXPECT_EQ(idOf("Z9"), 0u);
    EXPECT_TRUE(addPin(*type, "Z9"));
}

TEST_F(CompTypeTest, RemovePinTypeTellsOnlyWhenItRemoves)
{
    auto const type = make("T");
    auto const pin = addPin(*type, "A1");
    // A membership put in by hand shows later that removal does not clear the set of a pin type
    // that a caller still holds.
    pin->getGroups().insert(toGroupId(4));
    CRecorder<CCompType> onChange{log, "change"};
    type->RegisterBeforeChange(&onChange);
    type->RemovePinType(99);
    EXPECT_TRUE(log.empty());
    type->RemovePinType(pin->GetID());
    EXPECT_EQ(log, (Log{"change:type#1/T"}));
    // A caller's pointer keeps the pin type, its partitions and the forwarder.
    EXPECT_EQ(pin->getGroups().size(), 1u);
    // The second log entry comes from a pin type that is no longer in the component type.
    pin->SetFixed(true);
    EXPECT_EQ(log, (Log{"change:type#1/T", "change:type#1/T"}));
}

TEST_F(CompTypeTest, SignalLookupWithoutCaseReportsAmbiguity)
{
    auto const type = make("T");
    addPin(*type, "1", 0, 0, "CLK");
    addPin(*type, "2", 0, 0, "DATA");
    bool ambiguous = false;
    auto const found = type->FindPinTypeBySignal("clk", &ambiguous);
    ASSERT_NE(found, type->PinTypeEnd());
    EXPECT_EQ((*found)->GetPinNumber(), "1");
    EXPECT_FALSE(ambiguous);
    // The flag is never cleared.
    ambiguous = true;
    EXPECT_NE(type->FindPinTypeBySignal("CLK", &ambiguous), type->PinTypeEnd());
    EXPECT_TRUE(ambiguous);
    // Since the lookup only ever sets the flag, a caller that reuses the variable has to reset it
    // before the next call.
    ambiguous = false;
    EXPECT_EQ(type->FindPinTypeBySignal("NONE", &ambiguous), type->PinTypeEnd());
    EXPECT_FALSE(ambiguous);

    addPin(*type, "3", 0, 0, "clk");
    // One pin type has exactly CLK, yet clk counts as a second match. An exact match is not
    // preferred here, unlike in the lookup by pin number, and the result is the end iterator with
    // the flag set.
    EXPECT_EQ(type->FindPinTypeBySignal("CLK", &ambiguous), type->PinTypeEnd());
    EXPECT_TRUE(ambiguous);
    CCompType const& constType = *type;
    // The flag may be null; an ambiguous name then looks the same as one that is not found.
    EXPECT_EQ(constType.FindPinTypeBySignal("Clk", nullptr), constType.PinTypeEnd());
    EXPECT_NE(constType.FindPinTypeBySignal("data", nullptr), constType.PinTypeEnd());
}

TEST_F(CompTypeTest, SignalsCompareWithCaseAndUnknownNamesGiveAFreshDefault)
{
    auto const type = make("T");
    CRecorder<CCompType> onChange{log, "change"};
    type->RegisterBeforeChange(&onChange);
    type->AddSignal("VCC", CCompType::SSignalInfo(true));
    type->AddSignal("VCC", CCompType::SSignalInfo(false));
    type->RemoveSignal("GND");
    // All three calls told the observer, although the second addition kept the first record and
    // the removal found nothing.
    EXPECT_EQ(log.size(), 3u);
    EXPECT_TRUE(type->GetSignalInfo("VCC").isPCB);
    EXPECT_TRUE(type->SignalExists("VCC"));
    EXPECT_FALSE(type->SignalExists("vcc"));

    // An unknown name gives a reference to a record outside the signal map. What is written
    // through it is not stored under the name, and the next unknown lookup shows default values
    // again, so such a reference is no way to add a signal.
    CCompType::SSignalInfo& unknown = type->GetSignalInfo("vcc");
    EXPECT_FALSE(unknown.isPCB);
    EXPECT_EQ(unknown.groupId, grp::noGroup());
    unknown.isPCB = true;
    unknown.groupId = toGroupId(3);
    EXPECT_FALSE(type->GetSignalInfo("other").isPCB);
    EXPECT_EQ(type->GetSignalInfo("other").groupId, grp::noGroup());
    CCompType const& constType = *type;
    EXPECT_FALSE(constType.GetSignalInfo("vcc").isPCB);
    EXPECT_FALSE(type->SignalExists("vcc"));

    type->RemoveSignal("VCC");
    EXPECT_FALSE(type->SignalExists("VCC"));
    // Only the removal of VCC added an entry; the lookups and the writes through their references
    // told nobody.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(CompTypeTest, NotifyingSettersTellBeforeTheWriteOthersNever)
{
    auto const type = make("T");
    std::vector<std::string> seen;
    CRecorder<CCompType> onChange{log, "change"};
    // The action notes the four fields with notifying setters as they are during the call, which
    // shows whether the observer runs before or after the write.
    onChange.m_action = [&seen](CCompType const& t) {
        seen.push_back(t.GetName() + "|" + t.GetHudCellPropPkgGroup() + "|" + (t.IsFixed() ? "1" : "0") + "|" +
                       t.GetRulesString());
    };
    type->RegisterBeforeChange(&onChange);
    type->SetName("U");
    type->SetHudCellPropPkgGroup("G");
    type->SetFixed(true);
    type->SetRulesString("R");
    // Setting an equal value still notifies, which gives the fifth entry.
    type->SetRulesString("R");
    // From here to the comparison no call may notify, or the list would have more than five
    // entries.
    type->setPermanentRotation(90);
    type->setTimeStamp(5);
    type->setLastCheckedTimeStamp(6);
    CCompType::pin_partitions_type partitions;
    type->setPinPartitions(partitions);
    CCompType::sig_groups_type sigGroups;
    type->setSigGroups(sigGroups);
    type->calculateCompAndPinDescriptors();
    // Each entry holds the state before its own write: the first still has the name T, and R
    // appears only in the entry of the repeated SetRulesString.
    EXPECT_EQ(seen, (std::vector<std::string>{"T||0|", "U||0|", "U|G|0|", "U|G|1|", "U|G|1|R"}));
    EXPECT_EQ(type->getTimeStamp(), 5L);
    EXPECT_EQ(type->getLastCheckedTimeStamp(), 6L);
}

TEST_F(CompTypeTest, PinTypeChangesReachTheComponentTypeObserversAndAreHeldOnce)
{
    auto const type = make("T");
    auto const a = addPin(*type, "A");
    auto const b = addPin(*type, "B");
    CRecorder<CCompType> onChange{log, "change"};
    CRecorder<CPinType> onPin{log, "pin"};
    type->RegisterBeforeChange(&onChange);
    a->RegisterBeforeChange(&onPin);

    a->SetSignalName("S");
    // One change of a pin type reaches the component type's observers first and the pin type's own
    // observer second.
    EXPECT_EQ(log, (Log{"change:type#1/T", "pin:pin#1/A"}));

    log.clear();
    // While holding, changes are collected and repeated ones merged; nothing is called until the
    // mode goes back to immediate.
    nm.SetWorkingMode(CNotifyManager::eHold);
    a->SetSide(CPinType::OPPOSITE);
    b->SetFixed(true);
    type->SetName("U");
    EXPECT_TRUE(log.empty());
    nm.SetWorkingMode(CNotifyManager::eImmediate);
    // The forwarder may be held like any observer: one entry for each pin type
    // (A's own observer shares A's), one for the component type, fired in that order.
    EXPECT_EQ(log, (Log{"change:type#1/U", "pin:pin#1/A", "change:type#1/U", "change:type#1/U"}));

    log.clear();
    // Skipped changes are dropped for good and do not turn up on the return to immediate mode, in
    // contrast to held ones.
    nm.SetWorkingMode(CNotifyManager::eSkip);
    b->SetPinName("x");
    nm.SetWorkingMode(CNotifyManager::eImmediate);
    EXPECT_TRUE(log.empty());
}

TEST_F(CompTypeTest, ConstructorFromValuesClonesTheGroupsGiven)
{
    CCompType::pin_partitions_type partitions;
    partitions.insert(std::unique_ptr<grp::CPinGroup>(new grp::CPinGroup(toGroupId(2), "P")));
    partitions.getGroup(toGroupId(2)).getMembers().add("1");
    CShape const outline(cpp::CBox(0, 0, 5, 5));
    // The partitions are passed by pointer and the signal groups as null, which means that the
    // type starts with none.
    CCompType const type(nm, ids, fileName, "T", true, "PN", outline, true, "rules", &partitions, nullptr);
    EXPECT_EQ(type.GetID(), 1u);
    EXPECT_TRUE(type.IsFpga());
    EXPECT_TRUE(type.IsFixed());
    EXPECT_EQ(type.GetRulesString(), "rules");
    EXPECT_TRUE(type.GetOutline() == outline);
    EXPECT_EQ(type.GetHudCellPropPkgGroup(), "");
    ASSERT_EQ(type.getPinPartitions().size(), 1u);
    // Different addresses show that the type holds a clone, so the caller's container can change
    // or go away without affecting it.
    EXPECT_NE(&type.getPinPartitions().getGroup(toGroupId(2)), &partitions.getGroup(toGroupId(2)));
    EXPECT_TRUE(type.getSigGroups().empty());
    EXPECT_EQ(type.getCompDescriptor().minX, 0);
}

TEST_F(CompTypeTest, CopyIntoAnotherDatabase)
{
    auto const source = read(cFullText);
    // Set to 77 so that the 0 expected in the copy shows that this time stamp is not carried over.
    source->setLastCheckedTimeStamp(77);
    CRecorder<CCompType> onSource{log, "source"};
    source->RegisterBeforeChange(&onSource);

    CNotifyManager otherNm;
    CIDManager otherIds(1, 1, 1, 3);
    std::string const otherFile = "/designs/copy.ldb";
    CCompType copy(otherNm, otherIds, otherFile, *source);
    EXPECT_EQ(copy.GetID(), 7u);
    // Copying marks the identifiers of the type and its pin types in the target manager, so later
    // additions there cannot collide with them.
    EXPECT_EQ(otherIds.GetCompTypeIdGenerator().GetNextID(false), 8u);
    EXPECT_EQ(otherIds.GetPinTypeIdGenerator().GetNextID(false), 10u);
    EXPECT_EQ(copy.getLastCheckedTimeStamp(), 0L);
    EXPECT_EQ(copy.GetSaveRepresentation().StringGet(), cFullText);
    // Groups cloned, memberships kept.
    EXPECT_NE(&copy.getPinPartitions(), &source->getPinPartitions());
    EXPECT_EQ(numbers((*copy.GetPinType(9))->getGroups()), (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(copy.GetSignalInfo("CLK").groupId, toGroupId(1));
    // Descriptors computed afresh, equal to the source's.
    EXPECT_EQ(copy.getCompDescriptor().maxX, source->getCompDescriptor().maxX);
    EXPECT_EQ((*copy.GetPinType(3))->getDescripter(), (*source->GetPinType(3))->getDescripter());
    // The pin types are separate objects with equal descriptors, not shared pointers.
    EXPECT_NE((*copy.GetPinType(3)).get(), (*source->GetPinType(3)).get());

    // The copy's pin types forward to the copy, not to the source.
    CRecorder<CCompType> onCopy{log, "copy"};
    copy.RegisterBeforeChange(&onCopy);
    (*copy.GetPinType(3))->SetFixed(false);
    // The source's recorder writes into the same log, so a pin type still tied to the source would
    // show up here as a "source" entry.
    EXPECT_EQ(log, (Log{"copy:type#7/CPU"}));
    // The change to the copied pin type leaves the source's fixed flag alone.
    EXPECT_TRUE((*source->GetPinType(3))->IsFixed());
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
